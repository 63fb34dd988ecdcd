// The real NeatrixACLServ.exe, installed, started and removed through Wine's
// service control manager for a "load" and a "delete" job, with the version
// name of a system that uses it.
#include <windows.h>

#include <gtest/gtest.h>

#include "cleaners/registry/AutoCompleteKeys.h"
#include "cleaners/registry/AutoCompleteSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemIdentity.h"
#include "win32/Win32Collator.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"
#include "win32/Win32ServiceLauncher.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser, kMachine = RootKey::LocalMachine;
// Field names in mixed case. The scan lists them as nxAddress, NxCity, nxZip, an order that
// ignores case.
const std::vector<std::string> kFields = {"nxZip", "NxCity", "nxAddress"};

class AutoCompleteServiceWineTest : public testing::Test {
protected:
  // Starts with no Orvanta machine key and records whether the user key already existed. It then
  // creates a data key and an index key for each field.
  AutoCompleteServiceWineTest() {
    registry.DeleteKeyTree(kMachine, "\\SOFTWARE\\Orvanta");
    ownUserKey = !registry.OpenKey(kUser, userKey, false);
    for (const std::string& field : kFields)
      for (const char* suffix : {":StringData", ":StringIndex"})
        registry.OpenKey(kUser, dataKey + "\\" + field + suffix, true);
    host.current = SectionCode::AC;
  }
  ~AutoCompleteServiceWineTest() override {
    // Uninstalls a service that a failed test left installed, so the next run starts clean.
    if (ServiceInstalled()) launcher.RunProgram(tools.programFolder + "NeatrixACLServ.exe", "/UNINSTALL /SILENT");
    for (const std::string& field : kFields)
      for (const char* suffix : {":StringData", ":StringIndex"})
        registry.DeleteKeyTree(kUser, dataKey + "\\" + field + suffix);
    // Removes the user key only when this test created it.
    if (ownUserKey) registry.DeleteKeyTree(kUser, userKey);
    registry.DeleteKeyTree(kMachine, "\\SOFTWARE\\Orvanta");
  }

  // Keeps just this test's fields among every row the scan found, in row order.
  std::vector<std::string> Ours() const {
    std::vector<std::string> captions;
    for (const ResultRow& row : host.rows)
      if (std::find(kFields.begin(), kFields.end(), row.caption) != kFields.end()) captions.push_back(row.caption);
    return captions;
  }

  // After each job the service must be gone, and the handshake key must have none of these values
  // and no subkeys.
  void ExpectCleanAfterwards() {
    EXPECT_FALSE(ServiceInstalled());
    auto handshake = registry.OpenKey(kMachine, kAutoCompleteHandshakeKey, false);
    ASSERT_TRUE(handshake);
    for (const char* name : {"ACLServiceInstalled", "ACLDone", "UserName", "UserSid"})
      EXPECT_FALSE(handshake->ValueExists(name)) << name;
    EXPECT_TRUE(handshake->SubkeyNames().empty());
  }

  Win32Registry registry;
  Win32FileSystem files;
  Win32Collator collator;
  Win32ServiceLauncher launcher;
  const std::string userKey = "\\Software\\Microsoft\\Protected Storage System Provider\\" + LogonUserName();
  const std::string dataKey = AutoCompleteDataKey(LogonUserName());
  bool ownUserKey = false;  // the data key's user key is ours to remove
  // The two lambdas give the version name WINXP and an empty string. They are followed by the
  // programs folder, which holds the service executable, and a fresh scratch folder.
  AutoCompleteTools tools{registry,
                          files,
                          collator,
                          launcher,
                          [] { return std::string("WINXP"); },
                          [] { return std::string(); },
                          ProgramsFolder(),
                          FreshScratchFolder()};
  ScriptedHost host;
};

TEST_F(AutoCompleteServiceWineTest, LoadsAndDeletesThroughTheRealService) {
  AutoCompleteScan(host, tools);
  EXPECT_EQ(Ours(), (std::vector<std::string>{"nxAddress", "NxCity", "nxZip"}));
  EXPECT_TRUE(host.messages.empty());
  ExpectCleanAfterwards();

  // Ticks two of the three fields. The delete should remove both keys of each ticked field and
  // keep NxCity's two.
  for (ResultRow& row : host.rows) row.checked = row.caption == "nxAddress" || row.caption == "nxZip";
  AutoCompleteDelete(host, tools);
  EXPECT_EQ(Ours(), (std::vector<std::string>{"NxCity"}));
  auto data = registry.OpenKey(kUser, dataKey, false);
  ASSERT_TRUE(data);
  std::vector<std::string> left = data->SubkeyNames();
  // starts_with is case sensitive, so "nx" misses NxCity's keys and counts only the deleted
  // fields' keys.
  EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.starts_with("nx"); }), 0);
  EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.starts_with("NxCity:"); }), 2);
  ExpectCleanAfterwards();
}

TEST_F(AutoCompleteServiceWineTest, ServiceLeftBehindByAnInterruptedJobIsTakenOver) {
  const std::string program = tools.programFolder + "NeatrixACLServ.exe";
  // Installs the service and sets ACLDone beforehand, as an interrupted job would leave them. The
  // scan must still list the fields and clean up afterwards.
  ASSERT_TRUE(launcher.RunProgram(program, "/INSTALL /SILENT"));
  ASSERT_TRUE(ServiceInstalled());
  registry.OpenKey(kMachine, kAutoCompleteHandshakeKey, false)->WriteString("ACLDone", "1");
  AutoCompleteScan(host, tools);
  EXPECT_EQ(Ours(), (std::vector<std::string>{"nxAddress", "NxCity", "nxZip"}));
  ExpectCleanAfterwards();
}

}  // namespace
}  // namespace nx::test
