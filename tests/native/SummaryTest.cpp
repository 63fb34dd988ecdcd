/*
 * Tests the results summary. CountChecked sums a size column over checked rows and gives up on the
 * sum at the first text that is no number. Copies of duplicate files count their group's size.
 * Section codes map to summary kinds. SummaryLines turns one shared set of section results into
 * the lines shown for each kind. The fixture fills those results once, and each test builds rows
 * from them for a section code.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "app/logic/Summary.h"

namespace nx {
namespace {

using Texts = std::vector<std::string>;

// The size is the row's only column, which CountChecked reaches as column 1.
ResultRow Sized(const char* size, bool checked) {
  return {.caption = "x", .columns = {size}, .checked = checked};
}

TEST(CountChecked, SumsAs64BitUntilATextIsNoNumber) {
  struct Case {
    ResultRows rows;
    CheckedCount counted;
  };
  // Once a checked size is no number the sum stays -1, while the count goes on, giving 3. An
  // unchecked bad text is ignored. An empty text, and a total past the 64-bit maximum, also give
  // -1. In a group, the checked child is counted.
  const Case cases[] = {
      {{Sized("100", true), Sized("200", true)}, {2, 300}},
      {{Sized("3000000000", true), Sized("3000000000", true)}, {2, 6000000000}},
      {{Sized("100", true), Sized("x", true), Sized("200", true)}, {3, -1}},  // -1 stays
      {{Sized("x", false), Sized("5", true)}, {1, 5}},
      {{Sized("", true)}, {1, -1}},
      {{Sized("9223372036854775807", true), Sized("1", true)}, {2, -1}},  // no room in 64 bits
      {{{.caption = "group", .children = {Sized("7", true), Sized("8", false)}}}, {1, 7}},
  };
  for (const Case& c : cases) {
    CheckedCount counted = CountChecked(c.rows, 1, true);
    EXPECT_EQ(counted.count, c.counted.count);
    EXPECT_EQ(counted.sum, c.counted.sum);
  }
  // Passing false counts rows without summing, so even a bad text leaves the sum at 0.
  EXPECT_EQ(CountChecked(cases[2].rows, 1, false).sum, 0);
}

TEST(CountChecked, DuplicateCopiesAddTheirGroupSize) {
  ResultRows rows{
      {.caption = "a.txt", .columns = {"2", "100"}, .children = {Sized("", true), Sized("", false)}},
      {.caption = "b.txt", .columns = {"3", "50"}, .children = {Sized("", true), Sized("", true), Sized("", false)}}};
  // Each checked copy adds its group's second column. a.txt has one checked copy, giving 100, and
  // b.txt has two at 50, giving 100, so the result is 3 copies and 200.
  CheckedCount counted = CountCheckedGroupSize(rows);
  EXPECT_EQ(counted.count, 3);
  EXPECT_EQ(counted.sum, 200);
}

TEST(Summary, KindsBySection) {
  // Several codes map to kind 0, which the flat-sections test shows gives no lines.
  const std::pair<SectionCode, int> kinds[] = {
      {SectionCode::SC, 1},  {SectionCode::IP, 0},  {SectionCode::TF, 2}, {SectionCode::RB, 3},  {SectionCode::DF, 10},
      {SectionCode::DS, 11}, {SectionCode::KW, 13}, {SectionCode::CA, 4}, {SectionCode::CO, 5},  {SectionCode::FA, 7},
      {SectionCode::HI, 0},  {SectionCode::UE, 8},  {SectionCode::AS, 9}, {SectionCode::RS, 12}, {SectionCode::AC, 0}};
  for (auto [code, kind] : kinds) EXPECT_EQ(SummaryKindFor(code), kind) << CodeText(code);
}

class SummaryLinesTest : public testing::Test {
protected:
  SummaryLinesTest() {
    // The fields are set by position, and the lone string at the end of each section is its total
    // size.
    r.sc = {{"a.lnk", "b.lnk"}, {"1234", "500"}, {"", ""}, {"", ""}, {"1", "0"}, "1734"};
    r.tf = {{"C:\\x.tmp"}, {"999000000"}, {""}, {"1"}, "999000000"};
    r.rb = {{"a", "b", "c"}, {"1", "2", "3"}, "1000000000"};
    r.ca = {{"c"}, {"12345"}, {""}, {""}, {"0"}, "12345", {"4", "2048"}, {"7", "1"}, {"0", "0"}};
    r.co = {{"k", "l"}, {"100", "x"}, {"", ""}, {"", ""}, {"", ""}, {"1", "1"}, "100"};
    r.fa = {{"f", "g"}, {"", ""}, {"", ""}, {"-1", "-1"}, {"1", "1"}};
    r.ue = {{"p"}, {""}, {""}, {"0"}};
    r.as = {{"n", "m"}, {"", ""}, {"", ""}, {"14", "14"}, {"0", "1"}};
    r.kw = {{"File name"}, {"C:\\a"}, {"1"}, "3", "2"};
    r.df.groups = {"0;a.txt", "1;b.txt"};
    r.df.sizes = {"100", "50"};
    r.df.files = {"0;C:\\", "0;D:\\", "0;E:\\", "1;C:\\", "1;D:\\"};
    r.df.duplicatesSize = "150";
    r.df.allFilesSize = "400";
    r.ds.file1 = "C:\\before.ndsf";
    r.hi.names = {"Internet explorer"};
  }

  Texts Lines(int kind, SectionCode code, CacheSwitches cache = {}) {
    rows = BuildRows(code, r);
    // Rows are kept in a member so they stay alive while SummaryLines reads them. The stamp
    // function marks where a file's stamp text appears.
    return SummaryLines(kind, {rows, r, cache, [](const std::string& path) { return "[stamp of " + path + "]"; }});
  }

  SectionResults r;
  ResultRows rows;
};

TEST_F(SummaryLinesTest, FlatSections) {
  struct Case {
    int kind;
    SectionCode code;
    Texts lines;
  };
  const Case cases[] = {
      {1, SectionCode::SC, {"2 invalid shortcuts were found. (1,73 Kb)", "1 selected. (1,23 Kb)"}},
      {2, SectionCode::TF, {"1 temporary files were found. (999 Mb)", "1 selected. (999 Mb)"}},
      {3, SectionCode::RB, {"3 files were found. (1,00 Gb)"}},
      {5, SectionCode::CO, {"2 cookies were found. (100 byte)", "2 selected. (-1 byte)"}},
      {7, SectionCode::FA, {"2 favorites were found. ", "2 selected."}},
      {8, SectionCode::UE, {"1 item(s) were found. ", "0 selected."}},
      {9, SectionCode::AS, {"2 item(s) were found. ", "1 selected."}},
      {13, SectionCode::KW, {"3 files and folders.", "2 registry entries.", "1 selected."}},
      {0, SectionCode::IP, {}},
      {6, SectionCode::HI, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.kind, c.code), c.lines) << c.kind;
}

TEST_F(SummaryLinesTest, CacheAddsTheSwitchedOnBrowsers) {
  // Internet Explorer always has a line. Each switched-on browser adds one from its pair of count
  // and size, such as "4" and "2048" for Netscape 6. The Netscape 4 pair "7" and "1" is skipped
  // because it is off.
  EXPECT_EQ(
      Lines(4, SectionCode::CA, {.netscape6 = true, .netscape4 = false, .opera6 = true}),
      (Texts{"1 files were found. (12,34 Kb) (Internet Explorer)", "4 files were found. (2,04 Kb) (Netscape 6.x, 7.x)",
             "0 files were found. (0 byte) (Opera 6.x)", "0 selected. (0 byte)"}));
  EXPECT_EQ(Lines(4, SectionCode::CA).size(), 2u);
}

TEST_F(SummaryLinesTest, CacheHasALineForEachBrowserProfilesCacheRow) {
  for (auto [folder, browser, files, size] : {std::tuple{"C:\\Chrome\\Default\\", "Google Chrome", "3", "3000"},
                                              std::tuple{"C:\\Firefox\\x\\", "Firefox", "2", "500"}}) {
    r.ca.captions.emplace_back(folder);
    r.ca.sizes.emplace_back(size);
    r.ca.dates.emplace_back();
    r.ca.urls.emplace_back();
    r.ca.checks.emplace_back("1");
    // The per-row lists are padded first, so each new entry sits at its row's index.
    r.ca.browsers.resize(r.ca.captions.size() - 1);
    r.ca.browsers.emplace_back(browser);
    r.ca.fileCounts.resize(r.ca.captions.size() - 1);
    r.ca.fileCounts.emplace_back(files);
    r.ca.sources.resize(r.ca.captions.size() - 1);
    r.ca.sources.emplace_back(folder);
  }
  // The original row is unchecked, so the selected size is 3000 + 500, shown as "3,50 Kb".
  EXPECT_EQ(Lines(4, SectionCode::CA),
            (Texts{"1 files were found. (12,34 Kb) (Internet Explorer)", "3 files were found. (3,00 Kb) (Google Chrome)",
                   "2 files were found. (500 byte) (Firefox)", "2 selected. (3,50 Kb)"}));
}

TEST_F(SummaryLinesTest, DuplicatesCountGroupsAndCopies) {
  rows = BuildRows(SectionCode::DF, r);
  // One checked copy in each group selects 100 + 50. The total of 5 files comes from the five file
  // entries.
  rows[0].children[0].checked = true;
  rows[1].children[1].checked = true;
  EXPECT_EQ(SummaryLines(10, {rows, r}),
            (Texts{"2 files with duplicates were found (150 byte). Totally 5 files found (400 byte).",
                   "2 selected. (150 byte)"}));
}

TEST_F(SummaryLinesTest, SnapshotFilesWithTheirStamps) {
  // A loaded file is followed by its stamp, and an empty name reads "No file loaded".
  EXPECT_EQ(Lines(11, SectionCode::DS),
            (Texts{"File 1: C:\\before.ndsf    [stamp of C:\\before.ndsf]", "File 2: No file loaded"}));
  EXPECT_EQ(Lines(12, SectionCode::RS), (Texts{"File 1: No file loaded", "File 2: No file loaded"}));
}

}  // namespace
}  // namespace nx
