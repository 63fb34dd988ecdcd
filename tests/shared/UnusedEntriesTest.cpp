// The Unused entries section: its scan over the five roots and its delete,
// which empties values after their backups and drops the rows of those it
// emptied.
#include <gtest/gtest.h>

#include "cleaners/registry/UnusedEntrySection.h"
#include "core/TextUtil.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser;
// The leading and trailing backslashes are part of the key text as findings record it. Ours
// compares against kAt and kUsersAt, which are built from it.
const std::string kKey = "\\Software\\Neatrix\\Unused\\";
const std::string kAt = "HKEY_CURRENT_USER" + kKey;
// The same key seen again under HKEY_USERS, as Wine names its one user.
const std::string kUsersAt = "HKEY_USERS\\S-1-5-21-0-0-0-1000" + kKey;

// gtest builds a new fixture for each test, so each test gets a fresh world, and the cached scan
// in scanned lasts only for that one test.
class UnusedEntriesTest : public testing::Test {
protected:
  UnusedEntriesTest()
      : world(MakeTestWorld()), tools{world->registry(), world->files(), world->codec()}, f(world->folder()) {
    // Only the drive letter of the test folder, its first character, is scanned.
    host.settings.ScanDriveLetters = {std::string(1, f[0])};
    host.settings.BackupDir = f + "Backup\\";
    // The delete tests read Reg_Backup_1.reg and Reg_Backup_2.reg from this folder.
    world->files().MakeDirectory(f + "Backup");
    auto key = world->registry().OpenKey(kUser, kKey, true);
    // The empty name is the key's default value, which the findings list as "(Default)". gone.exe
    // is never created, so this value is a finding.
    key->WriteString("", f + "gone.exe");
    key->WriteString("Kept", f + "Kept\\");
    // The quotes are stripped from the finding's path, which reads f + "old.exe".
    key->WriteString("Old", "\"" + f + "old.exe\"");
    // The folder Kept points to exists, so Kept is never among the findings.
    world->files().MakeDirectory(f + "Kept");
  }

  // Our findings, "root|path|value|check"; under Wine the real registry may
  // hold others.
  std::vector<std::string> Ours() const {
    std::vector<std::string> rows;
    const UnusedEntryResults& ue = host.results.ue;
    // The findings are parallel vectors that share the index i: keys, paths, values and checks.
    for (size_t i = 0; i < ue.paths.size(); ++i)
      if (ue.keys[i] == kAt || ue.keys[i] == kUsersAt)
        rows.push_back(ue.keys[i].substr(0, ue.keys[i].find('\\')) + "|" + ue.paths[i] + "|" + ue.values[i] + "|" +
                       ue.checks[i]);
    return rows;
  }

  // Findings as a scan leaves them, with the given "root|value"s checked.
  // Under Wine a scan takes seconds, so one serves a test that changes
  // nothing.
  void ScannedWithChecks(const std::vector<std::string>& checked) {
    // The first call scans and saves the results. Each later call in the same test restores that
    // copy, so it starts from the full, unchecked list even after a delete has dropped rows.
    if (!scanned) {
      UnusedEntryScan(host, tools);
      scanned = host.results.ue;
    }
    host.results.ue = *scanned;
    UnusedEntryResults& ue = host.results.ue;
    for (size_t i = 0; i < ue.paths.size(); ++i) {
      const std::string& key = ue.keys[i];
      std::string root = key.substr(0, key.find('\\'));
      bool ours = key == kAt || key == kUsersAt;
      // A row gets "1" only when it is under our key and its "root|value" is in checked; all other
      // rows get "0". E.g. {"HKEY_USERS|Old"} checks just the Old row found under HKEY_USERS.
      ue.checks[i] = ours && std::count(checked.begin(), checked.end(), root + "|" + ue.values[i]) ? "1" : "0";
    }
    // The shown rows have to carry the new checks. Clearing states and log then leaves only what
    // the next call records.
    host.Show(SectionCode::UE);
    host.states.clear();
    host.log.clear();
  }

  // Reads a value from HKEY_CURRENT_USER under kKey; the name "" reads the default value.
  RegistryData Read(const char* name) { return ReadValue(world->registry(), kUser, kKey, name); }

  std::unique_ptr<TestWorld> world;
  RegistrySectionTools tools;
  std::string f;
  ScriptedHost host;
  std::optional<UnusedEntryResults> scanned;
};

