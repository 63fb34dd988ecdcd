// The Auto Complete section on both paths: read and deleted directly, and
// through the service program, simulated here by its own handshake steps
// (the real program is run under Wine in AutoCompleteServiceWineTest).
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/registry/AutoCompleteJob.h"
#include "cleaners/registry/AutoCompleteKeys.h"
#include "cleaners/registry/AutoCompleteSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser, kMachine = RootKey::LocalMachine;
// Clean removes the test user's subtree, the "*Default*" subtree and a further machine key under
// these paths. It does so before each test and again after it.
const std::string kProvider = "\\Software\\Microsoft\\Protected Storage System Provider\\";
// Serves both as the user name the tools report and as the owner under which Store puts the
// fields.
const std::string kName = "NxAutoCompleteUser";

// Does what the service program does, at the moments it would.
class SimulatedService : public ServiceLauncher {
public:
  explicit SimulatedService(Registry& registry) : registry_(registry) {}
  // Records the arguments of each call. Install marks the service installed only while installs is
  // set, so a test can make it never report itself. Uninstall always clears the mark, and every
  // run reports success.
  bool RunProgram(std::string_view, std::string_view arguments) override {
    calls.emplace_back(arguments);
    if (arguments == "/INSTALL /SILENT" && installs) MarkServiceInstalled(registry_, kName, "");
    if (arguments == "/UNINSTALL /SILENT") MarkServiceUninstalled(registry_);
    return true;
  }
  // Starting the service runs the job at once when finishes is set. Otherwise the handshake stays
  // unfinished and the caller's wait runs out.
  ServiceStart LaunchService(std::string_view name) override {
    calls.push_back("start " + std::string(name));
    if (finishes) RunAutoCompleteJob(registry_);
    return ServiceStart::Started;
  }
  // Pauses are added up, not slept, so a test can check the total wait in milliseconds without
  // waiting it out.
  void Pause(int milliseconds) override { paused += milliseconds; }

  std::vector<std::string> calls;
  bool installs = true, finishes = true;
  int paused = 0;

private:
  Registry& registry_;
};

// A user without the right to write under HKEY_LOCAL_MACHINE.
class MachineReadOnly : public Registry {
public:
  // Wraps another registry and refuses writes under the machine root: opening with create, opening
  // for writing and deleting a tree there all fail. Reading is passed through unchanged.
  explicit MachineReadOnly(Registry& real) : real_(real) {}
  std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::string_view path, bool create) override {
    if (root == RootKey::LocalMachine && create) return nullptr;
    return real_.OpenKey(root, path, create);
  }
  std::unique_ptr<RegistryKey> OpenKeyForReading(RootKey root, std::string_view path) override {
    return real_.OpenKeyForReading(root, path);
  }
  std::unique_ptr<RegistryKey> OpenKeyForWriting(RootKey root, std::string_view path) override {
    return root == RootKey::LocalMachine ? nullptr : real_.OpenKeyForWriting(root, path);
  }
  bool DeleteKeyTree(RootKey root, std::string_view path) override {
    // For the machine root this returns false before the wrapped registry is reached.
    return root != RootKey::LocalMachine && real_.DeleteKeyTree(root, path);
  }

private:
  Registry& real_;
};

class AutoCompleteTest : public testing::Test {
protected:
  // The tools read the version and the user through lambdas over the fixture's fields, so a test
  // changes them by plain assignment before a scan.
  AutoCompleteTest()
      : world(MakeTestWorld()),
        service(world->registry()),
        tools{world->registry(),          world->files(),          collator,        service,
              [this] { return version; }, [this] { return user; }, world->folder(), world->folder()} {
    // Clears leftovers first, then places an empty service program file in the folder, where the
    // service path looks for it.
    Clean();
    world->WriteFile(world->folder() + "NeatrixACLServ.exe", "");
    tools.showPreview = [this](const std::string& path) { previews.push_back(path); };
    host.current = SectionCode::AC;
  }
  // Cleaning again on the way out leaves no fields or handshake keys for the next test.
  ~AutoCompleteTest() override { Clean(); }

  void Clean() {
    for (RootKey root : {kUser, kMachine}) world->registry().DeleteKeyTree(root, kProvider + kName);
    world->registry().DeleteKeyTree(kMachine, kProvider + "*Default*");
    world->registry().DeleteKeyTree(kMachine, "\\SOFTWARE\\Orvanta");
  }

