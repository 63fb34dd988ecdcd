// The Temporary files section and the deletion engine on real files of the
// test bed's drives, the real recycle bin included.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cleaners/FileDeletion.h"
#include "cleaners/files/TempFileSection.h"
#include "core/FormatSize.h"
#include "services/Masks.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/WideText.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"

namespace nx::test {
namespace {

struct Bed {
  // On the heap, so that a Bed can be returned.
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  // A reference into the WineFileTools on the heap: moving a Bed moves only the pointer, so this
  // reference still names the same tools after a Bed is returned.
  FileSectionTools& tools = wine->tools;
  ScriptedHost host;

  Bed() {
    // "*.*~*" is the mask that catches a name with a tilde after its extension, such as
    // "Notes.bak~1".
    host.settings.TempMasks = {"*.BAK", "*.OLD", "*.TMP", "*.*~*"};
    host.settings.ScanDriveLetters = {"T"};
    host.settings.WinTmp = true;
    // The backup and temporary folders start out pointing at folders that no test below makes, so
    // neither rule adds or removes anything unless a test sets its own folder.
    host.settings.BackupDir = "T:\\NoBackupHere\\";
    tools.tempDir = "T:\\NoTempHere\\";
  }

  // The findings below folder, in the order found.
  std::vector<std::string> FoundBelow(const std::string& folder) const {
    // Only paths that start with folder are kept, so files on the same drive outside the fixture
    // don't upset the comparison; the prefix is cut off to leave relative paths.
    std::vector<std::string> found;
    for (const std::string& path : host.results.tf.paths)
      if (path.starts_with(folder)) found.push_back(path.substr(folder.size()));
    return found;
  }
};

// Some fixture files are never listed: report.tmp.txt and README match no mask, folder.tmp is a
// folder, and both files in Backup lie in the backup folder. Only ZeroLength adds empty.txt, only
// WinTmp adds the temporary folder's own file, and the Backup exclusion still holds for
// Backup\empty.tmp under ZeroLength.
TEST(TempFilesWine, TheRulesInTheirOrderOnARealDrive) {
  std::string f = FreshFixture('T');
  MakeFile(f + "report.tmp", "12345");
  MakeFile(f + "report.tmp.txt", "x");
  MakeFile(f + "README", "x");
  MakeFile(f + "empty.txt");
  MakeFile(f + "Notes.bak~1", "x");
  MakeFile(f + "hidden.old", "x", FILE_ATTRIBUTE_HIDDEN);
  MakeFolder(f + "Temp");
  MakeFile(f + "Temp\\anything.dat", "abc");
  MakeFolder(f + "Backup");
  MakeFile(f + "Backup\\old.tmp", "x");
  MakeFile(f + "Backup\\empty.tmp");
  MakeFolder(f + "folder.tmp");
  struct Case {
    bool winTmp, zeroLength;
    std::string backupDir;
    std::vector<std::string> found;
  } cases[] = {
      {true, false, f + "Backup\\", {"report.tmp", "Notes.bak~1", "hidden.old", "Temp\\anything.dat"}},
      {false, false, f + "Backup\\", {"report.tmp", "Notes.bak~1", "hidden.old"}},
      // An empty file named like a mask is listed once.
      {false, true, f + "Backup\\", {"report.tmp", "empty.txt", "Notes.bak~1", "hidden.old"}},
      // The backup folder compares without case, as paths do.
      {true, true, f + "BACKUP\\", {"report.tmp", "empty.txt", "Notes.bak~1", "hidden.old", "Temp\\anything.dat"}},
  };
  for (const Case& c : cases) {
    Bed bed;
    // The temporary folder is spelled "TEMP" while the folder on disk is "Temp", so the WinTmp
    // cases also show that it is matched without regard to case.
    bed.tools.tempDir = f + "TEMP\\";
    bed.host.settings.WinTmp = c.winTmp;
    bed.host.settings.ZeroLength = c.zeroLength;
    bed.host.settings.BackupDir = c.backupDir;
    TempFileScan(bed.host, bed.tools);
    std::vector<std::string> found = bed.FoundBelow(f);
    std::vector<std::string> expected = c.found;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << c.winTmp << c.zeroLength << " " << c.backupDir;
  }
}

// An empty setting, a drive root with a backslash and a bare drive letter in lower case all have
// to be treated alike: only report.tmp is listed, by its mask, and letter.doc is not.
TEST(TempFilesWine, ADriveRootAsTheTemporaryFolderAddsNothing) {
  std::string f = FreshFixture('T');
  MakeFile(f + "report.tmp", "1");
  MakeFile(f + "letter.doc", "1");
  for (std::string root : {"T:\\", "t:", ""}) {
    Bed bed;
    bed.tools.tempDir = root;
    bed.host.settings.LoggScans = true;
    TempFileScan(bed.host, bed.tools);
    EXPECT_EQ(bed.FoundBelow(f), std::vector<std::string>{"report.tmp"}) << root;
    // The three lines that a plain scan logs (see RowsSizesDatesTotalsAndLogLines) plus the notice
    // about the temporary folder, which comes second.
    ASSERT_EQ(bed.host.log.size(), 4u) << root;
    EXPECT_EQ(bed.host.log[1], "The temporary folder \"" + root +
                                   "\" is not searched as a whole: it is empty, a drive root or a system folder.");
  }
}

TEST(TempFilesWine, RowsSizesDatesTotalsAndLogLines) {
  std::string f = FreshFixture('U');
  std::string t = FreshFixture('T');
  MakeFile(f + "first.tmp", "12345");
  MakeFile(t + "second.tmp", "123");
  Bed bed;
  // The empty entry in the middle must be passed over without ending the scan, so that T: is still
  // searched after U:.
  bed.host.settings.ScanDriveLetters = {"U", "", "T"};  // an empty slot is skipped
  bed.host.settings.LoggScans = true;
  // A row left from an earlier scan, which the new scan must replace rather than append to.
  bed.host.results.tf.paths = {"stale"};
  TempFileScan(bed.host, bed.tools);

  const TemporaryFileResults& tf = bed.host.results.tf;
  // Gives a path's index in tf.paths, or tf.paths.size() when the path is missing.
  auto at = [&](const std::string& path) {
    return std::find(tf.paths.begin(), tf.paths.end(), path) - tf.paths.begin();
  };
  size_t first = at(f + "first.tmp"), second = at(t + "second.tmp");
  // When second is a valid index, the check first < second also proves that first was found.
  ASSERT_LT(second, tf.paths.size());
  EXPECT_LT(first, second) << "U: is searched before T:, in the order of the setting";
  // Sizes are stored as decimal text, and a freshly found row starts unchecked as "0".
  EXPECT_EQ(tf.sizes[first], "5");
  EXPECT_EQ(tf.checks[first], "0");
  SYSTEMTIME today;
  GetLocalTime(&today);
  char date[16];
  snprintf(date, sizeof date, "%04d-%02d-%02d", today.wYear, today.wMonth, today.wDay);
  // The file was just made, so its date is today, written in the "yyyy-MM-dd" format given to the
  // Bed's tools.
  EXPECT_EQ(tf.dates[first], date);
  std::uint64_t total = 0;
  // The sum covers every row, including any other matching files the scan finds on U: or T:,
  // because totalSize counts them all.
  for (const std::string& size : tf.sizes) total += std::stoull(size);
  EXPECT_EQ(tf.totalSize, std::to_string(total));
  EXPECT_EQ(std::count(tf.paths.begin(), tf.paths.end(), "stale"), 0);

  EXPECT_EQ(bed.host.status[0].front(), "Searching for files. Please wait...");
  EXPECT_NE(std::find(bed.host.status[1].begin(), bed.host.status[1].end(), "U:\\"), bed.host.status[1].end());
  // There is no line about the temporary folder here: the Bed's default temporary folder is
  // neither empty, a root nor a system folder.
  EXPECT_EQ(bed.host.log,
            (std::vector<std::string>{"Scan for temporary files started.", "Scan for temporary files finished.",
                                      std::to_string(tf.paths.size()) + " temporary files were found. (" +
                                          FormatSize(static_cast<std::int64_t>(total)) + ")"}));
  EXPECT_EQ(bed.host.states, std::vector<std::string>{"shown TF"});
  EXPECT_FALSE(bed.host.stop);
}

// Stopping in the middle must keep the files found so far, and no later drive may be searched. A
// mask that fails to parse must throw before any folder is searched.
TEST(TempFilesWine, StopKeepsWhatWasFoundAndAnInvalidMaskStopsBeforeAnyDrive) {
  std::string f = FreshFixture('T');
  MakeFile(f + "a.tmp");
  for (const char* name : {"Sub1", "Sub2", "Sub3"}) {
    MakeFolder(f + name);
    MakeFile(f + name + "\\in.tmp");
  }
  Bed bed;
  bed.host.settings.ScanDriveLetters = {"T", "U"};
  // With an empty temporary folder, nothing is added beyond the drive search, so that search alone
  // decides what is found.
  bed.tools.tempDir = "";
  // Stop while the fixture's second subfolder is shown.
  size_t pumpsBefore = 0;
  {
    // A trial scan of the same T: tree finds where "T:\...\Sub2" comes in the sequence of shown
    // folders; one more than that index is the number of pumps after which the real run stops.
    Bed probe;
    TempFileScan(probe.host, probe.tools);
    auto shown = std::find(probe.host.status[1].begin(), probe.host.status[1].end(), f + "Sub2");
    ASSERT_NE(shown, probe.host.status[1].end());
    pumpsBefore = static_cast<size_t>(shown - probe.host.status[1].begin());
  }
  bed.host.stopAtPump = static_cast<int>(pumpsBefore) + 1;
  TempFileScan(bed.host, bed.tools);
  // a.tmp and Sub1's file were found before the stop; Sub2's and Sub3's files were not.
  EXPECT_EQ(bed.FoundBelow(f), (std::vector<std::string>{"a.tmp", "Sub1\\in.tmp"}));
  for (const std::string& shown : bed.host.status[1]) EXPECT_FALSE(shown.starts_with("U:")) << "no drive after a stop";
  EXPECT_EQ(bed.host.states, std::vector<std::string>{"shown TF"});
  // The stop request has been cleared again once the scan returns.
  EXPECT_FALSE(bed.host.stop);

  Bed invalid;
  invalid.host.settings.TempMasks = {"*.TMP", "[a"};
  // "[a" has an unclosed bracket, so MaskError is thrown even though the valid "*.TMP" comes
  // first.
  EXPECT_THROW(TempFileScan(invalid.host, invalid.tools), MaskError);
  EXPECT_TRUE(invalid.host.status[1].empty()) << "no folder was searched";
}

// Masks for every file, stored by an older version or by hand, are passed
// over and logged; the scan lists what the other masks find.
TEST(TempFilesWine, StoredMasksForEveryFileAreSkipped) {
  // Four of the five masks are skipped: "*.*", "*" and "?*" match every name, and "*." matches
  // names without an extension such as README. Only "*.TMP" is used, so report.tmp is the only
  // file listed.
  const std::string f = FreshFixture('T');
  for (const char* name : {"report.tmp", "letter.doc", "README"}) MakeFile(f + name, "x");
  Bed bed;
  bed.host.settings.TempMasks = {"*.*", "*", "*.TMP", "?*", "*."};
  bed.host.settings.WinTmp = false;
  bed.host.settings.LoggScans = true;
  TempFileScan(bed.host, bed.tools);
  EXPECT_EQ(bed.FoundBelow(f), std::vector<std::string>{"report.tmp"});
  std::vector<std::string> skipped;
  for (const std::string& line : bed.host.log)
    if (line.find("is not used") != std::string::npos) skipped.push_back(line);
  ASSERT_EQ(skipped.size(), 4u);
  EXPECT_EQ(skipped[0],
            "The mask \"*.*\" is not used: every file name matches it, or it holds a character no file name can.");
}

// A scan of the fixture alone, with the given rows checked.
Bed ScannedWithChecks(const std::string& folder, const std::vector<std::string>& checked) {
  // The results are built straight from a folder search instead of from TempFileScan, so the rows
  // hold only the fixture's files, each checked exactly when its relative path appears in checked.
  Bed bed;
  bed.host.settings.ScanDriveLetters = {};
  bed.host.settings.TempMasks = {"*.TMP"};
  TemporaryFileResults& tf = bed.host.results.tf;
  Win32FileFinder finder;
  std::uint64_t total = 0;
  SearchFolderTree(finder, folder, skTempFiles,
                   {.onFile =
                        [&](const FileRecord& file) {
                          tf.paths.push_back(file.path);
                          tf.sizes.push_back(std::to_string(file.size));
                          // Dates are left empty; the deletion tests don't read them.
                          tf.dates.push_back("");
                          bool check = std::find(checked.begin(), checked.end(), file.path.substr(folder.size())) !=
                                       checked.end();
                          tf.checks.push_back(check ? "1" : "0");
                          total += file.size;
                        }},
                   {});
  // The total is what deletion later reduces: in the first deletion test, 4 + 2 + 1 = 7 bytes, and
  // 7 − 6 deleted leaves "1".
  tf.totalSize = std::to_string(total);
  // Show fills host.rows from the results, as the end of a real scan does; the deletion tests read
  // those rows.
  bed.host.Show(SectionCode::TF);
  return bed;
}

// a.tmp (4 bytes) and b.tmp (2 bytes) are checked, and keep.tmp is not. The log therefore reports
// 6 bytes, the total drops from 7 to 1, and only keep.tmp's row remains.
TEST(TempFilesWine, DeleteForGoodRemovesFilesRowsAndBytesAndLogsEachFile) {
  std::string f = FreshFixture('T');
  MakeFile(f + "a.tmp", "1234");
  MakeFile(f + "b.tmp", "12");
  MakeFile(f + "keep.tmp", "1");
  Bed bed = ScannedWithChecks(f, {"a.tmp", "b.tmp"});
  bed.host.settings.LoggDeleted = true;
  TempFileDelete(bed.host, bed.tools);

  EXPECT_FALSE(Exists(f + "a.tmp"));
  EXPECT_FALSE(Exists(f + "b.tmp"));
  EXPECT_TRUE(Exists(f + "keep.tmp"));
  EXPECT_EQ(bed.host.results.tf.paths, std::vector<std::string>{f + "keep.tmp"});
  EXPECT_EQ(bed.host.rows.size(), 1u);
  EXPECT_EQ(bed.host.results.tf.totalSize, "1");
  EXPECT_EQ(bed.host.messages,
            (std::vector<std::string>{"Delete?: Are you sure you want to delete the selected temporary files?",
                                      "Message: The temporary files were deleted successfully!"}));
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Started deleting temporary files.", "Deleted " + f + "a.tmp.",
                                                    "Deleted " + f + "b.tmp.", "Deleted size: 6 byte.",
                                                    "Finished deleting temporary files."}));
  EXPECT_EQ(bed.host.status[0].front(), "Deleting. Please wait...");
  // The percentage shown before each of the two files is its share of the files already done, 0 of
  // 2 and then 1 of 2; the empty text clears it at the end.
  EXPECT_EQ(bed.host.status[1], (std::vector<std::string>{"0 %", "50 %", ""}));
  EXPECT_EQ(bed.host.states, (std::vector<std::string>{"busy", "stop off", "shown TF", "idle", "summary 2"}));
}

