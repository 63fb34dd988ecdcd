// The Keyword section on a fixture drive and the registry: which switch
// finds what, each folder once, no walk where the switches say so, nothing
// deleted before every confirmation list is answered, never a drive root,
// and the registry rows settled after every Delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "cleaners/files/KeywordDeletion.h"
#include "core/Texts.h"
#include "services/RegistryFunctions.h"
#include "tests/support/KeywordBed.h"
#include "tests/support/RecordingRunner.h"
#include "tests/support/TextEncodings.h"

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
                              "Scan for key word (\"TEMP\") started.", "Scan for key word (\"TEMP\") finished.",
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
  EXPECT_EQ(bed.host.log.front(), "Started deleting key word (\"TEMP\").");
}

// Every confirmation is answered before anything goes, and a folder the
// user kept keeps all its files, also those that are rows of their own and
// those of a folder inside it that was agreed to. The inner folder is
// asked first (its row comes later); each list still holds every file.
TEST(KeywordTest, NothingGoesBeforeEveryConfirmationIsAnswered) {
  struct Case {
    std::deque<bool> inner_then_outer;
    std::vector<std::string> stay, gone, rows;
  } cases[] = {
      {{false, false},
       {"Temp\\a.txt", "Temp\\temp1.txt", "Temp\\TempInner\\temp2.txt"},
       {"temp.txt"},
       {"File name|Temp\\TempInner\\temp2.txt", "File name|Temp\\temp1.txt", "Folder name|Temp\\",
        "Folder name|Temp\\TempInner\\"}},
      {{true, false},
       {"Temp\\a.txt", "Temp\\temp1.txt", "Temp\\TempInner\\temp2.txt"},
       {"temp.txt"},
       {"File name|Temp\\TempInner\\temp2.txt", "File name|Temp\\temp1.txt", "Folder name|Temp\\",
        "Folder name|Temp\\TempInner\\"}},
      {{false, true},
       {"Temp\\TempInner\\temp2.txt", "Temp"},
       {"temp.txt", "Temp\\a.txt", "Temp\\temp1.txt", "Temp\\sub"},
       // The outer folder could not go, so its row stays too.
       {"File name|Temp\\TempInner\\temp2.txt", "Folder name|Temp\\", "Folder name|Temp\\TempInner\\"}},
      {{true, true}, {}, {"temp.txt", "Temp"}, {}},
  };
  for (const Case& c : cases) {
    Bed bed;
    const std::string f = bed.f, temp = f + "Temp\\";
    bed.Folder("Temp\\TempInner");
    bed.world->WriteFile(temp + "temp1.txt", "1");
    bed.world->WriteFile(temp + "TempInner\\temp2.txt", "2");
    bed.Scan("110000");
    bed.Check(f + "temp.txt");
    bed.CheckAsUser(temp);
    bed.host.messageAnswers = {1};
    bed.host.confirmAnswers = c.inner_then_outer;
    KeywordDelete(bed.host, bed.tools);

    const std::string label = ::testing::PrintToString(c.inner_then_outer);
    ASSERT_EQ(bed.host.confirmations.size(), 2u) << label;
    EXPECT_EQ(bed.host.confirmations[0][0], temp + "TempInner\\") << label;
    const std::vector<std::string>& outer = bed.host.confirmations[1];
    for (const char* listed : {"Temp\\temp1.txt", "Temp\\TempInner\\temp2.txt"})
      EXPECT_EQ(std::count(outer.begin(), outer.end(), f + listed), 1) << label << " still there: " << listed;
    for (const std::string& path : c.stay) EXPECT_TRUE(bed.Exists(f + path)) << label << " keeps " << path;
    for (const std::string& path : c.gone) EXPECT_FALSE(bed.Exists(f + path)) << label << " removes " << path;
    std::vector<std::string> rows = bed.Ours(f);
    for (std::string& row : rows) row.erase(row.find('|') + 1, f.size());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.rows) << label;
    EXPECT_EQ(bed.host.results.kw.filesAndFolders, std::to_string(bed.host.results.kw.values.size())) << label;
  }
}

// A drive root is never a finding, whatever the keyword, even where its
// name holds the word.
TEST(KeywordTest, NoKeywordFindsADriveRoot) {
  Bed bed;
  const std::string root = bed.f.substr(0, 3), letter = bed.f.substr(0, 1);
  for (const std::string& keyword : {letter + ":", root, std::string("\\"), letter}) {
    bed.Scan("110000", keyword);
    const TextList& values = bed.host.results.kw.values;
    EXPECT_EQ(std::find(values.begin(), values.end(), root), values.end()) << keyword;
  }
}

