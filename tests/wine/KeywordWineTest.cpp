// The Keyword section's scan on a fixture drive and the real registry: which
// switch finds what, each folder once, and no walk where the switches say so.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cleaners/files/KeywordDeletion.h"
#include "cleaners/files/KeywordSection.h"
#include "core/Texts.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

struct Bed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(LocaleFormats{});
  Win32ProgramRunner runner;
  RegistryEditor editor{runner, WindowsDir()};
  KeywordTools tools{wine->tools, world->registry(), editor};
  ScriptedHost host;
  std::string f = FreshFixture('U');

  Bed() {
    host.settings.ScanDriveLetters = {"U"};
    MakeFolder(f + "Temp");
    MakeFolder(f + "Temp\\sub");
    MakeFile(f + "Temp\\a.txt", "a");
    MakeFile(f + "Temp\\b.txt", "b");
    MakeFile(f + "temp.txt", "nothing to see");
    MakeFile(f + "notes.txt", "line one\r\nline two\r\nthe word TeMp at last");
    MakeFolder(f + "Other");
    MakeFile(f + "Other\\x.txt", "no");
  }

  // Our findings, "kind|value" in the order they were made.
  std::vector<std::string> Ours(const std::string& prefix) const {
    std::vector<std::string> rows;
    const KeywordResults& kw = host.results.kw;
    for (size_t i = 0; i < kw.values.size(); ++i)
      if (kw.values[i].starts_with(prefix)) rows.push_back(kw.types[i] + "|" + kw.values[i]);
    return rows;
  }
  // The findings as the list shows them, those with these values checked.
  void Check(const std::string& value, const std::string& also = "") {
    host.Show(SectionCode::KW);
    for (ResultRow& row : host.rows) row.checked = ColumnText(row, 1) == value || ColumnText(row, 1) == also;
    host.log.clear();
    host.messages.clear();
  }
  std::vector<std::string> Scan(const std::string& switches, const std::string& keyword = "TEMP") {
    host.settings.KWScan = switches;
    host.keyword = keyword;
    KeywordScan(host, tools);
    std::vector<std::string> rows = Ours(f);
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST(KeywordWine, EachSwitchFindsItsOwn) {
  Bed bed;
  const std::string f = bed.f;
  struct Case {
    const char* switches;
    std::vector<std::string> rows;
  } cases[] = {
      {"111000",
       {"File name|" + f + "temp.txt", "Folder name|" + f + "Temp\\", "Text in file|" + f + "notes.txt"}},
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
  EXPECT_GE(bed.host.pumps, 3) << "messages after each line read";
}

TEST(KeywordWine, LogLinesAndTheTextBox) {
  Bed bed;
  bed.host.settings.LoggScans = true;
  bed.Scan("011000");
  const std::string found = bed.host.results.kw.filesAndFolders;
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Scan for key word  (\"TEMP\") started.",
                                                    "Scan for key word  (\"TEMP\") finished.",
                                                    found + " files and folders were found. ",
                                                    "0 registry entries were found. "}));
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

TEST(KeywordWine, RegistrySwitchesWalkFourRoots) {
  Bed bed;
  auto key = bed.world->registry().OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\NxKwKey", true);
  key->WriteString("NxKwValue", "plain");
  key->WriteString("Other", "data with nxkw");
  const std::string at = "HKEY_CURRENT_USER\\Software\\Neatrix\\NxKwKey\\";
  EXPECT_EQ(bed.Scan("000111", "NXKW"), std::vector<std::string>{}) << "no drive walked";
  EXPECT_EQ(bed.Ours(at), (std::vector<std::string>{"Registry key|" + at,
                                                    "Registry value|" + at + " ---> NxKwValue ---> plain",
                                                    "Registry data|" + at + " ---> Other ---> data with nxkw"}));
  EXPECT_EQ(bed.host.status[0], (std::vector<std::string>{"Searching for files. Please wait...",
                                                         "Searching for HKEY_CLASSES_ROOT. Please wait...",
                                                         "Searching for HKEY_CURRENT_USER. Please wait...",
                                                         "Searching for HKEY_LOCAL_MACHINE. Please wait...",
                                                         "Searching for HKEY_CURRENT_CONFIG. Please wait..."}));
}

TEST(KeywordWine, FolderDeleteAfterTheConfirmationList) {
  Bed bed;
  MakeFile(bed.f + "Temp\\sub\\c.txt", "c", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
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
  EXPECT_TRUE(Exists(temp + "a.txt")) << "cancelled";
  EXPECT_EQ(bed.Ours(bed.f), std::vector<std::string>{"Folder name|" + temp});

  bed.Check(temp);
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_FALSE(Exists(temp));
  EXPECT_TRUE(bed.Ours(bed.f).empty());
  EXPECT_EQ(std::count(bed.host.log.begin(), bed.host.log.end(), "Deleted " + temp + "."), 1);
  EXPECT_EQ(std::count(bed.host.log.begin(), bed.host.log.end(), "Deleted " + temp + "sub\\c.txt."), 1);
  EXPECT_EQ(bed.host.log.front(), "Started deleting key word  (\"TEMP\").");
}

// A file another program holds open: its failure line and the folders' each
// get one more attempt and the system's reason; the row goes all the same.
TEST(KeywordWine, FailedRemovalsAreTriedOnceMoreWithTheSystemsReason) {
  Bed bed;
  const std::string temp = bed.f + "Temp\\";
  HANDLE held = CreateFileW(Widen(temp + "a.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  bed.host.settings.LoggDeleted = true;
  bed.Scan("010000");
  bed.Check(temp);
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true};
  KeywordDelete(bed.host, bed.tools);
  CloseHandle(held);

  const std::vector<std::string>& log = bed.host.log;
  const std::vector<std::string> failed{"Failed to delete " + temp + "a.txt.", "Failed to delete " + temp + "."};
  for (const std::string& line : failed) {
    const auto at = std::find(log.begin(), log.end(), line);
    ASSERT_NE(at, log.end()) << line;
    ASSERT_NE(at + 1, log.end());
    EXPECT_FALSE(at[1].empty() || at[1].starts_with("Failed") || at[1].starts_with("Deleted")) << at[1];
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), failed[1]), 2) << "the chosen folder, then once more";
  EXPECT_EQ(std::count(log.begin(), log.end(), "Deleted " + temp + "b.txt."), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Deleted " + temp + "sub\\."), 1);
  EXPECT_TRUE(Exists(temp + "a.txt"));
  EXPECT_TRUE(bed.Ours(bed.f).empty());
}

// The test bed's standing links: V:\keyword\Chosen\link and V:\keyword\ChosenLink
// both lead to V:\keyword\Keep.
TEST(KeywordWine, FolderDeleteNeverFollowsALink) {
  const std::string top = "V:\\keyword\\";
  if (!Carries(top + "Chosen\\link", FILE_ATTRIBUTE_REPARSE_POINT) ||
      !Carries(top + "ChosenLink", FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "no folder links to test with";
  Bed bed;
  const std::string folder = Text(Str::KindFolderName);
  bed.host.results.kw = {.types = {folder, folder},
                         .values = {top + "Chosen\\", top + "ChosenLink\\"},
                         .checks = {"1", "1"},
                         .filesAndFolders = "2"};
  bed.host.Show(SectionCode::KW);
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true, true};
  bed.host.settings.Backup = true;
  bed.host.settings.LoggDeleted = true;
  KeywordDelete(bed.host, bed.tools);

  ASSERT_EQ(bed.host.confirmations.size(), 2u);
  EXPECT_EQ(bed.host.confirmations[0], (std::vector<std::string>{top + "ChosenLink\\", top + "ChosenLink\\"}))
      << "a chosen link is listed alone, never entered";
  const std::vector<std::string>& chosen = bed.host.confirmations[1];
  EXPECT_NE(std::find(chosen.begin(), chosen.end(), top + "Chosen\\link\\"), chosen.end());
  EXPECT_EQ(std::find(chosen.begin(), chosen.end(), top + "Chosen\\link\\kept.txt"), chosen.end());
  // Wine's RemoveDirectory refuses a link to a folder that is not empty, so
  // the links and the folder holding one stay here; Windows removes them.
  EXPECT_FALSE(Exists(top + "Chosen\\one.txt"));
  EXPECT_TRUE(Exists(top + "Keep\\kept.txt")) << "what the links point to stays";
  EXPECT_TRUE(bed.host.results.kw.values.empty());
  EXPECT_EQ(bed.host.results.kw.filesAndFolders, "0");
  EXPECT_EQ(std::count(bed.host.log.begin(), bed.host.log.end(), "Moved " + top + "Chosen\\one.txt to recycle bin."), 1);
}

TEST(KeywordWine, KeyDeleteWithABackupTheEditorImports) {
  Bed bed;
  Registry& registry = bed.world->registry();
  const std::string keyPath = "\\Software\\Neatrix\\NxKwKey\\";
  registry.OpenKey(RootKey::CurrentUser, keyPath + "Below", true)->WriteString("Inner", "1");
  registry.OpenKey(RootKey::CurrentUser, keyPath, true)->WriteString("NxKwValue", "plain");
  bed.Scan("000110", "NXKW");
  const std::string at = "HKEY_CURRENT_USER" + keyPath;

  // "No" still settles: the key stays unchecked, the value row goes.
  bed.Check(at, at + " ---> NxKwValue ---> plain");
  bed.host.messageAnswers = {2};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_EQ(bed.Ours(at), std::vector<std::string>{"Registry key|" + at});
  EXPECT_EQ(bed.host.results.kw.checks, std::vector<std::string>(bed.host.results.kw.checks.size(), "0"));
  EXPECT_TRUE(ValueExists(registry, RootKey::CurrentUser, keyPath, "NxKwValue"));

  bed.Check(at);
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  bed.host.settings.LoggDeleted = true;
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_EQ(bed.host.confirmations.back(),
            (std::vector<std::string>{at, at + " ---> NxKwValue ---> plain", at + " ---> ", at + "Below\\ ---> Inner ---> 1",
                                      at + "Below\\ ---> "}));
  EXPECT_FALSE(KeyExists(registry, RootKey::CurrentUser, keyPath));
  EXPECT_TRUE(bed.Ours(at).empty());
  const std::string backup = bed.world->folder() + "Reg_Backup_1.reg";
  ASSERT_TRUE(bed.world->ReadFile(backup));
  ASSERT_TRUE(bed.runner.RunAndWait(WindowsDir() + "\\regedit.exe", "/s \"" + backup + "\""));
  EXPECT_EQ(ReadValue(registry, RootKey::CurrentUser, keyPath + "Below", "Inner"), RegistryData("1"));
}

}  // namespace
}  // namespace nx::test
