// The Recycle bin section on a fixture drive: index files as Windows 95 to XP
// keep them, and the real bin as this system's shell lists and empties it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cleaners/files/RecycleBinSection.h"
#include "tests/support/Info2Fixture.h"
#include "tests/support/ScriptedHost.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemIdentity.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32RecycleBin.h"

namespace nx::test {
namespace {

// Runs the Recycle bin section's scan and empty over two kinds of bin. The first test writes INFO2
// index files and DV copies into a fixture folder on V:, then sets windowsVersion to each older
// version to check which versions read the index and which paths and sizes they list. The second
// test moves real files into this system's bin through the shell, then empties it after a refusal
// and then an acceptance. Each Bed removes kBin when it is built and again when it is destroyed,
// so runs do not see each other's index files.
const std::string kBin = "V:\\recycled\\";

struct Bed {
  // wine is declared before tools, so it exists when tools binds references to its members.
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(LocaleFormats{});
  Win32RecycleBin bin;
  RecycleBinTools tools{wine->files, wine->finder, wine->codec, bin, ""};
  ScriptedHost host;

  Bed() {
    RemoveTree(kBin);
    host.settings.ScanDriveLetters = {"U", "", "V"};
  }
  ~Bed() { RemoveTree(kBin); }

  // Our rows, "path|size".
  std::vector<std::string> Rows(const std::string& prefix) const {
    std::vector<std::string> rows;
    const RecycleBinResults& rb = host.results.rb;
    for (size_t i = 0; i < rb.files.size(); ++i)
      if (rb.files[i].starts_with(prefix)) rows.push_back(rb.files[i] + "|" + rb.sizes[i]);
    return rows;
  }
};

TEST(RecycleBinWine, IndexFilesOfTheOlderVersions) {
  Bed bed;
  MakeFolder(kBin);
  MakeFile(kBin + "DV1.txt", "12345");
  MakeFile(kBin + "DV3.doc", "1234567");
  MakeFile(kBin + "DV4.doc", "123456789");
  // The sizes come from the DV copies: 5, 7 and 9 bytes. The record whose path begins with a NUL
  // gets no row. Record 5 has no copy, so it is listed with size 0. The two records for b.doc give
  // two rows. Total: 5 + 7 + 9 = 21.
  const std::string records9x = Info2Entry("V:\\Docs\\a.txt", 1) + Info2Entry(std::string(1, '\0') + "V:\\x.txt", 2) +
                                Info2Entry("V:\\Docs\\b.doc", 3) + Info2Entry("V:\\Docs\\b.doc", 4) +
                                Info2Entry("V:\\Docs\\gone.txt", 5);
  const std::vector<std::string> rows{"V:\\Docs\\a.txt|5", "V:\\Docs\\b.doc|7", "V:\\Docs\\b.doc|9",
                                      "V:\\Docs\\gone.txt|0"};
  struct Case {
    const char* version;
    std::string index;
    std::vector<std::string> rows;
    const char* total;
  } cases[] = {
      {"WIN95", kInfo2Header + records9x, rows, "21"},
      {"WINME", kInfo2Header + records9x, rows, "21"},
      // XP's ANSI paths are 8.3 aliases with "?" for what the code page
      // lacks; the rows show the UTF-16 paths, the copies keep their names.
      {"WINXP",
       kInfo2HeaderXp + Info2XpEntry("V:\\DOCUME~1\\ALLUSE~1\\Desktop\\SMRGS~1.TXT", 1,
                                     u"V:\\Documents and Settings\\All Users\\Desktop\\Smörgåsbord för två.txt") +
           Info2XpEntry(std::string(1, '\0') + "V:\\x.txt", 2, u"V:\\x.txt") +
           Info2XpEntry("V:\\??????~1.DOC", 3, u"V:\\Отчёт \U0001D11E 2006.doc") +
           Info2XpEntry("V:\\Docs\\b.doc", 4, u""),
       {"V:\\Documents and Settings\\All Users\\Desktop\\Smörgåsbord för två.txt|5",
        "V:\\Отчёт \U0001D11E 2006.doc|7", "V:\\Docs\\b.doc|9"},
       "21"},
      {"WINNT4", kInfo2Header + records9x, {}, "0"},
      {"WIN2K", kInfo2Header + records9x, {}, "0"},
  };
  for (const Case& c : cases) {
    // Only INFO2 is rewritten for each case; the DV copies stay, so each version reads the same
    // files.
    MakeFile(kBin + "INFO2", c.index);
    bed.tools.windowsVersion = c.version;
    // The log is cleared before each scan, so the comparison sees only this scan's lines.
    bed.host.log.clear();
    bed.host.settings.LoggScans = true;
    RecycleBinScan(bed.host, bed.tools);
    EXPECT_EQ(bed.Rows(""), c.rows) << c.version;
    EXPECT_EQ(bed.host.results.rb.totalSize, c.total) << c.version;
    EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Scan for files (recycle bin) started.",
                                                      "Scan for files (recycle bin) finished.",
                                                      std::to_string(c.rows.size()) + " files were found. "}))
        << c.version;
  }
  EXPECT_EQ(bed.host.status[0].back(), "Searching for files. Please wait...");
  EXPECT_EQ(bed.host.rows.size(), 0u);
}