// A root row that arrives all the same is refused with a message, however
// it is spelt and whatever the answers: no list of the drive, nothing on it
// goes, neither the rows locked under it; they all stay.
TEST(KeywordTest, ADriveRootRowIsRefused) {
  Bed bed;
  const std::string f = bed.f, root = f.substr(0, 3);
  for (const std::string& forged : {root, root.substr(0, 2), f.substr(0, 2) + "/", "\\\\?\\" + root, f + "..\\"}) {
    const std::string folder = Text(Str::KindFolderName), file = Text(Str::KindFileName);
    bed.host.results.kw = {.types = {folder, file, file},
                           .values = {forged, f + "temp.txt", f + "Temp\\a.txt"},
                           .checks = {"0", "0", "0"},
                           .filesAndFolders = "3"};
    bed.Check(forged);
    bed.CheckAsUser(forged);
    bed.host.settings.LoggDeleted = true;
    bed.host.messageAnswers = {1};
    bed.host.confirmAnswers = {true, true};
    bed.host.confirmations.clear();
    KeywordDelete(bed.host, bed.tools);
    const std::string refusal = forged +
                                " is the root of a drive. Neatrix! never deletes a whole drive, so it was left "
                                "as it is.";
    ASSERT_EQ(bed.host.messages.size(), 2u) << forged;
    EXPECT_EQ(bed.host.messages[1], "Message: " + refusal);
    EXPECT_NE(std::find(bed.host.log.begin(), bed.host.log.end(), refusal), bed.host.log.end()) << forged;
    EXPECT_TRUE(bed.host.confirmations.empty()) << forged;
    for (const char* path : {"temp.txt", "Temp\\a.txt", "Other\\x.txt", "notes.txt"})
      EXPECT_TRUE(bed.Exists(f + path)) << forged << " keeps " << path;
    EXPECT_EQ(bed.host.results.kw.values.size(), 3u) << forged;
    EXPECT_EQ(bed.host.results.kw.filesAndFolders, "3") << forged;
  }
}

// A system file stays out of the list, so its folder and the chosen one do
// not go: each failure line is followed by one more attempt and the system's
// reason, and the row stays with the folder.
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
  EXPECT_EQ(bed.Ours(bed.f), std::vector<std::string>{"Folder name|" + temp});
}

// The deletion guard keeps a protected folder (here the backup folder) with
// all it holds: no list is asked for, the rows stay, the message says why.
TEST(KeywordTest, AProtectedFolderRowStaysWithWhatItHolds) {
  Bed bed;
  const std::string temp = bed.f + "Temp\\";
  bed.host.settings.BackupDir = temp;
  bed.DeleteFolderRow(temp);
  EXPECT_TRUE(bed.host.confirmations.empty());
  EXPECT_TRUE(bed.Exists(temp + "a.txt"));
  EXPECT_EQ(bed.Ours(bed.f), std::vector<std::string>{"Folder name|" + temp});
  ASSERT_FALSE(bed.host.messages.empty());
  EXPECT_NE(bed.host.messages.back().find(temp + ": " + Text(Str::GuardProtectedFolder)), std::string::npos)
      << bed.host.messages.back();
}

// "No" to the question still settles the checked registry rows: what is
// still there keeps its row, unchecked.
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
  EXPECT_EQ(bed.Ours(at),
            (std::vector<std::string>{"Registry key|" + at, "Registry value|" + at + " ---> NxKwValue ---> plain"}));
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

// A value of a type whose data a hit does not show goes with a backup that
// brings back its type; one that cannot go keeps its row, and the user is told.
TEST(KeywordTest, AValueOfAnyTypeGoesWithItsTypeOrKeepsItsRow) {
  Bed bed;
  Registry& registry = bed.world->registry();
  const std::string keyPath = "\\Software\\Neatrix\\NxKwTypes\\";
  const std::string lockedPath = "\\Software\\Neatrix\\NxKwLocked\\";
  bed.world->WriteExpandable(keyPath, "NxKwExpand", "%SystemRoot%\\x");
  bed.world->WriteStored(keyPath, "NxKwBytes", {.type = kRegBinary, .bytes = {1, 2}});
  bed.world->WriteExpandable(lockedPath, "NxKwKept", "%TEMP%");
  bed.world->MakeReadOnly(lockedPath);
  bed.Scan("000010", "NXKW");
  const std::string at = "HKEY_CURRENT_USER" + keyPath;
  const std::string expand = at + " ---> NxKwExpand ---> --------";
  const std::string bytes = at + " ---> NxKwBytes ---> --------";
  const std::string kept = "HKEY_CURRENT_USER" + lockedPath + " ---> NxKwKept ---> --------";
  ASSERT_EQ(bed.Ours("HKEY_CURRENT_USER\\Software\\Neatrix\\NxKw").size(), 3u);

  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  bed.Check(expand, bytes);
  for (ResultRow& row : bed.host.rows) row.checked = row.checked || ColumnText(row, 1) == kept;
  bed.host.messageAnswers = {1};
  KeywordDelete(bed.host, bed.tools);

  EXPECT_FALSE(ValueExists(registry, RootKey::CurrentUser, keyPath, "NxKwExpand"));
  EXPECT_FALSE(ValueExists(registry, RootKey::CurrentUser, keyPath, "NxKwBytes"));
  std::vector<std::string> backups{bed.world->ReadFile(bed.world->folder() + "Reg_Backup_1.reg").value_or(""),
                                   bed.world->ReadFile(bed.world->folder() + "Reg_Backup_2.reg").value_or("")};
  std::sort(backups.begin(), backups.end());
  const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Neatrix\\NxKwTypes]\r\n";
  EXPECT_EQ(backups, (std::vector<std::string>{
                         head + "\"NxKwBytes\"=hex:01,02\r\n\r\n",
                         head + "\"NxKwExpand\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,78,00\r\n\r\n"}));
  EXPECT_EQ(bed.Ours("HKEY_CURRENT_USER\\Software\\Neatrix\\NxKw"), std::vector<std::string>{"Registry value|" + kept});
  EXPECT_TRUE(ValueExists(registry, RootKey::CurrentUser, lockedPath, "NxKwKept"));
  ASSERT_FALSE(bed.host.messages.empty());
  EXPECT_NE(bed.host.messages.back().find(kept + ": " + Text(Str::RegistryNotChanged)), std::string::npos)
      << bed.host.messages.back();
}

