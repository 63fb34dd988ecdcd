// The Keyword section on a fixture drive and the registry: which switch
// finds what, each folder once, no walk where the switches say so, a folder
// deleted only after its confirmation list, and the registry rows settled
// after every Delete.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/files/KeywordDeletion.h"
#include "services/RegistryFunctions.h"
#include "tests/support/KeywordBed.h"
#include "tests/support/RecordingRunner.h"

namespace nx::test {
namespace {

// Key backups are recorded, never run.
struct Bed : RecordingRunner, KeywordBed {
  Bed() : KeywordBed(*this, "C:\\Windows") {}
};

TEST(KeywordTest, EachSwitchFindsItsOwn) {
  Bed bed;
  const std::string f = bed.f;
  struct Case {
    const char* switches;
    std::vector<std::string> rows;
  } cases[] = {
      {"111000", {"File name|" + f + "temp.txt", "Folder name|" + f + "Temp\\", "Text in file|" + f + "notes.txt"}},
      {"100000", {"File name|" + f + "temp.txt"}},
      {"010000", {"Folder name|" + f + "Temp\\"}},
      {"001000", {"Text in file|" + f + "notes.txt"}},
      {"000000", {}},
      {"1", {"File name|" + f + "temp.txt"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bed.Scan(c.switches), c.rows) << c.switches;
    EXPECT_EQ(bed.host.results.kw.values.size(), bed.host.results.kw.types.size());
  }

  bed.host.status[0].clear();
  bed.host.status[1].clear();
  bed.host.pumps = 0;
  bed.Scan("000000");
  EXPECT_TRUE(bed.host.status[1].empty()) << "no drive walked";
  EXPECT_EQ(bed.host.status[0], std::vector<std::string>{"Searching for files. Please wait..."}) << "nor the registry";

  bed.host.status[0].clear();
  bed.Scan("001000");
  EXPECT_EQ(bed.host.status[0].back(), "Analyzing files. (100%)");
  EXPECT_GE(bed.host.pumps, 3) << "messages while files are read";
}

TEST(KeywordTest, LogLinesAndTheTextBox) {
  Bed bed;
  bed.host.settings.LoggScans = true;
  bed.Scan("011000");
  const std::string found = bed.host.results.kw.filesAndFolders;
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{
                              "Scan for key word  (\"TEMP\") started.", "Scan for key word  (\"TEMP\") finished.",
                              found + " files and folders were found. ", "0 registry entries were found. "}));
  EXPECT_EQ(bed.host.states, (std::vector<std::string>{"keyword off", "shown KW", "keyword on"}));
  EXPECT_FALSE(bed.host.stop);

  bed.host.states.clear();
  bed.host.log.clear();
  bed.host.results.kw.values = {"kept"};
  bed.Scan("111111", "");
  EXPECT_EQ(bed.host.messages, std::vector<std::string>{"Message: You must enter a key word to search for."});
  EXPECT_EQ(bed.host.states, std::vector<std::string>{"keyword focus"});
  EXPECT_TRUE(bed.host.log.empty());
  EXPECT_EQ(bed.host.results.kw.values, std::vector<std::string>{"kept"});
}

TEST(KeywordTest, FolderDeleteAfterTheConfirmationList) {
  Bed bed;
  bed.world->WriteFile(bed.f + "Temp\\sub\\c.txt", "c");
  ASSERT_TRUE(bed.world->removal().SetAttributes(bed.f + "Temp\\sub\\c.txt", kAttrReadOnly | kAttrHidden));
  bed.host.settings.LoggDeleted = true;
  bed.Scan("010000");
  const std::string temp = bed.f + "Temp\\";
  bed.Check(temp);
  bed.host.messageAnswers = {1};
  KeywordDelete(bed.host, bed.tools);
  ASSERT_EQ(bed.host.confirmations.size(), 1u);
  const std::vector<std::string>& listed = bed.host.confirmations[0];
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0], temp);
  const auto at = [&](const std::string& item) { return std::find(listed.begin() + 1, listed.end(), item); };
  EXPECT_LT(at(temp), at(temp + "sub\\")) << "the folder itself among them, before its subfolders";
  EXPECT_NE(at(temp + "sub\\c.txt"), listed.end());
  EXPECT_EQ(std::count(listed.begin() + 1, listed.end(), temp), 1);
  EXPECT_EQ(bed.host.messages,
            std::vector<std::string>{"Delete?: Are you sure you want to delete the selected files, folders and "
                                     "registry entries?\r\nIf Neatrix! needs to delete additional files, subfolders, "
                                     "registry keys, etc. you will need to confirm."});
  EXPECT_TRUE(bed.Exists(temp + "a.txt")) << "cancelled";
  EXPECT_EQ(bed.Ours(bed.f), std::vector<std::string>{"Folder name|" + temp});

  bed.Check(temp);
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_FALSE(bed.Exists(temp));
  EXPECT_TRUE(bed.Ours(bed.f).empty());
  EXPECT_EQ(std::count(bed.host.log.begin(), bed.host.log.end(), "Deleted " + temp + "."), 1);
  EXPECT_EQ(std::count(bed.host.log.begin(), bed.host.log.end(), "Deleted " + temp + "sub\\c.txt."), 1);
  EXPECT_EQ(bed.host.log.front(), "Started deleting key word  (\"TEMP\").");
}