  // Each field becomes two empty subkeys, the name with ":StringData" and the name with
  // ":StringIndex", under the owner's data key. The fallback test uses an empty owner.
  void Store(RootKey root, const std::string& owner, const std::vector<std::string>& fields) {
    for (const std::string& field : fields)
      for (const char* suffix : {":StringData", ":StringIndex"})
        world->registry().OpenKey(root, AutoCompleteDataKey(owner) + "\\" + field + suffix, true);
  }

  // Subkey names under the test user's data key, or an empty list when that key is gone.
  std::vector<std::string> Stored(RootKey root) {
    auto key = world->registry().OpenKey(root, AutoCompleteDataKey(kName), false);
    return key ? key->SubkeyNames() : std::vector<std::string>{};
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> captions;
    for (const ResultRow& row : host.rows) captions.push_back(row.caption);
    return captions;
  }

  // Ticks exactly the rows whose caption is in the list and unticks every other row.
  void Check(const std::vector<std::string>& fields) {
    for (ResultRow& row : host.rows) row.checked = std::find(fields.begin(), fields.end(), row.caption) != fields.end();
  }

  // Nothing of a job left for the next one.
  void ExpectHandshakeClean() {
    // After a service job, the install and done markers must be gone and the handshake key must
    // have no subkeys.
    auto handshake = world->registry().OpenKey(kMachine, kAutoCompleteHandshakeKey, false);
    ASSERT_TRUE(handshake);
    for (const char* name : {"ACLServiceInstalled", "ACLDone"}) EXPECT_FALSE(handshake->ValueExists(name)) << name;
    EXPECT_TRUE(handshake->SubkeyNames().empty());
  }

  std::unique_ptr<TestWorld> world;
  AsciiCollator collator;
  SimulatedService service;
  std::string version, user = kName;
  AutoCompleteTools tools;
  ScriptedHost host;
  std::vector<std::string> previews;
};

// The two subkeys of a field give one name, whatever the case of the suffix. A name without a
// suffix ("odd") is kept as it is. Sorting ignores case, so "alpha" comes before "Beta".
TEST(AutoCompleteFields, KeepsOneNamePerFieldInCaseInsensitiveOrder) {
  AsciiCollator collator;
  EXPECT_EQ(FieldNames({"zeta:StringData", "zeta:StringIndex", "Beta:StringIndex", "Beta:StringData",
                        "alpha:STRINGDATA", "alpha:stringindex", "odd"},
                       collator),
            (std::vector<std::string>{"alpha", "Beta", "odd", "zeta"}));
}

// With no version set, the scan reads the registry itself. It lists only the current user's
// fields, in case-insensitive order, and the machine's "machine" field stays out while the user
// has data.
TEST_F(AutoCompleteTest, DirectScanListsTheUsersFieldsWithoutTheService) {
  Store(kUser, kName, {"zeta", "Email", "address"});
  Store(kMachine, kName, {"machine"});
  AutoCompleteScan(host, tools);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"address", "Email", "zeta"}));
  // The host records that the section was shown and a summary count of 0.
  EXPECT_EQ(host.states, (std::vector<std::string>{"shown AC", "summary 0"}));
  EXPECT_TRUE(service.calls.empty());
}

// With an empty version and no current-user data, the machine copy under the user's name is read.
// On WIN98 with no user name, the default entry is read instead.
TEST_F(AutoCompleteTest, DirectScanFallsBackToTheMachineAndTheDefaultKey) {
  struct Case {
    const char* version;
    std::string user;
    std::vector<std::string> rows;
  } cases[] = {
      {"", kName, {"machine"}},
      {"WIN98", "", {"default"}},
  };
  Store(kMachine, kName, {"machine"});
  Store(kMachine, "", {"default"});
  for (const Case& c : cases) {
    version = c.version;
    user = c.user;
    AutoCompleteScan(host, tools);
    EXPECT_EQ(Shown(), c.rows) << c.version;
  }
}

// Without any data a single notice row is shown. The extra "No user" row appears only in debug
// mode with an empty user name.
TEST_F(AutoCompleteTest, DirectScanWithoutDataShowsTheMissingInformationRow) {
  struct Case {
    std::string user;
    bool debug;
    std::vector<std::string> rows;
  } cases[] = {
      {kName, false, {"Could not find information"}},
      {"", false, {"Could not find information"}},
      {"", true, {"Could not find information", "No user"}},
      {kName, true, {"Could not find information"}},
  };
  for (const Case& c : cases) {
    user = c.user;
    tools.debugMode = c.debug;
    AutoCompleteScan(host, tools);
    EXPECT_EQ(Shown(), c.rows) << c.user << c.debug;
  }
}