TEST(TempFilesWine, NothingCheckedOrNoAnswerChangesNothing) {
  std::string f = FreshFixture('T');
  MakeFile(f + "a.tmp", "1");
  Bed none = ScannedWithChecks(f, {});
  TempFileDelete(none.host, none.tools);
  EXPECT_EQ(none.host.messages, std::vector<std::string>{"Message: Nothing is selected!"});

  Bed declined = ScannedWithChecks(f, {"a.tmp"});
  // 2 is the value of IDCANCEL, so the question "Delete?" is declined, and no state changes, files
  // or rows follow.
  declined.host.messageAnswers = {2};
  TempFileDelete(declined.host, declined.tools);
  EXPECT_TRUE(Exists(f + "a.tmp"));
  EXPECT_TRUE(declined.host.states.empty());
  EXPECT_EQ(declined.host.results.tf.paths.size(), 1u);
}

TEST(TempFilesWine, BackupMovesToTheRecycleBin) {
  std::string f = FreshFixture('T');
  // The tick count makes the name new for each run, so a file left in the bin by an earlier run
  // can't satisfy the check.
  std::string name = "recycled-" + std::to_string(GetTickCount()) + ".tmp";
  MakeFile(f + name, "abc");
  Bed bed = ScannedWithChecks(f, {name});
  bed.host.settings.Backup = true;
  bed.host.settings.LoggDeleted = true;
  TempFileDelete(bed.host, bed.tools);

  EXPECT_FALSE(Exists(f + name));
  // The test bed's view, through drive N:, of the host's Trash folder, which Wine uses as the
  // recycle bin.
  std::string trash = "N:\\wine\\home\\.local\\share\\Trash\\files\\";
  EXPECT_TRUE(Exists(trash + name)) << "in the recycle bin: " << trash + name;
  EXPECT_EQ(bed.host.status[0].front(), "Moving to recycle bin. Please wait...");
  EXPECT_EQ(bed.host.log[1], "Moved " + f + name + " to recycle bin.");

  EmptyRecycleBin(nullptr);
  EXPECT_FALSE(Exists(trash + name)) << "the recycle bin was emptied";
}