TEST_F(UnusedEntriesTest, ScanWalksFiveRootsAndListsWhatIsGone) {
  host.settings.LoggScans = true;
  // Both the stop flag and the stale row are set before the scan, to show that the scan starts
  // afresh.
  host.stop = true;  // left over; the scan starts afresh
  host.results.ue.paths = {"stale"};
  UnusedEntryScan(host, tools);

  // HKEY_CURRENT_USER is also a key of HKEY_USERS, so each value is found twice.
  EXPECT_EQ(Ours(), (std::vector<std::string>{
                        "HKEY_CURRENT_USER|" + f + "gone.exe|(Default)|0", "HKEY_CURRENT_USER|" + f + "old.exe|Old|0",
                        "HKEY_USERS|" + f + "gone.exe|(Default)|0", "HKEY_USERS|" + f + "old.exe|Old|0"}));
  EXPECT_EQ(host.status[0], (std::vector<std::string>{"Scanning HKEY_CLASSES_ROOT (1 of 5). Please wait...",
                                                      "Scanning HKEY_CURRENT_USER (2 of 5). Please wait...",
                                                      "Scanning HKEY_LOCAL_MACHINE (3 of 5). Please wait...",
                                                      "Scanning HKEY_USERS (4 of 5). Please wait...",
                                                      "Scanning HKEY_CURRENT_CONFIG (5 of 5). Please wait..."}));
  // The count is of status texts exactly equal to kKey.
  EXPECT_EQ(std::count(host.status[1].begin(), host.status[1].end(), kKey), 1) << "each key shown as it is walked";
  // found counts every finding, including any the real registry adds under Wine, and both the log
  // and the rows use this total.
  const size_t found = host.results.ue.paths.size();
  EXPECT_EQ(host.log, (std::vector<std::string>{"Scan for unused registry entries started.",
                                                "Scan for unused registry entries finished.",
                                                std::to_string(found) + " item(s) were found. "}));
  EXPECT_EQ(host.states, std::vector<std::string>{"shown UE"});
  EXPECT_EQ(host.rows.size(), found);
  EXPECT_FALSE(host.stop);
}

TEST_F(UnusedEntriesTest, DeleteEmptiesTheCheckedValuesAfterTheirBackups) {
  host.settings.Backup = true;
  host.settings.LoggDeleted = true;
  // The two checked rows name different values, but both roots point at the same key, so both
  // values in it get emptied.
  ScannedWithChecks({"HKEY_CURRENT_USER|(Default)", "HKEY_USERS|Old"});
  const size_t before = host.results.ue.paths.size();
  UnusedEntryDelete(host, tools);

  EXPECT_EQ(host.messages, std::vector<std::string>{"Delete?: Are you sure you want to delete the selected item(s)?"});
  EXPECT_EQ(Read(""), RegistryData(std::string()));
  EXPECT_EQ(Read("Old"), RegistryData(std::string()));
  // One backup file is written for each emptied value, numbered in the order they were emptied.
  // The default value is written as @, and backslashes in its data are doubled.
  EXPECT_EQ(world->ReadFile(f + "Backup\\Reg_Backup_1.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Neatrix\\Unused]\r\n@=\"" + ReplaceChar(f, '\\', "\\\\") +
                "gone.exe\"\r\n\r\n");
  std::optional<std::string> usersBackup = world->ReadFile(f + "Backup\\Reg_Backup_2.reg");
  ASSERT_TRUE(usersBackup);
  // The bracketed key is kUsersAt without its trailing backslash.
  EXPECT_NE(usersBackup->find("[" + kUsersAt.substr(0, kUsersAt.size() - 1) + "]"), std::string::npos)
      << "emptied under the root it was found in";
  EXPECT_EQ(Ours(), (std::vector<std::string>{"HKEY_CURRENT_USER|" + f + "old.exe|Old|0",
                                              "HKEY_USERS|" + f + "gone.exe|(Default)|0"}));
  // Exactly the two emptied rows are dropped, from the findings and from the list alike.
  EXPECT_EQ(host.results.ue.paths.size(), before - 2);
  EXPECT_EQ(host.rows.size(), before - 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"Started deleting unused registry entries.",
                                                "Finished deleting unused registry entries."}));
  EXPECT_EQ(host.states, (std::vector<std::string>{"stop off", "shown UE", "summary 8"}));

  UnusedEntryScan(host, tools);
  EXPECT_TRUE(Ours().empty()) << "emptied values are found no more";
}

