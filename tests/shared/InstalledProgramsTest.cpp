// The Installed programs section on scratch subkeys of the uninstall key:
// which subkeys it lists, and that its actions act on the row's own subkey,
// also when another entry shares its uninstall string. Nothing here starts a
// program, and every subkey a test wrote is removed again.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/files/InstalledProgramSection.h"
#include "services/RegistryFunctions.h"
#include "tests/support/RecordingRunner.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

constexpr RootKey kMachine = RootKey::LocalMachine;
// The uninstall string that subkeys A and B share, so actions must tell the rows apart by subkey,
// not by this text.
const std::string kTwice = "cmd /c exit 0";
// Every subkey the tests may write; Clean deletes each one.
const std::vector<std::string> kSubkeys{"NeatrixTestA", "NeatrixTestB", "NeatrixTestC", "NeatrixTestD",
                                        "NeatrixTestE"};

std::string KeyOf(const std::string& subkey) {
  return std::string(kUninstallKey) + "\\" + subkey;
}

class InstalledProgramsTest : public testing::Test {
protected:
  // Clean runs first to drop subkeys left by a run that ended early. Only A, B and E have both a
  // name and an uninstall string, so they are the three rows the scan lists; E's names are in
  // another case and its string is a number.
  InstalledProgramsTest() : world(MakeTestWorld()), registry(world->registry()) {
    Clean();
    Write("NeatrixTestA", "DisplayName", "Neatrix test A");
    Write("NeatrixTestA", "UninstallString", kTwice);
    Write("NeatrixTestB", "DisplayName", "Neatrix test B");
    Write("NeatrixTestB", "UninstallString", kTwice);
    Write("NeatrixTestC", "DisplayName", "Neatrix test C without uninstall string");
    Write("NeatrixTestD", "UninstallString", "Neatrix test D without a name");
    // Names in any case; a number reads as its decimal text.
    Write("NeatrixTestE", "displayname", "Neatrix test E");
    // Stored as an integer, which the scan lists as "7".
    registry.OpenKey(kMachine, KeyOf("NeatrixTestE"), true)->WriteInteger("UNINSTALLSTRING", 7);
    host.settings.BackupDir = world->folder();
  }
  ~InstalledProgramsTest() override { Clean(); }

  void Clean() {
    for (const std::string& subkey : kSubkeys) registry.DeleteKeyTree(kMachine, KeyOf(subkey));
  }
  void Write(const std::string& subkey, const char* name, const std::string& text) {
    ASSERT_TRUE(registry.OpenKey(kMachine, KeyOf(subkey), true)->WriteString(name, text));
  }
  // Reads the current uninstall value straight from the registry, so the checks go past the
  // section's own results.
  RegistryData Uninstall(const std::string& subkey) {
    return ReadValue(registry, kMachine, KeyOf(subkey), "UninstallString");
  }

  // Our rows, "name|uninstall string"; the real key holds others too.
  std::vector<std::string> Ours() const {
    // `names` and `uninstallStrings` are indexed alike, so entry i of each belongs to one row;
    // rows from other programs are filtered out by the name prefix.
    std::vector<std::string> rows;
    const InstalledProgramResults& ip = host.results.ip;
    for (size_t i = 0; i < ip.names.size(); ++i)
      if (ip.names[i].starts_with("Neatrix test")) rows.push_back(ip.names[i] + "|" + ip.uninstallStrings[i]);
    return rows;
  }

  // Scanned and the named row selected, with nothing recorded yet.
  void Select(const std::string& name) {
    ProgramScan(host, tools);
    host.Show(SectionCode::IP);
    const TextList& names = host.results.ip.names;
    // The row's position in the scanned names; a name not found gives the list's size.
    host.selected = std::find(names.begin(), names.end(), name) - names.begin();
    // Clears what the scan recorded, so each test sees only the action's messages, log lines and
    // states.
    host.messages.clear();
    host.log.clear();
    host.states.clear();
  }

  std::unique_ptr<TestWorld> world;
  Registry& registry;
  RecordingRunner runner;
  // The editor builds its program path from this folder, as the recorded run below shows.
  RegistryEditor editor{runner, "C:\\Windows"};
  RegistrySectionTools registryTools{registry, world->files(), world->codec()};
  // The section's tools combine registry access, the editor for backups, and the runner that
  // records commands instead of starting them.
  InstalledProgramTools tools{registryTools, editor, runner};
  ScriptedHost host;
};