// The first confirmation is answered with 2 and keeps all six subkeys (three fields, two subkeys
// each). The second call removes both subkeys of alpha and gamma.
TEST_F(AutoCompleteTest, DirectDeleteRemovesBothSubkeysOfTheCheckedRowsOnly) {
  Store(kUser, kName, {"alpha", "beta", "gamma"});
  AutoCompleteScan(host, tools);
  Check({"alpha", "gamma"});
  host.messageAnswers = {2};
  AutoCompleteDelete(host, tools);
  EXPECT_EQ(Stored(kUser).size(), 6u) << "No keeps everything";
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"Delete?: Are you sure you want to delete the selected item(s)?"}));
  AutoCompleteDelete(host, tools);
  EXPECT_EQ(Stored(kUser), (std::vector<std::string>{"beta:StringData", "beta:StringIndex"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"beta"}));
  // The kept result names follow the deletion as well as the rows shown.
  EXPECT_EQ(host.results.ac.names, (std::vector<std::string>{"beta"}));
}

// A version of WINXP sends the scan through the service: install, start and uninstall, in that
// order. DoWhat keeps "load" afterwards, while the job markers are removed.
TEST_F(AutoCompleteTest, ServiceLoadListsTheFieldsAndLeavesTheHandshakeClean) {
  version = "WINXP";
  Store(kUser, kName, {"Zip", "city"});
  AutoCompleteScan(host, tools);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"city", "Zip"}));
  EXPECT_EQ(service.calls,
            (std::vector<std::string>{"/INSTALL /SILENT", "start NeatrixACLService", "/UNINSTALL /SILENT"}));
  EXPECT_EQ(world->registry().OpenKey(kMachine, kAutoCompleteHandshakeKey, false)->ReadString("DoWhat"), "load");
  ExpectHandshakeClean();
}

// WIN2K also goes through the service, and a delete job leaves DoWhat reading "delete".
TEST_F(AutoCompleteTest, ServiceDeleteRemovesTheCheckedFields) {
  version = "WIN2K";
  Store(kUser, kName, {"Zip", "city", "name"});
  AutoCompleteScan(host, tools);
  Check({"Zip", "city"});
  AutoCompleteDelete(host, tools);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"name"}));
  EXPECT_EQ(Stored(kUser), (std::vector<std::string>{"name:StringData", "name:StringIndex"}));
  EXPECT_EQ(world->registry().OpenKey(kMachine, kAutoCompleteHandshakeKey, false)->ReadString("DoWhat"), "delete");
  ExpectHandshakeClean();
}

// The service program is looked for in programFolder. When that folder lacks it, delete (after the
// confirmation) and scan both show the missing-file message and call nothing. Nothing is deleted,
// the scan empties the list, and no KeysToDelete subkey is left.
TEST_F(AutoCompleteTest, MissingServiceProgramIsNamedAndNothingHappens) {
  version = "WINNT4";
  Store(kUser, kName, {"Zip"});
  host.results.ac.names = {"Zip"};
  host.Show(SectionCode::AC);
  Check({"Zip"});
  tools.programFolder = world->folder() + "elsewhere\\";
  const std::string message = "Message: The file " + tools.programFolder +
                              "NeatrixACLServ.exe could not be found.\r\nThe file is critical and Neatrix! cannot "
                              "continue without it!";
  AutoCompleteDelete(host, tools);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Zip"})) << "nothing was deleted";
  AutoCompleteScan(host, tools);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Delete?: Are you sure you want to delete the selected item(s)?",
                                                     message, message}));
  EXPECT_TRUE(service.calls.empty());
  EXPECT_EQ(Stored(kUser).size(), 2u);
  EXPECT_FALSE(world->registry().OpenKey(kMachine, HandshakeSubkey("KeysToDelete"), false));
}

