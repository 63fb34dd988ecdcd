/*
 * Tests how a path is reduced to one plain spelling and how DeletionGuard refuses removals, the
 * emptying of folders and the deletion of its own backups. The guard is built from
 * FakeProtectedPlaces and a TablePathSpelling whose aliases map a short name to its long one. That
 * is why short, long, prefixed and dotted spellings of one place all meet the same rule. Each
 * check returns a GuardRefusal reason or nullopt when the action is allowed; in the table, chosen
 * removals are refused only where unchosen ones are too.
 */
#include <gtest/gtest.h>

#include "services/DeletionGuard.h"
#include "tests/support/TestGuard.h"

namespace nx {
namespace {

using test::FakeProtectedPlaces;
using test::TablePathSpelling;

// PlainPath uppercases only the drive letter and turns "/" into "\". It merges doubled separators
// and drops "." parts, trailing separators and trailing dots and spaces. It resolves ".." without
// climbing above the root and removes the "\\?\" and "\\?\UNC\" prefixes; a drive or share root
// keeps one closing backslash.
TEST(PlainPath, TakesOutEverySpellingOfOnePlace) {
  struct Case {
    const char* path;
    std::optional<std::string> plain;
  };
  // A drive with no backslash and a name, a path rooted without a drive, a relative path, an empty
  // path and other "\\?\" forms have no plain spelling and give nullopt.
  for (const Case& c : std::vector<Case>{
           {"C:\\Users\\Ann\\", "C:\\Users\\Ann"},
           {"c:/users//ann/.", "C:\\users\\ann"},
           {"C:\\Users\\Ann\\Documents\\..\\..\\..\\..", "C:\\"},
           {"\\\\?\\C:\\Windows\\", "C:\\Windows"},
           {"\\\\?\\UNC\\server\\share\\dir\\", "\\\\server\\share\\dir"},
           {"\\\\server\\share", "\\\\server\\share\\"},
           {"\\\\server\\share\\..\\..", "\\\\server\\share\\"},
           {"C:\\Users\\Ann\\Documents. \\", "C:\\Users\\Ann\\Documents"},
           {"C:", "C:\\"},
           {"C:name", std::nullopt},
           {"\\", std::nullopt},
           {"Documents\\x", std::nullopt},
           {"", std::nullopt},
           {"\\\\?\\Volume{1}\\x", std::nullopt},
       })
    EXPECT_EQ(PlainPath(c.path), c.plain) << c.path;
}

TEST(DeletionGuard, KeepsUnchosenRemovalsOutOfProtectedPlacesAndWhatLiesDirectlyInThem) {
  TablePathSpelling spelling;
  // With this alias, DOCUME~1 meets the same protection as Documents.
  spelling.aliases["C:\\Users\\Ann\\DOCUME~1"] = "C:\\Users\\Ann\\Documents";
  const DeletionGuard guard(FakeProtectedPlaces(), spelling);
  using enum GuardRefusal;
  struct Case {
    const char* path;
    // unchosen and chosen are the expected results of CheckUnchosen and CheckChosen for the same
    // path, where nullopt means allowed.
    std::optional<GuardRefusal> unchosen, chosen;
  };
  // For unchosen removals, a protected folder and whatever lies directly in it are refused while
  // deeper items pass. A drive or share root refuses its direct children as DriveRoot. Anything
  // under a system tree is refused either way, while a sibling like System32.old is not inside
  // System32.
  for (const Case& c : std::vector<Case>{
           {"C:\\", DriveRoot, DriveRoot},
           {"c:", DriveRoot, DriveRoot},
           {"C:\\pagefile.sys", DriveRoot, std::nullopt},
           {"C:\\Cache\\", DriveRoot, std::nullopt},
           {"C:\\Cache\\a.tmp", std::nullopt, std::nullopt},
           {"\\\\server\\share\\", DriveRoot, DriveRoot},
           {"\\\\server\\share\\x.txt", DriveRoot, std::nullopt},
           {"\\\\?\\UNC\\server\\share\\dir\\x.txt", std::nullopt, std::nullopt},
           {"C:\\Windows", ProtectedFolder, std::nullopt},
           {"c:\\WINDOWS\\", ProtectedFolder, std::nullopt},
           {"C:\\Windows\\explorer.exe", InProtectedFolder, std::nullopt},
           {"C:\\Windows\\Temp\\", InProtectedFolder, std::nullopt},
           {"C:\\Windows\\Temp\\x.tmp", std::nullopt, std::nullopt},
           {"C:\\Windows\\System32\\drivers\\etc\\hosts", SystemFile, SystemFile},
           {"\\\\?\\C:\\windows\\system32\\kernel32.dll", SystemFile, SystemFile},
           {"C:\\Windows\\Temp\\..\\System32\\x.dll", SystemFile, SystemFile},
           {"C:\\Windows\\WinSxS\\amd64_x\\a.dll", SystemFile, SystemFile},
           {"C:\\Windows\\System32.old\\a.dll", std::nullopt, std::nullopt},
           {"C:\\Users\\Ann", ProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\ntuser.dat", InProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\Documents\\Thesis", InProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\Documents\\Thesis\\ch1.doc", std::nullopt, std::nullopt},
           {"C:\\Users\\Ann\\DOCUME~1\\", ProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\DOCUME~1\\notes.txt", InProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\Documents.\\notes.txt", InProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\Documents\\Thesis\\..\\notes.txt", InProtectedFolder, std::nullopt},
           {"C:\\Users\\Ann\\AppData\\Local\\Temp\\x.tmp", std::nullopt, std::nullopt},
           {"C:\\Users\\Ann\\AppData\\Local\\Temp", InProtectedFolder, std::nullopt},
           {"C:\\Tools\\Neatrix\\Neatrix.exe", SystemFile, SystemFile},
           {"C:\\Tools\\Neatrix\\Plugins\\a.nxp", SystemFile, SystemFile},
           {"Temp\\x.tmp", NotFullPath, NotFullPath},
           {"C:x.tmp", NotFullPath, NotFullPath},
       }) {
    EXPECT_EQ(guard.CheckUnchosen(c.path), c.unchosen) << c.path;
    EXPECT_EQ(guard.CheckChosen(c.path), c.chosen) << c.path;
  }
}

TEST(DeletionGuard, EmptiesNoRootNoProtectedFolderAndNoSystemTree) {
  TablePathSpelling spelling;
  const DeletionGuard guard(FakeProtectedPlaces(), spelling);
  using enum GuardRefusal;
  struct Case {
    const char* folder;
    std::optional<GuardRefusal> refusal;
  };
  // Emptying refuses a drive root, a protected folder itself and any folder under a system tree,
  // but allows the subfolders of protected places.
  for (const Case& c : std::vector<Case>{
           {"T:\\", DriveRoot},
           {"T:\\Cache\\", std::nullopt},
           {"C:\\Windows\\", ProtectedFolder},
           {"C:\\Windows\\Temp", std::nullopt},
           {"C:\\Windows\\System32\\spool", SystemFile},
           {"C:\\Users\\Ann\\Documents", ProtectedFolder},
           {"C:\\Users\\Ann\\Documents\\Thesis\\", std::nullopt},
           {"Cache", NotFullPath},
       })
    EXPECT_EQ(guard.CheckEmptying(c.folder), c.refusal) << c.folder;
  // The extra argument is treated as a further protected folder, matched whatever its case and
  // trailing backslash.
  EXPECT_EQ(guard.CheckEmptying("D:\\Reg\\", "d:\\reg"), ProtectedFolder);
}

TEST(DeletionGuard, ProtectsTheBackupFolderOfTheMoment) {
  TablePathSpelling spelling;
  const DeletionGuard guard(FakeProtectedPlaces(), spelling);
  // The second argument names the backup folder in use: that folder and files directly in it are
  // refused, while its subfolders and calls without it are allowed.
  EXPECT_EQ(guard.CheckUnchosen("D:\\Saved\\Reg\\Reg_Backup_1.reg", "D:\\Saved\\Reg\\"),
            GuardRefusal::InProtectedFolder);
  EXPECT_EQ(guard.CheckUnchosen("D:\\Saved\\Reg", "d:\\saved\\reg"), GuardRefusal::ProtectedFolder);
  EXPECT_EQ(guard.CheckUnchosen("D:\\Saved\\Reg\\Old\\a.reg", "D:\\Saved\\Reg\\"), std::nullopt);
  EXPECT_EQ(guard.CheckUnchosen("D:\\Saved\\Reg\\Reg_Backup_1.reg"), std::nullopt);
  // Its own "Delete..." reaches the backups there, even in the program's folder, and nothing else.
  EXPECT_EQ(guard.CheckOwnBackup("C:\\Tools\\Neatrix\\Backup\\Reg_Backup_1.reg", "c:\\tools\\neatrix\\backup\\"),
            std::nullopt);
  // CheckOwnBackup refuses a file one level below the backup folder as InProtectedFolder, and a
  // drive root given as both file and folder as DriveRoot.
  EXPECT_EQ(guard.CheckOwnBackup("C:\\Tools\\Neatrix\\Backup\\Old\\Reg_Backup_1.reg", "C:\\Tools\\Neatrix\\Backup"),
            GuardRefusal::InProtectedFolder);
  EXPECT_EQ(guard.CheckOwnBackup("D:\\", "D:\\"), GuardRefusal::DriveRoot);
}

}  // namespace
}  // namespace nx
