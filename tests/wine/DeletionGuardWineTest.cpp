// The deletion guard on this system's own folders, and the recycle bin that
// cannot take a file.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/FileDeletion.h"
#include "cleaners/files/DuplicateSection.h"
#include "cleaners/files/TempFileSection.h"
#include "services/Sweep.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// Returns the 8.3 short spelling of path that GetShortPathNameW reports, or path unchanged when
// the call fails (returns 0) or reports a length that does not fit the MAX_PATH buffer.
std::string ShortForm(const std::string& path) {
  wchar_t buffer[MAX_PATH];
  DWORD length = GetShortPathNameW(Widen(path).c_str(), buffer, MAX_PATH);
  return length && length < MAX_PATH ? Narrow(std::wstring_view(buffer, length)) : path;
}

TEST(DeletionGuardWine, RefusesThisSystemsPlacesInEverySpelling) {
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  const DeletionGuard& guard = wine.guard;
  const std::string documents = DocumentsFolder(), windows = WindowsDir();
  const std::string shortDocuments = ShortForm(documents);
  // Without a '~' the short spelling equals the long one, and the short-form cases below would
  // only test the long path again.
  ASSERT_NE(shortDocuments.find('~'), std::string::npos) << "Wine gives long names a short one";
  using enum GuardRefusal;
  // Expected refusal from CheckUnchosen and from CheckChosen for one path; std::nullopt means that
  // check lets the path through.
  struct Case {
    std::string path;
    std::optional<GuardRefusal> unchosen, chosen;
  };
  // The folder itself is refused as ProtectedFolder, a file directly in it as InProtectedFolder,
  // but a file one folder deeper (Thesis\ch1.doc) passes. The "Thesis\.." spelling resolves to a
  // direct child, so it is refused too. Windows\Temp is not covered by the Windows folder's
  // refusal. System files and a drive root are refused by both checks, while a loose file in a
  // root is refused only when unchosen.
  for (const Case& c : std::vector<Case>{
           {documents, ProtectedFolder, std::nullopt},
           {shortDocuments + "\\", ProtectedFolder, std::nullopt},
           {shortDocuments + "\\thesis.doc", InProtectedFolder, std::nullopt},
           {"\\\\?\\" + documents + "\\thesis.doc", InProtectedFolder, std::nullopt},
           {documents + "\\Thesis\\..\\thesis.doc", InProtectedFolder, std::nullopt},
           {documents + "\\Thesis\\ch1.doc", std::nullopt, std::nullopt},
           {windows + "\\win.ini", InProtectedFolder, std::nullopt},
           {windows + "\\Temp\\x.tmp", std::nullopt, std::nullopt},
           {SystemDir() + "\\kernel32.dll", SystemFile, SystemFile},
           {windows + "\\SysWOW64\\kernel32.dll", SystemFile, SystemFile},
           {ProgramsFolder() + "Neatrix.exe", SystemFile, SystemFile},
           {"T:\\", DriveRoot, DriveRoot},
           {"T:\\loose.txt", DriveRoot, std::nullopt},
       }) {
    // Streaming the path names the failing case in the test output.
    EXPECT_EQ(guard.CheckUnchosen(c.path), c.unchosen) << c.path;
    EXPECT_EQ(guard.CheckChosen(c.path), c.chosen) << c.path;
  }
}