// The files are ro1, plain, ro2 and ro3 in that order, and only the read-only ones are asked
// about. "NoToAll" stops all further questions and keeps every read-only file. "YesToAll" after a
// "No" removes ro2 and ro3 without asking again, so there are two questions. A declined file keeps
// its row and its check, and counts as not removed.
TEST(TempFilesWine, EachReadOnlyAnswer) {
  struct Case {
    bool backup;
    std::vector<ReadOnlyAnswer> answers;
    int questions;
    std::vector<bool> stays;  // ro1, plain, ro2, ro3
  } cases[] = {
      {true, {ReadOnlyAnswer::No, ReadOnlyAnswer::No, ReadOnlyAnswer::No}, 3, {true, false, true, true}},
      {false, {ReadOnlyAnswer::Yes, ReadOnlyAnswer::No, ReadOnlyAnswer::Yes}, 3, {false, false, true, false}},
      {false, {ReadOnlyAnswer::NoToAll}, 1, {true, false, true, true}},
      {false, {ReadOnlyAnswer::No, ReadOnlyAnswer::YesToAll}, 2, {true, false, false, false}},
  };
  const std::vector<std::string> names{"ro1.tmp", "plain.tmp", "ro2.tmp", "ro3.tmp"};
  for (const Case& c : cases) {
    std::string f = FreshFixture('T');
    // Only the names that start with "ro" get the read-only attribute, so plain.tmp is removed in
    // every case.
    for (const std::string& name : names) MakeFile(f + name, "x", name.starts_with("ro") ? FILE_ATTRIBUTE_READONLY : 0);
    Bed bed = ScannedWithChecks(f, names);
    bed.host.settings.Backup = c.backup;
    bed.host.settings.LoggDeleted = true;
    bed.host.readOnlyAnswers = {c.answers.begin(), c.answers.end()};
    TempFileDelete(bed.host, bed.tools);

    std::vector<bool> stays;
    for (const std::string& name : names) stays.push_back(Exists(f + name));
    EXPECT_EQ(stays, c.stays) << static_cast<int>(c.answers.back());
    EXPECT_EQ(bed.host.readOnlyQuestions.size(), static_cast<size_t>(c.questions));
    EXPECT_EQ(bed.host.readOnlyQuestions.front(),
              "The file " + f + "ro1.tmp is a read only file.\r\nDo you want to delete the file?");
    int kept = static_cast<int>(std::count(stays.begin(), stays.end(), true));
    // Every file still on disk keeps its row, so the row count equals the number of files kept.
    EXPECT_EQ(bed.host.results.tf.paths.size(), static_cast<size_t>(kept)) << "declined rows stay";
    for (const std::string& mark : bed.host.results.tf.checks) EXPECT_EQ(mark, "1");
    EXPECT_EQ(bed.host.messages.back(), "Message: " + std::to_string(kept) + " temporary files could not be removed!");
    std::string failed =
        c.backup ? "Failed to move " + f + "ro1.tmp to recycle bin." : "Failed to delete " + f + "ro1.tmp.";
    // A read-only file that is declined is logged as a failure, worded for moving to the bin or
    // for deleting, depending on Backup.
    if (stays[0]) {
      EXPECT_NE(std::find(bed.host.log.begin(), bed.host.log.end(), failed), bed.host.log.end());
    }
  }
}