// When every write under the machine root is refused, delete and scan both end in the
// missing-information message, and the service is never called.
TEST_F(AutoCompleteTest, HandshakeKeyTheUserMayNotWriteEndsInTheMissingInformationNotice) {
  MachineReadOnly registry(world->registry());
  AutoCompleteTools limited{
      registry,        world->files(), collator, service, [] { return std::string("WINXP"); }, [this] { return user; },
      world->folder(), world->folder()};
  host.results.ac.names = {"Zip"};
  host.Show(SectionCode::AC);
  Check({"Zip"});
  AutoCompleteDelete(host, limited);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Zip"}));
  AutoCompleteScan(host, limited);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"Delete?: Are you sure you want to delete the selected item(s)?",
                                      "Message: Could not find information", "Message: Could not find information"}));
  EXPECT_TRUE(service.calls.empty());
}

// With the install mark never appearing, the wait gives up after 10,000 ms of pauses and 100
// message pumps. The service is never started or uninstalled, and the notice appears.
TEST_F(AutoCompleteTest, ServiceThatNeverReportsItselfInstalledIsNotAskedToUninstall) {
  version = "WINXP";
  service.installs = false;
  AutoCompleteScan(host, tools);
  EXPECT_EQ(service.paused, 100 * 100);
  EXPECT_EQ(host.pumps, 100);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Message: Could not find information"}));
  EXPECT_EQ(service.calls, (std::vector<std::string>{"/INSTALL /SILENT"}));
  EXPECT_TRUE(Shown().empty());
}

// The job never marks itself done, so the scan pauses 12000 × 100 = 1,200,000 ms in all and still
// uninstalls. It then lists what lies in the handshake's Vals subkey: "left", from the planted
// left:StringData. The delete pauses 1200 × 100 = 120,000 ms and leaves no KeysToDelete subkey
// behind.
TEST_F(AutoCompleteTest, JobThatOutlastsTheWaitEndsTheWaitAllTheSame) {
  version = "WINXP";
  service.finishes = false;
  world->registry().OpenKey(kMachine, HandshakeSubkey("Vals\\left:StringData"), true);
  AutoCompleteScan(host, tools);
  EXPECT_EQ(service.paused, 12000 * 100);
  EXPECT_EQ(service.calls.back(), "/UNINSTALL /SILENT");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"left"}));
  host.results.ac.names = {"left"};
  host.Show(SectionCode::AC);
  Check({"left"});
  service.paused = 0;
  AutoCompleteDelete(host, tools);
  EXPECT_EQ(service.paused, 1200 * 100);
  EXPECT_FALSE(world->registry().OpenKey(kMachine, HandshakeSubkey("KeysToDelete"), false));
}

// Selecting a row writes a one-line page to NeatrixTempFile.html in the temp folder, with the
// field as the input name, and then shows that page. In the name, quotes, "&" and "<" are escaped,
// but ">" is not. With a temp folder that does not exist, nothing new is shown.
TEST_F(AutoCompleteTest, SelectionWritesThePreviewLineForTheField) {
  host.results.ac.names = {"plain", "say \"hi\" & <b>"};
  host.Show(SectionCode::AC);
  const std::string path = world->folder() + "NeatrixTempFile.html";
  struct Case {
    size_t row;
    std::string line;
  } cases[] = {
      {0, "<HTML><HEAD></HEAD><BODY><FORM><INPUT NAME=\"plain\" SIZE=\"15\"></BODY></HTML>\r\n"},
      {1,
       "<HTML><HEAD></HEAD><BODY><FORM><INPUT NAME=\"say &quot;hi&quot; &amp; &lt;b>\" SIZE=\"15\"></BODY></HTML>\r\n"},
  };
  for (const Case& c : cases) {
    host.selected = c.row;
    AutoCompleteSelect(host, tools);
    EXPECT_EQ(world->ReadFile(path), c.line);
  }
  EXPECT_EQ(previews, (std::vector<std::string>{path, path}));
  tools.tempDir = world->folder() + "missing\\";
  AutoCompleteSelect(host, tools);
  EXPECT_EQ(previews.size(), 2u) << "the previous page stays";
}

// PreviewPageCleanup deletes the preview page when it goes out of scope.
TEST_F(AutoCompleteTest, ThePreviewFileGoesWithTheProgram) {
  host.results.ac.names = {"plain"};
  host.Show(SectionCode::AC);
  host.selected = 0;
  const std::string path = PreviewPagePath(tools.tempDir);
  {
    PreviewPageCleanup cleanup(world->removal(), tools.tempDir);
    AutoCompleteSelect(host, tools);
    EXPECT_TRUE(world->files().FileExists(path));
  }
  EXPECT_FALSE(world->files().FileExists(path));
}

}  // namespace
}  // namespace nx::test
