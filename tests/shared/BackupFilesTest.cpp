// The program's backup files among whatever else lies in the backup folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/BackupFiles.h"
#include "services/RegistryBackup.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// The registry editor's key export: UTF-16 after its byte-order mark.
std::string EditorExport(std::string_view text) {
  // Each character becomes itself followed by a zero byte. That is UTF-16 only for ASCII text,
  // which is all these tests use.
  std::string bytes = "\xFF\xFE";
  for (char c : text) bytes.append({c, '\0'});
  return bytes;
}

// Two name forms count. The first is "Reg_Backup_", digits only (any case, leading zeros allowed),
// then ".reg". The second is a key path with "-" for each backslash, optionally after a root, then
// the value name in parentheses and an optional "_" with digits; parentheses inside the value name
// are allowed.
TEST(BackupFiles, NamesTheProgramGivesItsBackups) {
  for (const char* ours : {"Reg_Backup_1.reg", "REG_BACKUP_12.REG", "reg_backup_007.reg",
                           "-Software-Microsoft-Windows-Currentversion-Run(App).reg",
                           "-Software-Neatrix-Settings-A1(Tool (old)).REG", "-(x).reg",
                           "HKEY_LOCAL_MACHINE-Software-Microsoft-Windows-Currentversion-Run(App).reg",
                           "HKEY_CURRENT_USER-Software-Run(App)_2.reg", "hkey_users-S-1-5-Run(a_1)_12.reg"})
    EXPECT_TRUE(IsBackupFileName(ours)) << ours;
  // Rejected: no digits, letters or a sign among the digits, anything before or after the name, a
  // path that starts with neither "-" nor a root, unbalanced parentheses, text after ")", a root
  // with no path, "_" without digits, and the empty name.
  for (const char* theirs : {"Reg_Backup_.reg", "Reg_Backup_1a.reg", "Reg_Backup_1.reg.txt", "Reg_Backup_-1.reg",
                             "My_Reg_Backup_1.reg", "settings.reg", "Software-Run(App).reg", "-Run(App.reg",
                             "-Run(App)x.reg", "-RunApp).reg", "Reg_Backup_1.txt", "HKEY_CURRENT_USER(App).reg",
                             "HKEY_X-Run(App)_.reg", "-Run(App)_2x.reg", ""})
    EXPECT_FALSE(IsBackupFileName(theirs)) << theirs;
}

// The header must be "REGEDIT4" with CRLF at the very start (case and a leading space matter), or
// the version 5.00 line in UTF-16 after the mark. The same line in plain bytes, version 4.00 in
// UTF-16, a bare mark and empty text all fail.
TEST(BackupFiles, HeadersOfTheProgramsBackups) {
  EXPECT_TRUE(HasBackupHeader("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"));
  EXPECT_TRUE(HasBackupHeader(EditorExport("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\x]")));
  for (std::string other :
       {std::string("REGEDIT4"), std::string("regedit4\r\n"), std::string(" REGEDIT4\r\n"),
        std::string("Windows Registry Editor Version 5.00\r\n"), EditorExport("Windows Registry Editor Version 4.00"),
        std::string("\xFF\xFE"), std::string()})
    EXPECT_FALSE(HasBackupHeader(other)) << other;
}

// Name and content must both be the program's: a user's own .reg file, or a
// document that happens to carry a backup's name, stays.
TEST(BackupFiles, OnlyTheProgramsOwnBackupsAreFound) {
  // NextBackupFileName picks the next unused numbered name, so this file becomes Reg_Backup_1 and
  // the next call, made once it exists, gives Reg_Backup_2.
  auto world = MakeTestWorld();
  const std::string folder = world->folder();
  ASSERT_TRUE(ExportValueBackup(world->files(), world->codec(), NextBackupFileName(world->files(), folder),
                                "HKEY_CURRENT_USER", "\\Software\\X\\", "Path", "C:\\a.exe"));
  world->WriteFile(NextBackupFileName(world->files(), folder),
                   EditorExport("Windows Registry Editor Version 5.00\r\n"));
  // The autostart name turns the key path into dashes after the root and puts the value name in
  // parentheses, as the expected list below shows.
  const std::string autostart =
      AutostartBackupFileName(world->files(), folder, "HKEY_CURRENT_USER", "\\Software\\Microsoft\\Windows\\Run", "Tool");
  ASSERT_TRUE(
      ExportValueBackup(world->files(), world->codec(), autostart, "HKEY_CURRENT_USER", "\\Software\\X\\", "T", "x"));
  const std::string regedit4 = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n\"a\"=\"b\"\r\n";
  // Each decoy fails one check. These are a wrong name, a backup name with other content, backup
  // content under a name that is not ours, a folder named like a backup, and a backup in a
  // subfolder, which is not searched.
  world->WriteFile(folder + "letter.doc", "Dear all,");
  world->WriteFile(folder + "mine.reg", regedit4);
  world->WriteFile(folder + "Reg_Backup_3.reg", "my own notes");
  world->WriteFile(folder + "Reg_Backup_x.reg", regedit4);
  world->WriteFile(folder + "Reg_Backup_4.reg.txt", regedit4);
  world->files().MakeDirectory(folder + "Reg_Backup_5.reg");
  world->files().MakeDirectory(folder + "Sub");
  world->WriteFile(folder + "Sub\\Reg_Backup_1.reg", regedit4);

  // The order of the results is not given, so they are sorted before comparing.
  std::vector<std::string> found = FindBackupFiles(world->finder(), world->files(), folder);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{folder + "HKEY_CURRENT_USER-Software-Microsoft-Windows-Run(Tool).reg",
                                             folder + "Reg_Backup_1.reg", folder + "Reg_Backup_2.reg"}));
  // A missing folder and an empty path both give an empty list.
  EXPECT_TRUE(FindBackupFiles(world->finder(), world->files(), folder + "Missing\\").empty());
  EXPECT_TRUE(FindBackupFiles(world->finder(), world->files(), "").empty());
}

}  // namespace
}  // namespace nx::test