TEST(TempFilesWine, AFileThatCannotGoIsCountedAndKeepsItsRow) {
  std::string f = FreshFixture('T');
  MakeFile(f + "locked.tmp", "1234");
  MakeFile(f + "free.tmp", "12");
  MakeFile(f + "third.tmp", "1");
  // Opened with read sharing only, so any attempt to delete the file while this handle is open
  // fails.
  HANDLE held =
      CreateFileW(Long(f + "locked.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Bed bed = ScannedWithChecks(f, {"locked.tmp", "free.tmp", "third.tmp"});
  const ResultRows before = bed.host.rows;
  bed.host.settings.LoggDeleted = true;
  std::uint64_t deleted = 0;
  // DeleteCheckedFiles is called directly, without the confirmation and final messages of
  // TempFileDelete, so that its failure count can be read.
  int failures = DeleteCheckedFiles(bed.host, bed.tools, deleted, RowCaptionPath).failures;
  // The handle is closed only after the deletion pass, so locked.tmp stays in use for all of that
  // pass.
  CloseHandle(held);

  EXPECT_EQ(failures, 1);
  // Only free.tmp (2 bytes) and third.tmp (1 byte) are counted; the 4 bytes of locked.tmp are not.
  EXPECT_EQ(deleted, 3u) << "the size of what stayed is not counted";
  EXPECT_EQ(bed.host.results.tf.paths, std::vector<std::string>{f + "locked.tmp"});
  EXPECT_EQ(bed.host.results.tf.checks, std::vector<std::string>{"1"});
  EXPECT_NE(std::find(bed.host.log.begin(), bed.host.log.end(), "Failed to delete " + f + "locked.tmp."),
            bed.host.log.end());
  // Failures do not advance the percentage.
  std::vector<std::string> percentages;
  int removed = 0;
  for (const ResultRow& row : before) {
    // The text before each row comes from the rows removed so far out of three, and adding 1
    // rounds 66.7 up: (1·100+1)/3 = 33 and (2·100+1)/3 = 67. The locked row doesn't advance the
    // count, so if it came first the texts would be 0, 0, 33.
    percentages.push_back(std::to_string((removed * 100 + 1) / 3) + " %");  // 0, 33, 67
    if (row.caption != f + "locked.tmp") ++removed;
  }
  percentages.push_back("");
  EXPECT_EQ(bed.host.status[1], percentages);
}

// Emptying a tree removes its plain files and subfolders but keeps the top folder itself, a hidden
// file and a hidden folder with what is inside it. A folder link is removed without entering what
// it points to.
TEST(TempFilesWine, EmptyFolderTreeLeavesHiddenEntriesTheTopFolderAndWhatALinkPointsTo) {
  std::string f = FreshFixture('T') + "Tree\\";
  MakeFolder(f);
  MakeFile(f + "a.txt", "1");
  MakeFile(f + "hidden.txt", "1", FILE_ATTRIBUTE_HIDDEN);
  MakeFolder(f + "Sub");
  MakeFile(f + "Sub\\b.txt", "1");
  MakeFolder(f + "Sub\\Deeper");
  MakeFile(f + "Sub\\Deeper\\c.txt", "1");
  MakeFolder(f + "Hidden", FILE_ATTRIBUTE_HIDDEN);
  MakeFile(f + "Hidden\\d.txt", "1");
  Bed bed;
  Sweep sweep(bed.tools.Sweeping(), bed.host.settings, {});
  EXPECT_TRUE(sweep.EmptyFolderTree(f));
  EXPECT_TRUE(Exists(f));
  EXPECT_FALSE(Exists(f + "a.txt"));
  EXPECT_FALSE(Exists(f + "Sub"));
  EXPECT_TRUE(Exists(f + "hidden.txt"));
  EXPECT_TRUE(Exists(f + "Hidden\\d.txt"));
  EXPECT_EQ(sweep.Removed(), 3);
  EXPECT_TRUE(sweep.Left().empty());

  // The test bed's standing link: V:\emptying\Tree\link -> ..\Keep.
  std::string tree = "V:\\emptying\\Tree\\";
  // The link is part of the test bed and is not made here; when it is missing, the rest of this
  // test is skipped.
  if (!Carries(tree + "link", FILE_ATTRIBUTE_REPARSE_POINT)) GTEST_SKIP() << "no folder link to test with";
  sweep.EmptyFolderTree(tree);
  EXPECT_TRUE(Exists("V:\\emptying\\Keep\\kept.txt")) << "what the link points to stays";
}

}  // namespace
}  // namespace nx::test