TEST_F(UnusedEntriesTest, ValuesThatCannotBeEmptiedKeepTheirRowsAndAreReported) {
  host.settings.Backup = true;
  host.settings.LoggDeleted = true;
  // This is what Ours must still show after the failed delete: every row kept, with the
  // HKEY_CURRENT_USER checks still set.
  const std::vector<std::string> checked{
      "HKEY_CURRENT_USER|" + f + "gone.exe|(Default)|1", "HKEY_CURRENT_USER|" + f + "old.exe|Old|1",
      "HKEY_USERS|" + f + "gone.exe|(Default)|0", "HKEY_USERS|" + f + "old.exe|Old|0"};
  ScannedWithChecks({"HKEY_CURRENT_USER|(Default)", "HKEY_CURRENT_USER|Old"});
  // With the key read-only, neither checked value can be emptied. The report counts both of them,
  // and no backup is written.
  world->MakeReadOnly(kKey);
  UnusedEntryDelete(host, tools);
  EXPECT_EQ(Ours(), checked);
  EXPECT_EQ(host.rows.size(), host.results.ue.paths.size());
  EXPECT_EQ(Read("Old"), RegistryData("\"" + f + "old.exe\""));
  EXPECT_FALSE(world->ReadFile(f + "Backup\\Reg_Backup_1.reg")) << "no backup of a change that cannot be made";
  const std::string report = "2 unused registry entries could not be removed!";
  EXPECT_EQ(host.messages.back(), "Message: " + report);
  EXPECT_EQ(host.log, (std::vector<std::string>{"Started deleting unused registry entries.", report,
                                                "Finished deleting unused registry entries."}));

  ScannedWithChecks({"HKEY_CURRENT_USER|(Default)", "HKEY_CURRENT_USER|Old"});
  // In the second round the key is gone altogether. Its two checked rows are dropped without being
  // reported, and the key is not written back.
  world->registry().DeleteKeyTree(kUser, kKey);
  UnusedEntryDelete(host, tools);
  EXPECT_EQ(Ours(), (std::vector<std::string>{checked[2], checked[3]})) << "values gone since the scan are no findings";
  EXPECT_FALSE(KeyExists(world->registry(), kUser, kKey)) << "nothing made anew";
}

TEST_F(UnusedEntriesTest, DeleteAsksFirstAndOnlyYesGoesOn) {
  host.Show(SectionCode::UE);
  UnusedEntryDelete(host, tools);
  // The list is empty, so not even the question is asked.
  EXPECT_TRUE(host.messages.empty()) << "an empty list does nothing";

  ScannedWithChecks({});
  UnusedEntryDelete(host, tools);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Message: Nothing is selected!"});

  // Any answer other than 1 stops the delete, which leaves all four rows, the value and states
  // untouched.
  for (int answer : {2, 0}) {  // "No", or the question closed
    ScannedWithChecks({"HKEY_CURRENT_USER|Old"});
    host.messageAnswers = {answer};
    UnusedEntryDelete(host, tools);
    EXPECT_EQ(Ours().size(), 4u) << answer;
    EXPECT_EQ(Read("Old"), RegistryData("\"" + f + "old.exe\"")) << answer;
    EXPECT_TRUE(host.states.empty()) << answer;
  }
}

TEST_F(UnusedEntriesTest, ChangeWritesTheEnteredPathIntoTheValue) {
  ScannedWithChecks({});
  const UnusedEntryResults& ue = host.results.ue;
  for (size_t i = 0; i < ue.paths.size(); ++i)
    if (ue.keys[i] == kAt && ue.values[i] == "Old") host.selected = i;
  ASSERT_TRUE(host.selected);
  // InputValue returns the initial text both for nullopt and for the same path, so neither call
  // writes anything, and Old keeps its quotes.
  host.inputAnswers = {std::nullopt, f + "old.exe"};  // cancelled, then unchanged
  UnusedEntryChange(host, tools);
  UnusedEntryChange(host, tools);
  EXPECT_EQ(Read("Old"), RegistryData("\"" + f + "old.exe\""));

  host.inputAnswers = {f + "new.exe"};
  UnusedEntryChange(host, tools);
  // All three dialogs open with the row's path, without the quotes.
  EXPECT_EQ(host.inputs, std::vector<std::string>(3, f + "old.exe"));
  // The entered path is written as given, without quotes.
  EXPECT_EQ(Read("Old"), RegistryData(f + "new.exe"));
  EXPECT_EQ(ue.paths[*host.selected], f + "new.exe") << "the row keeps its place";
  EXPECT_EQ(host.rows[*host.selected].caption, f + "new.exe");
}

TEST_F(UnusedEntriesTest, AValueChangedSinceTheScanIsLeftAlone) {
  host.settings.Backup = true;
  // Both (Default) rows and both Old rows are checked, though each pair is one value in one key.
  ScannedWithChecks({"HKEY_CURRENT_USER|(Default)", "HKEY_CURRENT_USER|Old", "HKEY_USERS|(Default)", "HKEY_USERS|Old"});
  // Old is changed after the scan, so its data no longer matches the findings.
  world->registry().OpenKey(kUser, kKey, false)->WriteString("Old", f + "other.exe");
  UnusedEntryDelete(host, tools);
  EXPECT_EQ(Read(""), RegistryData(std::string()));
  EXPECT_EQ(Read("Old"), RegistryData(f + "other.exe"));
  EXPECT_TRUE(world->ReadFile(f + "Backup\\Reg_Backup_1.reg"));
  // Of the four checked rows only one writes a backup. The second (Default) row finds the value
  // already emptied by the first, and neither Old row matches its scanned data.
  EXPECT_FALSE(world->ReadFile(f + "Backup\\Reg_Backup_2.reg")) << "no backup of the changed value";
  EXPECT_TRUE(Ours().empty()) << "the rows go all the same";
}

}  // namespace
}  // namespace nx::test
