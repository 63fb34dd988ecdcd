// The Disk snapshot section on a real drive: snapshots written, loaded and
// compared, and the files it refuses.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cleaners/SnapshotFile.h"
#include "cleaners/files/DiskSnapshotSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"

namespace nx::test {
namespace {

// A scripted host set to scan drive U in the DS section with scan logging on. Create and Load push
// each file name onto chosenFiles before the call that consumes it.
struct Bed {
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  ScriptedHost host;
  Bed() {
    host.settings.ScanDriveLetters = {"U"};
    host.settings.LoggScans = true;
    host.current = SectionCode::DS;
  }
  void Create(const std::string& path) {
    host.chosenFiles.push_back(path);
    DiskSnapCreate(host, wine->tools);
  }
  void Load(const std::string& one, const std::string& two) {
    host.chosenFiles.push_back(one);
    LoadDiskSnapFile1(host, wine->tools);
    host.chosenFiles.push_back(two);
    LoadDiskSnapFile2(host, wine->tools);
  }
  // The rows below the categories whose paths lie in folder.
  std::string Rows(const std::string& folder) const {
    // One "category: path" line per child row, with the path made relative to folder. Rows
    // elsewhere on the drive are skipped.
    std::string out;
    for (const ResultRow& category : host.rows)
      for (const ResultRow& row : category.children)
        if (row.caption.starts_with(folder)) out += category.caption + ": " + row.caption.substr(folder.size()) + "\n";
    return out;
  }
};

// Replaces the contents of an existing file with bytes, truncating it first; results of the calls
// are not checked.
void SetSize(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr);
  DWORD written;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// one and same are taken back to back, so they compare as identical. The changes that follow give
// one of each outcome: a size change, a case-only rename, a move between folders, a deletion and a
// new file.
TEST(DiskSnapshotWine, ChangesBetweenTwoSnapshotsFallIntoTheirCategories) {
  std::string f = FreshFixture('U');
  std::string keep = FreshScratchFolder();
  MakeFolder(f + "a");
  MakeFolder(f + "b");
  for (const char* name : {"same.txt", "grown.txt", "Case.txt", "moved.txt", "gone.txt"}) MakeFile(f + "a\\" + name, "1");
  Bed bed;
  bed.Create(keep + "one.ndsf");
  bed.Create(keep + "same.ndsf");

  SetSize(f + "a\\grown.txt", "12");
  MoveFileW(Long(f + "a\\Case.txt").c_str(), Long(f + "a\\CASE.TXT").c_str());
  MoveFileW(Long(f + "a\\moved.txt").c_str(), Long(f + "b\\moved.txt").c_str());
  DeleteFileW(Long(f + "a\\gone.txt").c_str());
  MakeFile(f + "b\\new.txt", "1");
  bed.Create(keep + "two.ndsf");

  std::string text = *bed.wine->files.ReadFile(keep + "one.ndsf", SIZE_MAX);
  // A fixed header line, then the bracketed timestamp, then file lines such as
  // "folder;;name;;;size;;;;...".
  EXPECT_TRUE(text.starts_with("[NEATRIX! DISK SNAPSHOT FILE - DO NOT ALTER]\r\n[")) << text.substr(0, 80);
  EXPECT_NE(text.find(f + "a\\;;grown.txt;;;1;;;;"), std::string::npos);

  bed.Load(keep + "one.ndsf", keep + "same.ndsf");
  bed.host.messages.clear();
  DiskSnapCompare(bed.host, bed.wine->tools);
  EXPECT_EQ(bed.host.messages, (std::vector<std::string>{"Message: The files are identical."}));

  bed.Load(keep + "one.ndsf", keep + "two.ndsf");
  bed.host.log.clear();
  DiskSnapCompare(bed.host, bed.wine->tools);
  // The case-only rename of Case.txt is not reported, and the moved file appears as deleted from a
  // and new in b.
  EXPECT_EQ(bed.Rows(f),
            "Deleted files: a\\gone.txt\nDeleted files: a\\moved.txt\n"
            "Changed files: a\\grown.txt\n"
            "New files: b\\moved.txt\nNew files: b\\new.txt\n");
  // With LoggScans on, the comparison logs only its start and finish.
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Started comparing disk snapshots",
                                                    "Finished comparing disk snapshots"}));
  // Each category counts its own entries.
  for (const ResultRow& category : bed.host.rows)
    EXPECT_EQ(category.columns.at(0), std::to_string(category.children.size()));
}