// Wine's bin is the trash of the prefix's home; a file where its folder of
// files should be leaves the bin unable to take anything.
class UnusableBin {
public:
  // The files folder must be moved aside before MakeFile can create a plain file with the same
  // name. A missing files folder (file or path not found) is accepted, since a fresh prefix may
  // have none.
  UnusableBin() {
    // Failure is ignored, since the folder may already exist.
    CreateDirectoryW(Long(kTrash).c_str(), nullptr);  // a fresh prefix has trashed nothing yet
    Require(MoveFileW(Long(kFiles).c_str(), Long(kAside).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
                GetLastError() == ERROR_PATH_NOT_FOUND,
            "move the trash's files aside");
    MakeFile(kFiles, "in the way");
  }
  // Deletes the blocking file first so the move back can succeed. If nothing was set aside, it
  // creates an empty files folder, so the bin is usable either way when this object goes out of
  // scope.
  ~UnusableBin() {
    DeleteFileW(Long(kFiles).c_str());
    if (!MoveFileW(Long(kAside).c_str(), Long(kFiles).c_str())) CreateDirectoryW(Long(kFiles).c_str(), nullptr);
  }

private:
  // Windows-side spellings of the prefix home's trash folder, its files folder, and the name the
  // files folder is kept under meanwhile.
  static constexpr const char* kTrash = "N:\\wine\\home\\.local\\share\\Trash";
  static constexpr const char* kFiles = "N:\\wine\\home\\.local\\share\\Trash\\files";
  static constexpr const char* kAside = "N:\\wine\\home\\.local\\share\\Trash\\files.aside";
};

TEST(DeletionGuardWine, WithBackupOnAFileTheBinCannotTakeStaysAndIsNamed) {
  const std::string f = FreshFixture('T');
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  ScriptedHost host;
  // With Backup on, deletion goes through the recycle bin, and LoggDeleted makes a failed move
  // show up in host.log.
  host.settings.Backup = host.settings.LoggDeleted = true;
  host.current = SectionCode::TF;
  MakeFile(f + "report.tmp", "12345");
  // A read-only second file, used below to check that a refused removal leaves its attributes as
  // they were.
  MakeFile(f + "other.tmp", "1", FILE_ATTRIBUTE_READONLY);
  host.results.tf.paths = {f + "report.tmp"};
  host.rows = {ResultRow{.caption = f + "report.tmp", .checked = true}};
  {
    UnusableBin bin;
    std::uint64_t deleted = 0;
    // The bin refuses the move, so the run reports one failure, counts nothing deleted, names the
    // file with the reason in result.left, and leaves its five bytes untouched.
    const DeletionResult result = DeleteCheckedFiles(host, wine.tools, deleted, RowCaptionPath);
    EXPECT_EQ(result.failures, 1);
    EXPECT_EQ(deleted, 0u);
    EXPECT_EQ(result.left, std::vector<std::string>{f + "report.tmp: " + Text(Str::RecycleBinCannotTake)});
    EXPECT_EQ(wine.files.ReadFile(f + "report.tmp", SIZE_MAX), "12345");
    EXPECT_NE(std::find(host.log.begin(), host.log.end(), "Failed to move " + f + "report.tmp to recycle bin."),
              host.log.end());

    Sweep sweep(wine.tools.Sweeping(), host.settings, {});
    // The sweep fails too, and the read-only attribute is still set afterwards, so any attribute
    // change made for the attempt is undone.
    EXPECT_FALSE(sweep.RemoveFile(f + "other.tmp"));
    EXPECT_TRUE(Carries(f + "other.tmp", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(sweep.Left().size(), 1u);
  }
  // Nothing of the program's second names is left beside the files.
  WIN32_FIND_DATAW found;
  // FindFirstFileW returns INVALID_HANDLE_VALUE when nothing matches, and a handle is closed only
  // when one was opened.
  HANDLE search = FindFirstFileW(Long(f + "*.nxkeep*").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);

  // With the bin usable again the same file goes there.
  Sweep sweep(wine.tools.Sweeping(), host.settings, {});
  // The bin was restored by ~UnusableBin at the end of the block, so the same path now goes into
  // it.
  EXPECT_TRUE(sweep.RemoveFile(f + "report.tmp"));
  EXPECT_FALSE(Exists(f + "report.tmp"));
  EXPECT_EQ(sweep.Removed(), 1);
}

// The system's own files are never offered, and never removed whatever the
// marks say; the Windows temporary folder stays a temporary folder.
TEST(DeletionGuardWine, SystemFilesAreNeitherOfferedNorRemoved) {
  // Three copies with the same content and write time, in the system folder, the Windows temp
  // folder and the fixture, so both scans would pair them by content and time alone.
  const std::string system = SystemDir() + "\\NeatrixTrap.tmp", temp = WindowsDir() + "\\temp\\NeatrixTrap.tmp";
  const std::string f = FreshFixture('T');
  for (const std::string& path : {system, temp, f + "NeatrixTrap.tmp"}) {
    MakeFile(path, "same");
    // SYSTEMTIME order is year, month, day of week, day, hour, minute, second, milliseconds:
    // 2021-03-14 10:20:00.
    SetLocalWriteTime(path, {2021, 3, 0, 14, 10, 20, 0, 0});
  }
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  ScriptedHost host;
  // The upper-case mask still matches NeatrixTrap.tmp in the expectation below, so matching
  // ignores case.
  host.settings.TempMasks = {"NEATRIXTRAP.TMP"};
  host.settings.ScanDriveLetters = {"C", "T"};
  // With WinTmp off, the Windows temp copy is still found through the scan of drive C, while the
  // system-folder copy is never reported.
  host.settings.WinTmp = false;
  host.settings.MinDups = 2;
  TempFileScan(host, wine.tools);
  EXPECT_EQ(host.results.tf.paths, (std::vector<std::string>{temp, f + "NeatrixTrap.tmp"}));
  DuplicateScan(host, wine.tools);
  std::vector<std::string> folders;  // of the trap's copies
  // Each df.files entry holds a folder after its first ';'. Entries in the Windows folder or the
  // fixture are kept, and their folders are compared sorted. The system folder must not appear.
  for (const std::string& copy : host.results.df.files)
    if (copy.find(";" + WindowsDir()) != std::string::npos || copy.find(";" + f) != std::string::npos)
      folders.push_back(copy.substr(copy.find(';') + 1));
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{WindowsDir() + "\\temp\\", f}));

  // The system file is put into the results by hand to check that deletion refuses it even when it
  // is marked.
  host.current = SectionCode::TF;
  host.results.tf.paths = {system};
  host.rows = {ResultRow{.caption = system, .checked = true}};
  std::uint64_t deleted = 0;
  const DeletionResult result = DeleteCheckedFiles(host, wine.tools, deleted, RowCaptionPath);
  EXPECT_EQ(result.failures, 1);
  EXPECT_TRUE(Exists(system));
  // The fixture copy is left to FreshFixture; the two copies outside it are removed here.
  for (const std::string& path : {system, temp}) DeleteFileW(Long(path).c_str());
}

}  // namespace
}  // namespace nx::test
