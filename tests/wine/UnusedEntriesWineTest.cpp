// The Unused entries section over the whole registry of the test prefix, with
// its values on the fixture drives and below HKEY_CURRENT_USER\Software\Neatrix.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/registry/UnusedEntrySection.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"

namespace nx::test {
namespace {

const std::string kKey = "\\Software\\Neatrix\\UE\\";

struct Bed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  RegistrySectionTools tools{world->registry(), world->files(), world->codec()};
  ScriptedHost host;

  // Rows of our key, under whichever root they were found.
  std::vector<std::string> Ours() const {
    std::vector<std::string> rows;
    const UnusedEntryResults& ue = host.results.ue;
    for (size_t i = 0; i < ue.paths.size(); ++i)
      if (ue.keys[i].ends_with(kKey)) rows.push_back(ue.keys[i].substr(0, ue.keys[i].find('\\')) + "|" + ue.values[i]);
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST(UnusedEntriesWine, FixtureDrivesAndTheRootAFindingCameFrom) {
  std::string t = FreshFixture('T'), u = FreshFixture('U');
  MakeFile(t + "here.exe");
  MakeFolder(t + "Dir");
  Bed bed;
  auto key = bed.world->registry().OpenKey(RootKey::CurrentUser, kKey, true);
  key->WriteString("Dir", t + "Dir\\");
  key->WriteString("Gone", t + "gone.exe");
  key->WriteString("Here", t + "here.exe");
  key->WriteString("Missing", t + "Missing\\");
  key->WriteString("Other drive", u + "gone.exe");
  bed.host.settings.ScanDriveLetters = {"T"};
  UnusedEntryScan(bed.host, bed.tools);

  // HKEY_CURRENT_USER is also a key of HKEY_USERS, so each value is found twice.
  EXPECT_EQ(bed.Ours(), (std::vector<std::string>{"HKEY_CURRENT_USER|Gone", "HKEY_CURRENT_USER|Missing",
                                                  "HKEY_USERS|Gone", "HKEY_USERS|Missing"}));
  UnusedEntryResults& ue = bed.host.results.ue;
  auto missing = std::find(ue.paths.begin(), ue.paths.end(), t + "Missing");
  ASSERT_NE(missing, ue.paths.end()) << "listed without its last \\";

  // Emptied through HKEY_USERS, the root it was found in.
  for (size_t i = 0; i < ue.paths.size(); ++i)
    ue.checks[i] =
        ue.keys[i].starts_with("HKEY_USERS\\") && ue.keys[i].ends_with(kKey) && ue.values[i] == "Gone" ? "1" : "0";
  const std::string usersKey = ue.keys[std::find(ue.checks.begin(), ue.checks.end(), "1") - ue.checks.begin()];
  bed.host.Show(SectionCode::UE);
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  UnusedEntryDelete(bed.host, bed.tools);
  EXPECT_EQ(ReadValue(bed.world->registry(), RootKey::CurrentUser, kKey, "Gone"), RegistryData(std::string()));
  std::optional<std::string> backup = bed.world->ReadFile(bed.world->folder() + "Reg_Backup_1.reg");
  ASSERT_TRUE(backup);
  EXPECT_NE(backup->find("[" + usersKey.substr(0, usersKey.size() - 1) + "]\r\n\"Gone\"="), std::string::npos)
      << *backup;
  EXPECT_EQ(bed.Ours().size(), 3u);
}

// The system's service and control settings are never offered, also when
// they name a file that is not there at the moment.
TEST(UnusedEntriesWine, TheSystemsOwnSettingsAreNeverListed) {
  const std::string t = FreshFixture('T');
  const std::string service = "\\SYSTEM\\CurrentControlSet\\Services\\NeatrixTest\\";
  Bed bed;
  Registry& registry = bed.world->registry();
  ASSERT_TRUE(registry.OpenKey(RootKey::LocalMachine, service, true)->WriteString("ImagePath", t + "gone.exe"));
  ASSERT_TRUE(registry.OpenKey(RootKey::LocalMachine, "\\Software" + kKey, true)->WriteString("Gone", t + "gone.exe"));
  bed.host.settings.ScanDriveLetters = {"T"};
  UnusedEntryScan(bed.host, bed.tools);
  registry.DeleteKeyTree(RootKey::LocalMachine, service);
  registry.DeleteKeyTree(RootKey::LocalMachine, "\\Software" + kKey);

  const UnusedEntryResults& ue = bed.host.results.ue;
  EXPECT_EQ(std::count(ue.keys.begin(), ue.keys.end(), "HKEY_LOCAL_MACHINE\\Software" + kKey), 1);
  for (const std::string& key : ue.keys) EXPECT_FALSE(IsSystemRegistryPlace(key)) << key;
}

TEST(UnusedEntriesWine, StopInTheSecondRootSkipsTheRest) {
  std::string t = FreshFixture('T');
  Bed probe;
  probe.world->registry().OpenKey(RootKey::CurrentUser, kKey, true)->WriteString("Gone", t + "gone.exe");
  probe.host.settings.ScanDriveLetters = {"T"};
  UnusedEntryScan(probe.host, probe.tools);
  ASSERT_EQ(probe.Ours().size(), 2u);
  // Each root's walk shows "\" first; stop a few keys into the second one.
  const std::vector<std::string>& keys = probe.host.status[1];
  auto second = std::find(std::find(keys.begin(), keys.end(), "\\") + 1, keys.end(), "\\");
  ASSERT_NE(second, keys.end());

  Bed bed;
  bed.host.settings.ScanDriveLetters = {"T"};
  bed.host.stopAtPump = static_cast<int>(second - keys.begin()) + 3;
  UnusedEntryScan(bed.host, bed.tools);
  EXPECT_TRUE(bed.Ours().empty());
  EXPECT_EQ(bed.host.status[0].size(), 5u);
  const std::vector<std::string>& shown = bed.host.status[1];
  EXPECT_EQ(std::vector<std::string>(shown.begin() + bed.host.stopAtPump, shown.end()),
            std::vector<std::string>(3, "\\"))
      << "roots 3 to 5 end at once";
  EXPECT_FALSE(bed.host.stop);
}

// The user's hive is listed under HKEY_CURRENT_USER and again under
// HKEY_USERS. Both rows checked: the value is emptied once and backed up
// once, so the backups imported in number order give its data back.
TEST(UnusedEntriesWine, AValueListedTwiceIsBackedUpOnce) {
  std::string t = FreshFixture('T');
  Bed bed;
  const std::string data = "\"" + t + "gone.exe\"";
  bed.world->registry().OpenKey(RootKey::CurrentUser, kKey, true)->WriteString("Twice", data);
  bed.host.settings.ScanDriveLetters = {"T"};
  UnusedEntryScan(bed.host, bed.tools);
  ASSERT_EQ(bed.Ours(), (std::vector<std::string>{"HKEY_CURRENT_USER|Twice", "HKEY_USERS|Twice"}));
  UnusedEntryResults& ue = bed.host.results.ue;
  for (size_t i = 0; i < ue.paths.size(); ++i) ue.checks[i] = ue.keys[i].ends_with(kKey) ? "1" : "0";
  bed.host.Show(SectionCode::UE);
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  UnusedEntryDelete(bed.host, bed.tools);
  EXPECT_EQ(ReadValue(bed.world->registry(), RootKey::CurrentUser, kKey, "Twice"), RegistryData(std::string()));

  Win32ProgramRunner runner;
  for (int n = 1; bed.world->ReadFile(bed.world->folder() + "Reg_Backup_" + std::to_string(n) + ".reg"); ++n)
    ASSERT_TRUE(runner.RunAndWait(WindowsDir() + "\\regedit.exe",
                                  "/s \"" + bed.world->folder() + "Reg_Backup_" + std::to_string(n) + ".reg\""));
  EXPECT_EQ(ReadValue(bed.world->registry(), RootKey::CurrentUser, kKey, "Twice"), RegistryData(data));
  EXPECT_FALSE(bed.world->ReadFile(bed.world->folder() + "Reg_Backup_2.reg"));
}

}  // namespace
}  // namespace nx::test
