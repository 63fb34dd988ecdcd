// The Duplicate files section on real files of the test bed's drives: what
// makes a duplicate, the copy filter, and the delete that updates its groups.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/logic/MultiCheck.h"
#include "cleaners/files/DuplicateSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// Touch stamps a local write time of 10:20:<second> on the given day of March 2021, with
// milliseconds 0. Copy always passes day 14, which is where the "2021-03-14" column in the
// expected group lines comes from.
void Touch(const std::string& path, int day, int second) {
  SetLocalWriteTime(path, {2021, 3, 0, static_cast<WORD>(day), 10, 20, static_cast<WORD>(second), 0});
}

void Copy(const std::string& path, const std::string& bytes, int second = 0) {
  MakeFile(path, bytes);
  Touch(path, 14, second);
}

// Bed holds the host and tools for one scan. Its settings scan only drive U, require at least two
// copies per group, log scans and deletions, and make Duplicate files the current section. Each
// test builds a new Bed, so no scan starts with another scan's rows.
struct Bed {
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  ScriptedHost host;
  Bed() {
    host.settings.ScanDriveLetters = {"U"};
    host.settings.MinDups = 2;
    host.settings.LoggScans = host.settings.LoggDeleted = true;
    host.current = SectionCode::DF;
  }
  // The groups of this test's files, "name count size all date: folders...".
  std::string Groups(const std::string& prefix) const {
    std::string out;
    for (const ResultRow& group : host.rows) {
      // Drive U is shared with other tests, so only captions with this test's prefix are kept.
      if (!group.caption.starts_with(prefix)) continue;
      out += group.caption;
      for (const std::string& column : group.columns) out += " " + column;
      out += ":";
      for (const ResultRow& copy : group.children) out += " " + copy.caption;
      out += "\n";
    }
    return out;
  }
};

// The expected groups show what must match: dfw-late.bin differs only by four seconds and
// dfw-size.bin only by size, and neither forms a group. dfw-once.bin has a single copy. The hidden
// copy still counts, so dfw-hidden.bin is grouped.
TEST(DuplicateFilesWine, NameSizeAndTimeMakeADuplicateAndMinDupsFilters) {
  std::string f = FreshFixture('U');
  for (const char* folder : {"a", "b", "c"}) MakeFolder(f + folder);
  Copy(f + "a\\dfw-three.bin", "123");
  Copy(f + "b\\dfw-three.bin", "123");
  Copy(f + "c\\dfw-three.bin", "123");
  Copy(f + "a\\dfw-late.bin", "12");
  Copy(f + "b\\dfw-late.bin", "12", 4);  // four seconds later
  Copy(f + "a\\dfw-size.bin", "12");
  Copy(f + "b\\dfw-size.bin", "123");
  Copy(f + "a\\dfw-once.bin", "1");
  Copy(f + "a\\dfw-hidden.bin", "12345");
  Copy(f + "b\\dfw-hidden.bin", "12345");
  SetFileAttributesW(Long(f + "b\\dfw-hidden.bin").c_str(), FILE_ATTRIBUTE_HIDDEN);

  Bed bed;
  // In the expected text the groups come out in name order, with folders in a, b, c order.
  DuplicateScan(bed.host, bed.wine->tools);
  EXPECT_EQ(bed.Groups("dfw-"), "dfw-hidden.bin 2 5 10 2021-03-14: " + f + "a\\ " + f + "b\\\n" +
                                    "dfw-three.bin 3 3 9 2021-03-14: " + f + "a\\ " + f + "b\\ " + f + "c\\\n");
  EXPECT_EQ(bed.host.log.front(), "Scan for duplicate files started.");
  EXPECT_NE(std::find(bed.host.status[0].begin(), bed.host.status[0].end(), "Compiling. Please wait..."),
            bed.host.status[0].end());

  // Fresh Beds rescan the same files with a higher MinDups. At 3, the two-copy dfw-hidden.bin
  // group drops and the three-copy group stays. At 4, no group is left.
  Bed three;
  three.host.settings.MinDups = 3;
  DuplicateScan(three.host, three.wine->tools);
  EXPECT_EQ(three.Groups("dfw-"), "dfw-three.bin 3 3 9 2021-03-14: " + f + "a\\ " + f + "b\\ " + f + "c\\\n");
  Bed four;
  four.host.settings.MinDups = 4;
  DuplicateScan(four.host, four.wine->tools);
  EXPECT_EQ(four.Groups("dfw-"), "");
}