// A system file stays out of the list, so its folder and the chosen one do
// not go: each failure line is followed by one more attempt and the system's
// reason, and the row goes all the same.
TEST(KeywordTest, AFolderThatWillNotGoIsTriedOnceMore) {
  Bed bed;
  const std::string temp = bed.f + "Temp\\";
  bed.world->WriteFile(temp + "sub\\system.dat", "s");
  ASSERT_TRUE(bed.world->removal().SetAttributes(temp + "sub\\system.dat", kAttrSystem));
  bed.DeleteFolderRow(temp);
  for (const std::string& folder : {temp + "sub\\", temp}) bed.ExpectReasonAfter("Failed to delete " + folder + ".");
  const std::vector<std::string>& log = bed.host.log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "Failed to delete " + temp + "."), 2) << "the chosen folder once more";
  EXPECT_EQ(std::count(log.begin(), log.end(), "Deleted " + temp + "a.txt."), 1);
  EXPECT_TRUE(bed.Exists(temp + "sub\\system.dat"));
  EXPECT_TRUE(bed.Ours(bed.f).empty());
}

// "No" to the question still settles the checked registry rows: a key that
// is there stays, unchecked; value and data rows leave the list.
TEST(KeywordTest, NoStillSettlesTheRegistryRows) {
  Bed bed;
  Registry& registry = bed.world->registry();
  const std::string keyPath = "\\Software\\Neatrix\\NxKwKey\\";
  registry.OpenKey(RootKey::CurrentUser, keyPath, true)->WriteString("NxKwValue", "plain");
  registry.OpenKey(RootKey::CurrentUser, keyPath, true)->WriteInteger("Count", 1234);
  bed.Scan("000111", "NXKW");
  const std::string at = "HKEY_CURRENT_USER" + keyPath;
  EXPECT_EQ(bed.Ours(at),
            (std::vector<std::string>{"Registry key|" + at, "Registry value|" + at + " ---> NxKwValue ---> plain"}));

  bed.Check(at, at + " ---> NxKwValue ---> plain");
  bed.host.messageAnswers = {2};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_EQ(bed.Ours(at), std::vector<std::string>{"Registry key|" + at});
  EXPECT_EQ(bed.host.results.kw.checks, std::vector<std::string>(bed.host.results.kw.checks.size(), "0"));
  EXPECT_EQ(bed.host.results.kw.registryEntries, std::to_string(bed.host.results.kw.values.size()));
  EXPECT_TRUE(ValueExists(registry, RootKey::CurrentUser, keyPath, "NxKwValue"));
  EXPECT_TRUE(bed.host.confirmations.empty());
}

// A number's data is cleared to 0, after a backup that keeps it a number.
TEST(KeywordTest, DataOfANumberIsClearedAfterItsBackup) {
  Bed bed;
  Registry& registry = bed.world->registry();
  const std::string keyPath = "\\Software\\Neatrix\\NxKwKey\\";
  registry.OpenKey(RootKey::CurrentUser, keyPath, true)->WriteInteger("Count", 987654);
  bed.Scan("000001", "987654");
  const std::string row = "HKEY_CURRENT_USER" + keyPath + " ---> Count ---> 987654";
  ASSERT_EQ(bed.Ours("HKEY_CURRENT_USER" + keyPath), std::vector<std::string>{"Registry data|" + row});
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  bed.host.settings.LoggDeleted = true;
  bed.Check(row);
  bed.host.messageAnswers = {1};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_EQ(ReadValue(registry, RootKey::CurrentUser, keyPath, "Count"), RegistryData(0));
  EXPECT_EQ(bed.world->ReadFile(bed.world->folder() + "Reg_Backup_1.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Neatrix\\NxKwKey]\r\n\"Count\"=dword:000f1206\r\n\r\n");
  EXPECT_NE(std::find(bed.host.log.begin(), bed.host.log.end(), "Deleted " + row + "."), bed.host.log.end());
  EXPECT_TRUE(bed.Ours("HKEY_CURRENT_USER" + keyPath).empty());
}

}  // namespace
}  // namespace nx::test
