// The Keyword section under Wine where the platform itself is the point: the
// four real registry roots, a file another program holds open, folder links,
// and a key backup the registry editor imports again. The rules on fakes and
// the real thing alike are in tests/shared/KeywordTest.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/files/KeywordDeletion.h"
#include "core/Texts.h"
#include "services/RegistryFunctions.h"
#include "tests/support/KeywordBed.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"
#include "win32/Win32ProgramRunner.h"

namespace nx::test {
namespace {

// Key backups run the real registry editor.
struct Bed : Win32ProgramRunner, KeywordBed {
  Bed() : KeywordBed(*this, WindowsDir()) {}
};

TEST(KeywordWine, RegistrySwitchesWalkFourRoots) {
  Bed bed;
  auto key = bed.world->registry().OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\NxKwKey", true);
  key->WriteString("NxKwValue", "plain");
  key->WriteString("Other", "data with nxkw");
  const std::string at = "HKEY_CURRENT_USER\\Software\\Neatrix\\NxKwKey\\";
  EXPECT_EQ(bed.Scan("000111", "NXKW"), std::vector<std::string>{}) << "no drive walked";
  EXPECT_EQ(bed.Ours(at),
            (std::vector<std::string>{"Registry key|" + at, "Registry value|" + at + " ---> NxKwValue ---> plain",
                                      "Registry data|" + at + " ---> Other ---> data with nxkw"}));
  EXPECT_EQ(bed.host.status[0],
            (std::vector<std::string>{
                "Searching for files. Please wait...", "Searching for HKEY_CLASSES_ROOT. Please wait...",
                "Searching for HKEY_CURRENT_USER. Please wait...", "Searching for HKEY_LOCAL_MACHINE. Please wait...",
                "Searching for HKEY_CURRENT_CONFIG. Please wait..."}));
}

// A file another program holds open: its failure line and the folders' each
// get one more attempt and the system's reason; the row stays with the folder.
TEST(KeywordWine, FailedRemovalsAreTriedOnceMoreWithTheSystemsReason) {
  Bed bed;
  const std::string temp = bed.f + "Temp\\";
  HANDLE held =
      CreateFileW(Widen(temp + "a.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  bed.DeleteFolderRow(temp);
  CloseHandle(held);
  for (const std::string& line : {"Failed to delete " + temp + "a.txt.", "Failed to delete " + temp + "."})
    bed.ExpectReasonAfter(line);
  const std::vector<std::string>& log = bed.host.log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "Failed to delete " + temp + "."), 2)
      << "the chosen folder, then once more";
  EXPECT_EQ(std::count(log.begin(), log.end(), "Deleted " + temp + "b.txt."), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Deleted " + temp + "sub\\."), 1);
  EXPECT_TRUE(Exists(temp + "a.txt"));
  EXPECT_EQ(bed.Ours(bed.f), std::vector<std::string>{"Folder name|" + temp});
}

// The test bed's standing links: V:\keyword\Chosen\link and V:\keyword\ChosenLink
// both lead to V:\keyword\Keep.
TEST(KeywordWine, FolderDeleteNeverFollowsALink) {
  const std::string top = "V:\\keyword\\";
  if (!Carries(top + "Chosen\\link", FILE_ATTRIBUTE_REPARSE_POINT) ||
      !Carries(top + "ChosenLink", FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "no folder links to test with";
  // The links come with the test bed; the file the delete takes is made anew.
  MakeFile(top + "Chosen\\one.txt", "one\n");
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
  // A row stays exactly while its folder does.
  std::vector<std::string> stayed;
  for (const std::string& chosen : {top + "Chosen\\", top + "ChosenLink\\"})
    if (Exists(chosen.substr(0, chosen.size() - 1))) stayed.push_back(chosen);
  EXPECT_EQ(bed.host.results.kw.values, stayed);
  EXPECT_EQ(bed.host.results.kw.filesAndFolders, std::to_string(stayed.size()));
  EXPECT_EQ(std::count(bed.host.log.begin(), bed.host.log.end(), "Moved " + top + "Chosen\\one.txt to recycle bin."),
            1);
}

TEST(KeywordWine, KeyDeleteWithABackupTheEditorImports) {
  Bed bed;
  Registry& registry = bed.world->registry();
  const std::string keyPath = "\\Software\\Neatrix\\NxKwKey\\";
  registry.OpenKey(RootKey::CurrentUser, keyPath + "Below", true)->WriteString("Inner", "1");
  registry.OpenKey(RootKey::CurrentUser, keyPath, true)->WriteString("NxKwValue", "plain");
  bed.Scan("000110", "NXKW");
  const std::string at = "HKEY_CURRENT_USER" + keyPath;

  // "No" still settles: what is there stays, unchecked.
  bed.Check(at, at + " ---> NxKwValue ---> plain");
  bed.host.messageAnswers = {2};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_EQ(bed.Ours(at),
            (std::vector<std::string>{"Registry key|" + at, "Registry value|" + at + " ---> NxKwValue ---> plain"}));
  EXPECT_EQ(bed.host.results.kw.checks, std::vector<std::string>(bed.host.results.kw.checks.size(), "0"));
  EXPECT_TRUE(ValueExists(registry, RootKey::CurrentUser, keyPath, "NxKwValue"));

  bed.Check(at);
  bed.CheckAsUser(at);
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  bed.host.settings.LoggDeleted = true;
  bed.host.messageAnswers = {1};
  bed.host.confirmAnswers = {true};
  KeywordDelete(bed.host, bed.tools);
  EXPECT_EQ(bed.host.confirmations.back(),
            (std::vector<std::string>{at, at + " ---> NxKwValue ---> plain", at + " ---> ",
                                      at + "Below\\ ---> Inner ---> 1", at + "Below\\ ---> "}));
  EXPECT_FALSE(KeyExists(registry, RootKey::CurrentUser, keyPath));
  EXPECT_TRUE(bed.Ours(at).empty());
  const std::string backup = bed.world->folder() + "Reg_Backup_1.reg";
  ASSERT_TRUE(bed.world->ReadFile(backup));
  ASSERT_TRUE(bed.RunAndWait(WindowsDir() + "\\regedit.exe", "/s \"" + backup + "\""));
  EXPECT_EQ(ReadValue(registry, RootKey::CurrentUser, keyPath + "Below", "Inner"), RegistryData("1"));
}

}  // namespace
}  // namespace nx::test