TEST_F(InstalledProgramsTest, ScanListsSubkeysWithBothValuesInRegistryOrder) {
  host.settings.LoggScans = true;
  host.results.ip.names = {"stale"};
  ProgramScan(host, tools);

  EXPECT_EQ(Ours(), (std::vector<std::string>{"Neatrix test A|" + kTwice, "Neatrix test B|" + kTwice,
                                              "Neatrix test E|7"}));
  // One status text while searching, and three log lines, the last with the number of programs
  // found.
  EXPECT_EQ(host.status[0], std::vector<std::string>{"Searching for installed programs. Please wait..."});
  const size_t found = host.results.ip.names.size();
  EXPECT_EQ(host.log, (std::vector<std::string>{"Scan for installed programs started.",
                                                "Scan for installed programs finished.",
                                                std::to_string(found) + " installed programs were found. "}));
  EXPECT_EQ(host.states, std::vector<std::string>{"shown IP"});
  ASSERT_FALSE(host.rows.empty());
  // Program rows have no check box, and the first shows icon 12.
  EXPECT_FALSE(host.rows[0].checkBoxShown);
  EXPECT_EQ(host.rows[0].icon, 12);
}

TEST_F(InstalledProgramsTest, RemoveReferenceDeletesTheRowsOwnSubkeyAndRescans) {
  Select("Neatrix test B");
  // Yes to the question, then a click on the closing message.
  host.messageAnswers = {1, 1};
  ProgramRemoveReference(host, tools);

  // B is deleted by its own subkey even though A holds the same uninstall string.
  EXPECT_TRUE(KeyExists(registry, kMachine, KeyOf("NeatrixTestA"))) << "the same uninstall string, another entry";
  EXPECT_FALSE(KeyExists(registry, kMachine, KeyOf("NeatrixTestB")));
  EXPECT_EQ(Ours(), (std::vector<std::string>{"Neatrix test A|" + kTwice, "Neatrix test E|7"}));
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"Remove reference?: This will remove the reference to the uninstall process in "
                                      "the system registry.\r\nThe program will not be uninstalled.\r\nDo you wish to "
                                      "continue?",
                                      "Message: The reference has been deleted.\r\nThe program will now do a new scan."}));
  EXPECT_EQ(host.log, std::vector<std::string>{"A reference to the installed program Neatrix test B was deleted."})
      << "written whatever the switches say";
  // The Backup setting is off, so the editor never runs.
  EXPECT_TRUE(runner.runs.empty()) << "no backup without \"Backup\"";
}

TEST_F(InstalledProgramsTest, RemoveReferenceStopsShort) {
  struct Case {
    const char* what;
    bool selected;
    std::deque<int> answers;
    bool backup;
    std::string backupDir;
    std::vector<std::string> messages;
  };
  const std::string question = "Remove reference?: This will remove the reference to the uninstall process in the "
                               "system registry.\r\nThe program will not be uninstalled.\r\nDo you wish to continue?";
  const std::string noBackup = "Message: The reference could not be backed up, nothing was deleted.";
  // Answer 2 is No and 0 closes the question. With Backup on, the existing folder lets the editor
  // run, but the recording runner writes no file, so nothing is deleted; the missing folder stops
  // it before the editor runs.
  const Case cases[] = {
      {"nothing selected", false, {}, false, world->folder(), {"Message: Nothing is selected!"}},
      {"answered No", true, {2}, false, world->folder(), {question}},
      {"question closed", true, {0}, false, world->folder(), {question}},
      {"the editor wrote no backup", true, {1, 1}, true, world->folder(), {question, noBackup}},
      {"no backup folder", true, {1, 1}, true, world->folder() + "missing\\", {question, noBackup}},
  };
  // Each case selects A again and then clears the selection if the case needs it.
  for (const Case& c : cases) {
    Select("Neatrix test A");
    if (!c.selected) host.selected.reset();
    host.messageAnswers = c.answers;
    host.settings.Backup = c.backup;
    host.settings.BackupDir = c.backupDir;
    ProgramRemoveReference(host, tools);
    EXPECT_TRUE(KeyExists(registry, kMachine, KeyOf("NeatrixTestA"))) << c.what;
    EXPECT_EQ(host.messages, c.messages) << c.what;
    EXPECT_TRUE(host.log.empty()) << c.what;
  }
  // Only the case with an existing backup folder ran the editor, and it named the first free
  // backup file, Reg_Backup_1.reg, in that folder.
  ASSERT_EQ(runner.runs.size(), 1u) << "the editor runs only when a backup file name was free";
  EXPECT_EQ(runner.runs[0], "C:\\Windows\\regedit.exe|/e \"" + world->folder() +
                                "Reg_Backup_1.reg\" \"HKEY_LOCAL_MACHINE" + KeyOf("NeatrixTestA") + "\"");
}