TEST(DuplicateFilesWine, DeletingUpdatesGroupsKeepsFailuresAndLogs) {
  std::string f = FreshFixture('U');
  for (const char* folder : {"a", "b", "c"}) MakeFolder(f + folder);
  Copy(f + "a\\dfd-pair.bin", "12");
  Copy(f + "b\\dfd-pair.bin", "12");
  Copy(f + "a\\dfd-three.bin", "1234");
  Copy(f + "b\\dfd-three.bin", "1234");
  Copy(f + "c\\dfd-three.bin", "1234");
  Copy(f + "a\\dfd-locked.bin", "1");
  Copy(f + "b\\dfd-locked.bin", "1");
  SetFileAttributesW(Long(f + "a\\dfd-locked.bin").c_str(), FILE_ATTRIBUTE_READONLY);

  Bed bed;
  bed.host.settings.ScanDriveLetters = {"U"};
  DuplicateScan(bed.host, bed.wine->tools);
  for (ResultRow& group : bed.host.rows)
    if (group.caption.starts_with("dfd-")) group.children[0].checked = true;  // every copy in a\ .
  // Clearing the log here means the comparison below sees only the lines written by DFDelete.
  bed.host.log.clear();
  // A single scripted No answers the read-only question. The read-only a\dfd-locked.bin therefore
  // stays on disk and counts as the one failure.
  bed.host.readOnlyAnswers = {ReadOnlyAnswer::No};
  DFDelete(bed.host, bed.wine->tools);

  EXPECT_FALSE(Exists(f + "a\\dfd-pair.bin"));
  EXPECT_FALSE(Exists(f + "a\\dfd-three.bin"));
  EXPECT_TRUE(Exists(f + "a\\dfd-locked.bin"));
  // dfd-pair.bin is gone from the list because only one copy remains. dfd-three.bin drops to 2
  // copies × 4 bytes = 8. dfd-locked.bin keeps both rows.
  EXPECT_EQ(bed.Groups("dfd-"), "dfd-locked.bin 2 1 2 2021-03-14: " + f + "a\\ " + f + "b\\\n" +
                                    "dfd-three.bin 2 4 8 2021-03-14: " + f + "b\\ " + f + "c\\\n");
  for (const ResultRow& group : bed.host.rows)
    if (group.caption == "dfd-locked.bin") {
      // The copy that failed to delete keeps its check mark.
      EXPECT_TRUE(group.children[0].checked);
    }
  // Other tests' duplicates may be on the drive; only this test's copies
  // were checked.
  EXPECT_EQ(bed.host.messages.back(), "Message: 1 duplicate files could not be removed!");
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Started deleting duplicate files.",
                                                    "2 The files were deleted successfully!",
                                                    "1 files could not be removed!",
                                                    "Finished deleting duplicate files."}));
  // The groups are numbered again in row order.
  for (size_t g = 0; g < bed.host.results.df.groups.size(); ++g)
    EXPECT_TRUE(bed.host.results.df.groups[g].starts_with(std::to_string(g) + ";"));
}

TEST(DuplicateFilesWine, MultiCheckingEverythingThenDeletingLeavesOneCopyPerGroup) {
  std::string f = FreshFixture('U');
  const std::vector<std::string> folders{"a\\", "b\\", "c\\"};
  for (const std::string& folder : folders) {
    MakeFolder(f + folder);
    Copy(f + folder + "dfm-three.bin", "123");
  }
  Copy(f + "a\\dfm-pair.bin", "12");
  Copy(f + "b\\dfm-pair.bin", "12");

  Bed bed;
  DuplicateScan(bed.host, bed.wine->tools);
  // Every copy below this test's folder: "*" as far as the drive's other
  // duplicates allow.
  ApplyMultiCheck(SectionCode::DF, f + "*", true, bed.host.rows, bed.host.results);
  for (const ResultRow& group : bed.host.rows)
    if (group.caption.starts_with("dfm-")) {
      // Only the last copy is checked here; the others may or may not be, depending on the drive's
      // other duplicates.
      EXPECT_FALSE(group.children.back().checked) << group.caption;
    }
  DFDelete(bed.host, bed.wine->tools);

  // Exactly one of the three folders must still hold each name after the delete.
  for (const char* name : {"dfm-three.bin", "dfm-pair.bin"})
    EXPECT_EQ(std::count_if(folders.begin(), folders.end(), [&](auto& folder) { return Exists(f + folder + name); }), 1)
        << name;
  // Each group is down to one copy, so no dfm- group line remains.
  EXPECT_EQ(bed.Groups("dfm-"), "");
  EXPECT_EQ(bed.host.messages.back(), "Message: The duplicate files were deleted successfully!");
}