TEST(RecycleBinWine, ThisSystemsBinIsListedAndEmptied) {
  Bed bed;
  // The test requires the system to report an empty version name, which is what it expects from
  // Wine reporting a version after XP.
  ASSERT_EQ(SystemWindowsVersionName(), "") << "Wine reports a version after XP";
  // The bin is emptied first, so only the two files moved below are found under the fixture path.
  EmptyRecycleBin(nullptr);
  const std::string f = FreshFixture('V');
  MakeFile(f + "one.txt", "abc");
  MakeFile(f + "two.bin", std::string(1000, 'z'));
  ASSERT_TRUE(MoveToRecycleBin(f + "one.txt"));
  ASSERT_TRUE(MoveToRecycleBin(f + "two.bin"));
  RecycleBinScan(bed.host, bed.tools);
  // Rows are kept only under the fixture folder and sorted, since the shell's listing order is not
  // relied on. The expected total is 3 + 1000 = 1003 bytes.
  std::vector<std::string> rows = bed.Rows(f);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{f + "one.txt|3", f + "two.bin|1000"}));
  EXPECT_EQ(bed.host.results.rb.totalSize, "1003");
  EXPECT_EQ(bed.host.rows.size(), 2u);
  EXPECT_FALSE(bed.host.rows[0].checkBoxShown);

  bed.host.states.clear();
  // Answer 2 refuses the question: both items stay in the bin, and with no rescan, no state is
  // recorded.
  bed.host.messageAnswers = {2};
  RecycleBinEmpty(bed.host, bed.tools);
  EXPECT_EQ(bed.host.messages, std::vector<std::string>{"Delete?: Are you sure you want to delete the file(s) in the "
                                                        "recycle bin permanently?"});
  EXPECT_EQ(bed.bin.List().size(), 2u);
  EXPECT_TRUE(bed.host.states.empty()) << "no rescan";

  // With LoggDeleted set, the accepted empty logs its line. The rescan clears the scanned files
  // and records "shown RB".
  bed.host.settings.LoggDeleted = true;
  RecycleBinEmpty(bed.host, bed.tools);
  EXPECT_TRUE(bed.bin.List().empty());
  EXPECT_EQ(bed.host.log, std::vector<std::string>{"The recycle bin was emptied."});
  EXPECT_TRUE(bed.host.results.rb.files.empty()) << "scanned again";
  EXPECT_EQ(bed.host.states, std::vector<std::string>{"shown RB"});
}

}  // namespace
}  // namespace nx::test