TEST_F(InstalledProgramsTest, RemoveReferenceOfAnEntryGoneSinceTheScan) {
  Select("Neatrix test E");
  // The subkey disappears between the scan and the action.
  registry.DeleteKeyTree(kMachine, KeyOf("NeatrixTestE"));
  ProgramRemoveReference(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The reference could not be found, nothing was deleted.");
  EXPECT_TRUE(KeyExists(registry, kMachine, KeyOf("NeatrixTestA")));
}

TEST_F(InstalledProgramsTest, ChangeRewritesTheRowsOwnSubkeyAndShowsAtOnce) {
  Select("Neatrix test B");
  // The input box answers with the new text.
  host.inputAnswers = {"cmd /c exit 1"};
  ProgramChangeUninstallString(host, tools);

  // The box is shown holding B's current uninstall string.
  EXPECT_EQ(host.inputs, std::vector<std::string>{kTwice});
  EXPECT_EQ(Uninstall("NeatrixTestA"), RegistryData(kTwice));
  EXPECT_EQ(Uninstall("NeatrixTestB"), RegistryData("cmd /c exit 1"));
  // The row and the stored result change at once, without a rescan; the scan below confirms that
  // the registry now holds the new text for B.
  EXPECT_EQ(ColumnText(host.rows[*host.selected], 1), "cmd /c exit 1");
  EXPECT_EQ(host.results.ip.uninstallStrings[*host.selected], "cmd /c exit 1");

  ProgramScan(host, tools);
  EXPECT_EQ(Ours(), (std::vector<std::string>{"Neatrix test A|" + kTwice, "Neatrix test B|cmd /c exit 1",
                                              "Neatrix test E|7"}));
}

TEST_F(InstalledProgramsTest, ChangeLeavesTheRegistryWhenNothingChangesOrMatches) {
  Select("Neatrix test A");
  ProgramChangeUninstallString(host, tools);  // cancelled: the old text comes back
  EXPECT_EQ(Uninstall("NeatrixTestA"), RegistryData(kTwice));
  // A cancelled change shows nothing and leaves the registry as it was.
  EXPECT_TRUE(host.states.empty());

  Select("Neatrix test E");
  registry.DeleteKeyTree(kMachine, KeyOf("NeatrixTestE"));
  host.inputAnswers = {"8"};
  ProgramChangeUninstallString(host, tools);
  // Changing an entry whose subkey is gone does not create it again, and the row keeps its old
  // text.
  EXPECT_FALSE(KeyExists(registry, kMachine, KeyOf("NeatrixTestE"))) << "not created again";
  EXPECT_EQ(ColumnText(host.rows[*host.selected], 1), "7");
}

TEST_F(InstalledProgramsTest, UninstallStartsTheSelectedCommandAfterItsQuestions) {
  const std::string question = "Uninstall application?: This operation will launch the selected applications "
                               "uninstallprogram.\r\nDo you wish to continue?";
  const std::string notice = "Message: When the uninstall process is finished, press \"Scan\" again to refresh the "
                             "list.\r\nNeatrix! will now minimize and start the uninstall program!";
  Select("Neatrix test E");
  host.messageAnswers = {1, 1};
  ProgramUninstall(host, tools);
  // E's number is started as its decimal text.
  EXPECT_EQ(runner.started, std::vector<std::string>{"7"});
  EXPECT_EQ(host.messages, (std::vector<std::string>{question, notice}));
  EXPECT_EQ(host.states, std::vector<std::string>{"minimized"}) << "and no rescan";

  // A command that cannot start is named, with the window back in view.
  Select("Neatrix test E");
  // Starting now fails; the failed attempt is still recorded, which makes two starts.
  runner.starts = false;
  host.states.clear();
  ProgramUninstall(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The application's uninstall program could not be started:\r\n7");
  // The window is minimized before starting and restored once the failure message has been shown.
  EXPECT_EQ(host.states, (std::vector<std::string>{"minimized", "restored after 2 messages"}));

  // Closing the question or answering No ends the action there, so nothing more is started.
  for (int answer : {0, 2}) {
    Select("Neatrix test A");
    host.messageAnswers = {answer};
    ProgramUninstall(host, tools);
    EXPECT_EQ(host.messages, std::vector<std::string>{question});
  }
  EXPECT_EQ(runner.started.size(), 2u);

  // With nothing selected, only the message appears and nothing starts.
  host.selected.reset();
  ProgramUninstall(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: Nothing is selected!");
  EXPECT_EQ(runner.started.size(), 2u);
}

}  // namespace
}  // namespace nx::test