TEST(DuplicateFilesWine, CopiesChangedSinceTheScanAndTheLastCopyOnDiskStay) {
  std::string f = FreshFixture('U');
  for (const char* folder : {"a", "b", "c"}) MakeFolder(f + folder);
  for (const char* folder : {"a\\", "b\\", "c\\"}) Copy(f + folder + "dfc-changed.bin", "1234");
  Copy(f + "a\\dfc-all.bin", "1");
  Copy(f + "b\\dfc-all.bin", "1");
  Copy(f + "a\\dfc-gone.bin", "12");
  Copy(f + "b\\dfc-gone.bin", "12");

  Bed bed;
  DuplicateScan(bed.host, bed.wine->tools);
  // These changes happen after the scan, so the rows still describe the old sizes and times.
  Copy(f + "b\\dfc-changed.bin", "1234", 6);  // a later time
  Copy(f + "c\\dfc-changed.bin", "12345");    // another size
  // The file is deleted outside the program, leaving a\dfc-gone.bin as the only copy on disk.
  ASSERT_TRUE(DeleteFileW(Long(f + "b\\dfc-gone.bin").c_str()));
  // Marks a future select-all or a stale list could leave.
  for (ResultRow& group : bed.host.rows) {
    if (group.caption == "dfc-changed.bin") group.children[1].checked = group.children[2].checked = true;
    if (group.caption == "dfc-all.bin")
      for (ResultRow& copy : group.children) copy.checked = true;
    if (group.caption == "dfc-gone.bin") group.children[0].checked = true;
  }
  DFDelete(bed.host, bed.wine->tools);

  EXPECT_TRUE(Exists(f + "a\\dfc-changed.bin"));
  EXPECT_TRUE(Exists(f + "b\\dfc-changed.bin"));
  EXPECT_TRUE(Exists(f + "c\\dfc-changed.bin"));
  EXPECT_NE(Exists(f + "a\\dfc-all.bin"), Exists(f + "b\\dfc-all.bin")) << "exactly one copy left";
  EXPECT_TRUE(Exists(f + "a\\dfc-gone.bin"));
  // What stayed against its mark keeps its row, checked.
  EXPECT_EQ(bed.Groups("dfc-"), "dfc-all.bin 1 1 1 2021-03-14: " + f + "b\\\n" +
                                    "dfc-changed.bin 3 4 12 2021-03-14: " + f + "a\\ " + f + "b\\ " + f + "c\\\n" +
                                    "dfc-gone.bin 2 2 4 2021-03-14: " + f + "a\\ " + f + "b\\\n");
  for (const ResultRow& group : bed.host.rows)
    if (group.caption == "dfc-all.bin") {
      EXPECT_TRUE(group.children[0].checked);
    }
  // The 4 failures are the two dfc-changed.bin copies, one dfc-all.bin copy and a\dfc-gone.bin.
  EXPECT_EQ(bed.host.messages.back(), "Message: 4 duplicate files could not be removed!");
}

TEST(DuplicateFilesWine, StopDuringTheListingStillGroupsWhatWasFound) {
  std::string f = FreshFixture('U');
  MakeFolder(f + "a");
  MakeFolder(f + "a\\b");
  Copy(f + "a\\dfs.bin", "1");
  Copy(f + "a\\b\\dfs.bin", "1");
  // Each folder is shown, then messages are pumped: stop at the folder after
  // a\b, whose files were listed by then.
  Bed probe;
  // The probe scan runs to the end only to learn where a\b appears in the list of folders shown in
  // status[1].
  DuplicateScan(probe.host, probe.wine->tools);
  const auto& shown = probe.host.status[1];
  // folderOfB is a\b's position among the folders the probe showed.
  int folderOfB = static_cast<int>(std::find(shown.begin(), shown.end(), f + "a\\b") - shown.begin());

  Bed bed;
  // Drive T is added after U. If the stop came too late, folders below "T:\" would show up in
  // status[1].
  bed.host.settings.ScanDriveLetters = {"U", "T"};
  bed.host.stopAtPump = folderOfB + 2;
  DuplicateScan(bed.host, bed.wine->tools);
  EXPECT_EQ(bed.Groups("dfs"), "dfs.bin 2 1 2 2021-03-14: " + f + "a\\ " + f + "a\\b\\\n");
  // The stop flag was set by the scripted pump, and the scan must reset it before returning.
  EXPECT_FALSE(bed.host.stop);  // cleared again at the end
  // "T:\" itself (three characters) may appear; any longer T path means the listing went past the
  // stop.
  for (const std::string& folder : bed.host.status[1]) EXPECT_FALSE(folder.starts_with("T:\\") && folder.size() > 3);
}

}  // namespace
}  // namespace nx::test