// The registry editor would read a quote in a key's name as the end of the
// name and export another key: such a key has no backup, so it stays.
TEST(KeywordTest, AKeyWhoseNameTheEditorCannotTakeStays) {
  Bed bed;
  const std::string keyPath = "\\Software\\Neatrix\\NxKw \"quoted\" name\\";
  ASSERT_TRUE(bed.world->registry().OpenKey(RootKey::CurrentUser, keyPath, true));
  bed.Scan("000100", "NXKW");
  const std::string at = "HKEY_CURRENT_USER" + keyPath;
  ASSERT_EQ(bed.Ours(at), std::vector<std::string>{"Registry key|" + at});
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  bed.Check(at);
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_TRUE(bed.runs.empty()) << "the editor never ran";
  EXPECT_TRUE(KeyExists(bed.world->registry(), RootKey::CurrentUser, keyPath));
  EXPECT_EQ(bed.Ours(at), std::vector<std::string>{"Registry key|" + at});
  EXPECT_NE(bed.host.messages.back().find(at + ": " + Text(Str::RegistryNotChanged)), std::string::npos);
  bed.world->registry().DeleteKeyTree(RootKey::CurrentUser, keyPath);
}

}  // namespace
}  // namespace nx::test

namespace nx::test {
namespace {

// Letters beyond A-Z match without regard to case in names, registry texts
// and the text of files in every encoding.
TEST(KeywordTest, LettersBeyondAToZ) {
  Bed bed;
  const std::string f = bed.f;
  bed.Folder("Årsbok");
  bed.world->WriteFile(f + "Årsbok\\café.txt", "inget");
  bed.world->WriteFile(f + "smörgås.txt", "inget");
  std::vector<std::string> texts;
  for (const char* encoding : kTextEncodings) {
    texts.push_back("Text in file|" + f + encoding + ".txt");
    bed.world->WriteFile(f + encoding + ".txt", Encoded(bed.world->codec(), encoding,
                                                        u"Rad ett\r\nSista raden: VÄLJ ÖL PÅ ÜBERMORGEN\r\n"));
  }
  const std::string keyPath = "\\Software\\Neatrix\\NxKwÅrsbok\\", at = "HKEY_CURRENT_USER" + keyPath;
  std::unique_ptr<RegistryKey> key = bed.world->registry().OpenKey(RootKey::CurrentUser, keyPath, true);
  ASSERT_TRUE(key);
  key->WriteString("Välj", "Müllerstraße 5");
  key->WriteString("Ort", "Café Über");
  const std::string chosen = at + " ---> Välj ---> Müllerstraße 5", place = at + " ---> Ort ---> Café Über";
  auto with = [](std::vector<std::string> rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  struct Case {
    const char* keyword;
    std::vector<std::string> rows;
  } cases[] = {
      {"årsbok", with({"Folder name|" + f + "Årsbok\\", "Registry key|" + at}, {})},
      {"SMÖRGÅS", {"File name|" + f + "smörgås.txt"}},
      {"välj", with(texts, {"Registry value|" + chosen})},
      {"übermorgen", with(texts, {})},
      {"müllerSTRAßE", {"Registry data|" + chosen}},
      {"CAFÉ", with({"File name|" + f + "Årsbok\\café.txt", "Registry data|" + place}, {})},
      {"ÖLPÅ", {}},
  };
  for (const Case& c : cases) {
    bed.Scan("111111", c.keyword);
    std::vector<std::string> rows = with(bed.Ours(f), bed.Ours(at));
    EXPECT_EQ(rows, c.rows) << c.keyword;
  }
  bed.world->registry().DeleteKeyTree(RootKey::CurrentUser, keyPath);
}

}  // namespace
}  // namespace nx::test