TEST(DiskSnapshotWine, FilesThatCannotBeLoadedOrCompared) {
  std::string keep = FreshScratchFolder();
  const std::string heading = "[NEATRIX! DISK SNAPSHOT FILE - DO NOT ALTER]\r\n";
  MakeFile(keep + "early.ndsf", heading + "[2020-01-02 03:04:05]\r\nC:\\;;a.txt;;;1;;;;2\r\n");
  MakeFile(keep + "late.ndsf", heading + "[2020-01-02 03:04:07]\r\nC:\\;;a.txt;;;1;;;;2\r\n");
  MakeFile(keep + "midnight.ndsf", heading + "[2020-01-02]\r\n");
  // Differs from the header only in the case of its last letter, and is refused at load.
  MakeFile(keep + "magic.ndsf", "[NEATRIX! DISK SNAPSHOT FILE - DO NOT ALTEr]\r\n[2020-01-02 03:04:05]\r\n");
  MakeFile(keep + "german.ndsf", heading + "[02.01.2020 03:04:05]\r\n");
  MakeFile(keep + "stray.ndsf", heading + "[2020-01-02 03:04:06]\r\nC:\\;;a.txt;;;1;;;;2\r\nnot a file line\r\n");
  MakeFile(keep + "truncated.ndsf", heading);

  Bed bed;
  bed.Load(keep + "magic.ndsf", keep + "late.ndsf");
  EXPECT_EQ(bed.host.results.ds.file1, "0");
  EXPECT_EQ(bed.host.messages.at(0),
            "Message: The file is not a valid Neatrix! disk snapshot file.\r\nCannot open!");
  bed.host.chosenFiles.push_back(keep + "early.ndsf");
  LoadDiskSnapFile1(bed.host, bed.wine->tools);
  // No file is queued, so the choice is cancelled, and file1 reads "0" afterwards even though
  // early.ndsf was just loaded.
  LoadDiskSnapFile1(bed.host, bed.wine->tools);  // cancelled
  EXPECT_EQ(bed.host.results.ds.file1, "0");

  // Each pair loads, but compare refuses it: late before early, a day.month.year stamp, a line
  // that is no file line, or a header with no stamp. Identical files give their own message. A
  // date with no time sorts before early, so early's single file shows as new.
  struct Case {
    const char* one;
    const char* two;
    const char* message;
  } cases[] = {
      {"late.ndsf", "early.ndsf", "File 1 must have been created before file 2.\r\nCannot compare!"},
      {"early.ndsf", "german.ndsf", "One or both of the loaded files are not valid Neatrix! disk snapshot files.\r\nCannot compare!"},
      {"early.ndsf", "stray.ndsf", "One or both of the loaded files are not valid Neatrix! disk snapshot files.\r\nCannot compare!"},
      {"truncated.ndsf", "late.ndsf", "One or both of the loaded files are not valid Neatrix! disk snapshot files.\r\nCannot compare!"},
      {"early.ndsf", "early.ndsf", "The files are identical."},
      {"midnight.ndsf", "early.ndsf", nullptr},
  };
  for (const Case& c : cases) {
    Bed compare;
    compare.Load(keep + c.one, keep + c.two);
    // Both files must have loaded, so any refusal that follows comes from DiskSnapCompare.
    ASSERT_NE(compare.host.results.ds.file2, "0") << c.two;
    compare.host.messages.clear();
    DiskSnapCompare(compare.host, compare.wine->tools);
    if (c.message)
      EXPECT_EQ(compare.host.messages, (std::vector<std::string>{std::string("Message: ") + c.message})) << c.one;
    else
      EXPECT_EQ(compare.Rows("C:\\"), "New files: a.txt\n");
  }
}

}  // namespace
}  // namespace nx::test
