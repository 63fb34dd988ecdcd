/*
 * Checks how a section's results, kept as parallel lists of text, become rows for the result view,
 * and how changes on those rows go back into the lists. BuildRows reads the lists into ResultRows.
 * ApplyCheckRules and ApplyMultiCheck change check marks and write them back into the section's
 * check list where it has one. RemoveRows deletes positions from every list of a section. The
 * duplicate-file and snapshot sections build groups with child rows, and in each duplicate group
 * at least one copy must stay unchecked. MultiCheckSection picks which section the mask check
 * serves.
 */
#include <gtest/gtest.h>

#include "app/logic/CheckRules.h"
#include "app/logic/MultiCheck.h"
#include "sections/SectionResults.h"

namespace nx {
namespace {

using Texts = std::vector<std::string>;

// Reduces rows to their captions, so order and membership can be compared without building whole
// ResultRow values.
Texts Captions(const ResultRows& rows) {
  Texts captions;
  for (const ResultRow& row : rows) captions.push_back(row.caption);
  return captions;
}

// Writes each mark as "1" or "0", the same form the section lists use, so rows and lists compare
// alike.
Texts CheckMarkTexts(const ResultRows& rows) {
  Texts marks;
  for (const ResultRow& row : rows) marks.push_back(row.checked ? "1" : "0");
  return marks;
}

// Two groups; the file rows of group 1 come first, as a resorted scan could leave them.
DuplicateResults TwoGroups() {
  // Group and file entries are "group number;text". A file goes under the group its number names,
  // and only the first ";" splits the entry, as the file "C:\x;y\" shows by landing whole under
  // group 0.
  DuplicateResults df;
  df.groups = {"0;a.txt", "1;b.txt"};
  // fileCounts, sizes, totalSizes and dates hold one entry per group, matched by position.
  df.fileCounts = {"3", "2"};
  df.sizes = {"100", "50"};
  df.totalSizes = {"300", "100"};
  df.dates = {"01.02.2003", "04.05.2006"};
  df.files = {"1;D:\\", "0;C:\\", "0;C:\\x;y\\", "1;E:\\", "0;F:\\"};
  // Each group's time becomes the hidden data of its group row, as rows[0].data shows.
  df.times = {"1107429376", "-5"};
  return df;
}

TEST(SectionRows, FlatSectionsFromTheirLists) {
  SectionResults r;
  // Where a section has a check list, it is its last list, and "1" there gives a checked row. AS
  // and FA take their icon from a list, KW takes it from the type text through KeywordIcon, and
  // other sections use a fixed number or -1.
  r.sc = {{"a.lnk"}, {"10"}, {"d"}, {"C:\\gone.exe"}, {"1"}};
  r.ip = {{"Tool"}, {"unins.exe"}, {"Computer"}, {"HKEY_CURRENT_USER\\Uninstall\\Tool"}};
  r.tf = {{"C:\\t.tmp"}, {"20"}, {"d"}, {"0"}};
  r.rb = {{"C:\\r"}, {"30"}};
  r.ca = {{"c"}, {"40"}, {"d"}, {"http://c"}, {"1"}};
  r.co = {{"k"}, {"50"}, {"d"}, {"http://k"}, {"e"}, {"1"}};
  r.fa = {{"f"}, {"http://f"}, {"C:\\Fav\\"}, {"9"}, {"1"}};
  r.ue = {{"p"}, {"v"}, {"HKEY_CURRENT_USER\\k"}, {"1"}};
  r.as = {{"n"}, {"Run"}, {"x.exe"}, {"16"}, {"1"}};
  r.kw.types = {"Registry key"};
  r.kw.values = {"HKEY_CURRENT_USER\\Software"};
  r.kw.checks = {"1"};
  r.hi.names = {"Internet explorer"};
  r.ac.names = {"name"};
  struct Case {
    SectionCode code;
    ResultRow row;
  };
  const Case cases[] = {
      {SectionCode::SC, {"a.lnk", {"10", "d", "C:\\gone.exe"}, true, true, true, 3}},
      {SectionCode::IP,
       {"Tool", {"unins.exe", "Computer"}, false, false, true, 12, {}, false, "HKEY_CURRENT_USER\\Uninstall\\Tool"}},
      {SectionCode::TF, {"C:\\t.tmp", {"20", "d"}, false, true, true, 5}},
      {SectionCode::RB, {"C:\\r", {"30"}, false, false, true, 5}},
      // The browser and count columns of today's browsers stay empty here.
      {SectionCode::CA, {"c", {"40", "d", "http://c", "", ""}, true, true, true, 5}},
      {SectionCode::CO, {"k", {"50", "d", "http://k", "e", "", "", ""}, true, true, true, 4}},
      {SectionCode::FA, {"f", {"http://f", "C:\\Fav\\"}, true, true, true, 9}},
      {SectionCode::UE, {"p", {"v", "HKEY_CURRENT_USER\\k"}, true, true, true, 13}},
      {SectionCode::AS, {"n", {"Run", "x.exe"}, true, true, true, 16}},
      {SectionCode::KW, {"Registry key", {"HKEY_CURRENT_USER\\Software"}, true, true, true, 13}},
      {SectionCode::HI, {"Internet explorer", {}, false, true, true, -1}},
      {SectionCode::AC, {"name", {}, false, true, true, -1}},
  };
  // CodeText names the section in the failure message, so a mismatch shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(BuildRows(c.code, r), ResultRows{c.row}) << CodeText(c.code);
}

TEST(SectionRows, KeywordIconsByType) {
  EXPECT_EQ(KeywordIcon("File name"), 20);
  EXPECT_EQ(KeywordIcon("Folder name"), 17);
  EXPECT_EQ(KeywordIcon("Text in file"), 15);
  EXPECT_EQ(KeywordIcon("Registry key"), 13);
  EXPECT_EQ(KeywordIcon("Registry value"), 21);
  EXPECT_EQ(KeywordIcon("Registry data"), 22);
  // Matching is case-sensitive. A lowercase type gets -1, the same no-icon value that HI and AC
  // rows carry.
  EXPECT_EQ(KeywordIcon("file name"), -1);
}

TEST(SectionRows, ShortListsReadAsEmpty) {
  SectionResults r;
  r.tf.paths = {"C:\\a.tmp", "C:\\b.tmp"};
  r.tf.checks = {"1"};
  // The lists of one section may differ in length. A missing entry reads as empty text and a
  // missing check reads as unchecked, so BuildRows does not fail.
  ResultRows rows = BuildRows(SectionCode::TF, r);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].columns, (Texts{"", ""}));
  EXPECT_FALSE(rows[1].checked);
}

TEST(SectionRows, RemovedRowsLeaveEveryListOfTheirSection) {
  SectionResults r;
  r.tf = {.paths = {"a", "b", "c", "d"},
          .sizes = {"1", "2", "3", "4"},
          .dates = {"x", "y", "z", "w"},
          .checks = {"1", "0", "1", "1"}};
  RemoveRows(SectionCode::TF, {3, 0, 3, 9}, r);  // any order, repeats and rows past the end
  // Repeats collapse and row 9 is ignored, so only rows 0 and 3 go, and they go from all four
  // lists alike.
  EXPECT_EQ(r.tf.paths, (Texts{"b", "c"}));
  EXPECT_EQ(r.tf.sizes, (Texts{"2", "3"}));
  EXPECT_EQ(r.tf.dates, (Texts{"y", "z"}));
  EXPECT_EQ(r.tf.checks, (Texts{"0", "1"}));

  r.fa = {.captions = {"a", "b"},
          .urls = {"u", "v"},
          .localFolders = {"f", "g"},
          .icons = {"6", "7"},
          .checks = {"0", "1"}};
  // FA loses the row from its icon and check lists as well as its captions, so every list stays
  // aligned by position.
  RemoveRows(SectionCode::FA, {1}, r);
  EXPECT_EQ(r.fa.icons, Texts{"6"});
  EXPECT_EQ(r.fa.checks, Texts{"0"});
}

TEST(SectionRows, DuplicateCopiesGoUnderTheirGroupUnchecked) {
  SectionResults r;
  r.df = TwoGroups();
  // Group rows have no check box and no icon. Each file goes under its numbered group in the order
  // it holds in files, and starts unchecked.
  ResultRows rows = BuildRows(SectionCode::DF, r);
  ASSERT_EQ(Captions(rows), (Texts{"a.txt", "b.txt"}));
  EXPECT_EQ(rows[0].columns, (Texts{"3", "100", "300", "01.02.2003"}));
  EXPECT_EQ(rows[0].data, "1107429376") << "the shared time, unseen";
  EXPECT_FALSE(rows[0].checkBoxShown);
  EXPECT_EQ(rows[0].icon, -1);
  // Group 0 gathers the files at positions 1, 2 and 4 of files, so the children keep their order
  // from that list.
  EXPECT_EQ(Captions(rows[0].children), (Texts{"C:\\", "C:\\x;y\\", "F:\\"}));
  EXPECT_EQ(Captions(rows[1].children), (Texts{"D:\\", "E:\\"}));
  EXPECT_EQ(rows[1].children[0], (ResultRow{.caption = "D:\\", .checkBoxShown = true}));
}

TEST(SectionRows, SnapshotCategoriesStackUpwards) {
  SectionResults r;
  r.rs.changes = {"New values;HKEY_CURRENT_USER\\a=1", "New values;HKEY_CURRENT_USER\\b=2",
                  "Deleted values;HKEY_CURRENT_USER\\c=3"};
  r.rs.categoryCounts = {"2", "0", "1"};
  // Each change is "category;text". categoryCounts gives one count per category in order, and a
  // count of "0" gives no row. The remaining rows come out in reverse: the third category, counted
  // 1, comes before the first, counted 2. Neither level has check boxes.
  ResultRows rows = BuildRows(SectionCode::RS, r);
  ASSERT_EQ(Captions(rows), (Texts{"Deleted values", "New values"}));
  EXPECT_EQ(rows[0].columns, Texts{"1"});
  EXPECT_EQ(rows[1].columns, Texts{"2"});
  EXPECT_EQ(Captions(rows[1].children), (Texts{"HKEY_CURRENT_USER\\a=1", "HKEY_CURRENT_USER\\b=2"}));
  EXPECT_FALSE(rows[1].checkBoxShown);
  EXPECT_FALSE(rows[1].children[0].checkBoxShown);
  // DS reads none of the rs lists, so the same results give it no rows.
  EXPECT_TRUE(BuildRows(SectionCode::DS, r).empty());
}

TEST(CheckRules, MarksSurviveSwitchingSections) {
  SectionResults r;
  r.tf = {{"C:\\a.tmp", "C:\\b.tmp"}, {"1", "2"}, {"d", "d"}, {"0", "0"}};
  r.co = {{"k"}, {"5"}, {"d"}, {"u"}, {"e"}, {"0"}};
  ResultRows rows = BuildRows(SectionCode::TF, r);
  const ResultRows shown = rows;
  rows[1].checked = true;
  // A check made while idle returns ShowSummary and is written into r.tf.checks. That is why
  // rebuilding TF after showing CO keeps the mark.
  EXPECT_EQ(ApplyCheckRules(SectionCode::TF, true, {1}, rows, r), CheckReaction::ShowSummary);
  rows = BuildRows(SectionCode::CO, r);
  rows = BuildRows(SectionCode::TF, r);
  EXPECT_EQ(Captions(rows), Captions(shown));
  EXPECT_EQ(CheckMarkTexts(rows), (Texts{"0", "1"}));
}

TEST(CheckRules, ApplyOnlyWhenIdleAndToRowsWithCheckBoxes) {
  SectionResults r;
  r.tf = {{"C:\\a.tmp"}, {"1"}, {"d"}, {"0"}};
  r.df = TwoGroups();
  ResultRows tf = BuildRows(SectionCode::TF, r);
  tf[0].checked = true;
  // With the idle flag false nothing is applied, so the check list keeps "0" and the mark lives
  // only in the row.
  EXPECT_EQ(ApplyCheckRules(SectionCode::TF, false, {0}, tf, r), CheckReaction::None);
  EXPECT_EQ(r.tf.checks, Texts{"0"});
  ResultRows none;
  // A path into an empty row list is ignored, not indexed.
  EXPECT_EQ(ApplyCheckRules(SectionCode::TF, true, {0}, none, r), CheckReaction::None);
  ResultRows df = BuildRows(SectionCode::DF, r);
  EXPECT_EQ(ApplyCheckRules(SectionCode::DF, true, {0}, df, r), CheckReaction::None);  // a group row
  ResultRows ip{{.caption = "Tool"}};
  // A row built without checkBoxShown, like this one, is passed over.
  EXPECT_EQ(ApplyCheckRules(SectionCode::IP, true, {0}, ip, r), CheckReaction::None);
}

TEST(CheckRules, OneCopyOfEachDuplicateStaysUnchecked) {
  SectionResults r;
  r.df = TwoGroups();
  ResultRows rows = BuildRows(SectionCode::DF, r);
  // Marks one copy and applies the rules with the two-part path {group, copy}.
  auto check = [&](size_t group, size_t copy) {
    rows[group].children[copy].checked = true;
    return ApplyCheckRules(SectionCode::DF, true, {group, copy}, rows, r);
  };
  EXPECT_EQ(check(0, 0), CheckReaction::ShowSummary);
  EXPECT_EQ(check(1, 0), CheckReaction::ShowSummary);  // groups count apart
  EXPECT_EQ(check(0, 2), CheckReaction::ShowSummary);
  // Checking the last unchecked copy of group 0 is refused. Its mark is taken back and KeptOneCopy
  // is returned, so copy 1 stays clear.
  EXPECT_EQ(check(0, 1), CheckReaction::KeptOneCopy);
  EXPECT_EQ(CheckMarkTexts(rows[0].children), (Texts{"1", "0", "1"}));
  EXPECT_EQ(check(1, 1), CheckReaction::KeptOneCopy);
  EXPECT_EQ(CheckMarkTexts(rows[1].children), (Texts{"1", "0"}));
}

TEST(CheckRules, KeywordRowsFollowAPlainPrefix) {
  SectionResults r;
  r.kw.types = {"Folder name", "File name", "File name", "File name", "File name"};
  r.kw.values = {"C:\\Temp", "C:\\Temp\\a.txt", "C:\\Temp2\\b.txt", "C:\\Other\\c.txt", "c:\\temp\\d.txt"};
  r.kw.checks = {"0", "0", "0", "0", "0"};
  ResultRows rows = BuildRows(SectionCode::KW, r);

  rows[0].checked = true;
  // Checking a Folder name row also checks each row whose value starts with the folder text as a
  // plain, case-sensitive prefix, and disables those rows' boxes. "C:\Temp2\b.txt" matches
  // "C:\Temp", but "c:\temp\d.txt" does not.
  EXPECT_EQ(ApplyCheckRules(SectionCode::KW, true, {0}, rows, r), CheckReaction::ShowSummary);
  EXPECT_EQ(CheckMarkTexts(rows), (Texts{"1", "1", "1", "0", "0"}));
  EXPECT_EQ(r.kw.checks, (Texts{"1", "1", "1", "0", "0"}));
  EXPECT_TRUE(rows[0].checkBoxEnabled);
  EXPECT_FALSE(rows[1].checkBoxEnabled);
  EXPECT_FALSE(rows[2].checkBoxEnabled);
  EXPECT_TRUE(rows[4].checkBoxEnabled);

  // Unchecking the folder clears the rows it pulled in and enables every box again.
  rows[0].checked = false;
  ApplyCheckRules(SectionCode::KW, true, {0}, rows, r);
  EXPECT_EQ(r.kw.checks, (Texts{"0", "0", "0", "0", "0"}));
  // ColumnText names the failing row in the message.
  for (const ResultRow& row : rows) EXPECT_TRUE(row.checkBoxEnabled) << ColumnText(row, 1);
}

// The system's own settings are shown for what they are, never offered.
TEST(CheckRules, KeywordRowsOfSystemSettingsHaveNoBox) {
  SectionResults r;
  r.kw.types = {"Registry key", "Registry value", "Registry key"};
  r.kw.values = {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\app\\",
                 "HKEY_CURRENT_CONFIG\\Software\\ ---> app ---> 1", "HKEY_LOCAL_MACHINE\\SOFTWARE\\app\\"};
  r.kw.checks = {"0", "0", "0"};
  // The key below HKEY_LOCAL_MACHINE\SYSTEM and the value under HKEY_CURRENT_CONFIG get no box,
  // while the HKEY_LOCAL_MACHINE\SOFTWARE key does.
  ResultRows rows = BuildRows(SectionCode::KW, r);
  EXPECT_FALSE(rows[0].checkBoxShown);
  EXPECT_FALSE(rows[1].checkBoxShown);
  EXPECT_TRUE(rows[2].checkBoxShown);
  rows[0].checked = true;
  // Even when a mark is forced onto a row without a box, nothing is written back.
  EXPECT_EQ(ApplyCheckRules(SectionCode::KW, true, {0}, rows, r), CheckReaction::None);
  EXPECT_EQ(r.kw.checks, (Texts{"0", "0", "0"}));
}

TEST(CheckRules, OtherSectionsKeepTheMarkOnly) {
  SectionResults r;
  r.hi.names = {"Internet explorer"};
  ResultRows rows = BuildRows(SectionCode::HI, r);
  rows[0].checked = true;
  // HI has no check list to update. The rules return None but leave the row's mark as it was set.
  EXPECT_EQ(ApplyCheckRules(SectionCode::HI, true, {0}, rows, r), CheckReaction::None);
  EXPECT_TRUE(rows[0].checked);
}

TEST(MultiCheck, WildcardMasks) {
  struct Case {
    const char* text;
    const char* mask;
    bool matches;
  };
  // "*" matches any run of characters, including none. "?" matches exactly one character, counted
  // in UTF-8 rather than in bytes. Brackets are literal, and an empty mask matches only empty
  // text.
  for (const Case& c : {Case{"REPORT.TMP", "*.TMP", true},
                        {"REPORT.TMP.TXT", "*.TMP", false},
                        {".TMP", "*.TMP", true},
                        {"A.TMP", "?.TMP", true},
                        {"AB.TMP", "?.TMP", false},
                        {"\xc3\x85.TMP", "?.TMP", true},  // one character, two bytes
                        {"C:\\TEMP\\X", "C:\\*\\X", true},
                        {"AXBXC", "*X*C", true},
                        {"AXBXD", "*X*C", false},
                        {"", "*", true},
                        {"", "", true},
                        {"A", "", false},
                        {"", "?", false},
                        {"[A]", "[A]", true},
                        {"A", "[A]", false}})
    EXPECT_EQ(WildcardMatch(c.text, c.mask), c.matches) << c.text << " / " << c.mask;
}

TEST(MultiCheck, ChecksMatchingCaptionsInAnyCase) {
  SectionResults r;
  r.tf = {{"C:\\a.TMP", "C:\\b.tmp", "C:\\c.txt"}, {"1", "1", "1"}, {"d", "d", "d"}, {"0", "0", "1"}};
  ResultRows rows = BuildRows(SectionCode::TF, r);
  // Case is ignored, so "*.tmp" also checks "C:\a.TMP". Rows the mask misses keep their marks, so
  // c.txt stays checked.
  ApplyMultiCheck(SectionCode::TF, "*.tmp", true, rows, r);
  EXPECT_EQ(r.tf.checks, (Texts{"1", "1", "1"}));
  // "*A.tmp" matches only "C:\a.TMP", so only that row is unchecked.
  ApplyMultiCheck(SectionCode::TF, "*A.tmp", false, rows, r);
  EXPECT_EQ(r.tf.checks, (Texts{"0", "1", "1"}));
}

TEST(MultiCheck, LeavesOneCopyOfEachDuplicateGroupUnchecked) {
  SectionResults r;
  r.df = TwoGroups();
  ResultRows rows = BuildRows(SectionCode::DF, r);
  rows[1].children[1].checked = true;
  // Copies are checked in order until one unchecked copy would remain. Group 0 keeps its last copy
  // clear. In group 1, copy 1 was already checked, so copy 0 is the one left clear.
  ApplyMultiCheck(SectionCode::DF, "*", true, rows, r);
  EXPECT_EQ(CheckMarkTexts(rows[0].children), (Texts{"1", "1", "0"}));
  EXPECT_EQ(CheckMarkTexts(rows[1].children), (Texts{"0", "1"})) << "the one left unchecked stays so";

  // "C:*" unchecks "C:\" and "C:\x;y\". "F:\" was already unchecked.
  ApplyMultiCheck(SectionCode::DF, "C:*", false, rows, r);
  EXPECT_EQ(CheckMarkTexts(rows[0].children), (Texts{"0", "0", "0"}));
  // "?:\" matches "C:\" and "F:\" but not "C:\x;y\". Both matches are checked because the third
  // copy stays clear.
  ApplyMultiCheck(SectionCode::DF, "?:\\", true, rows, r);  // two of three: one is still left
  EXPECT_EQ(CheckMarkTexts(rows[0].children), (Texts{"1", "0", "1"}));
}

TEST(MultiCheck, OnlyShortcutsAndTemporaryFilesKeepTheirMarks) {
  SectionResults r;
  r.ca = {{"a.gif"}, {"1"}, {"d"}, {"u"}, {"0"}};
  ResultRows rows = BuildRows(SectionCode::CA, r);
  // The CA row takes the mark in the view, but the mask does not change the CA check list.
  ApplyMultiCheck(SectionCode::CA, "*", true, rows, r);
  EXPECT_TRUE(rows[0].checked);
  EXPECT_EQ(r.ca.checks, Texts{"0"});
}

TEST(ExpandCommands, ActOnGroupsWhileDuplicateFilesIsChecked) {
  SectionResults r;
  r.df = TwoGroups();
  ResultRows rows = BuildRows(SectionCode::DF, r);
  rows[1].children[1].checked = true;
  auto expanded = [&] { return std::vector<bool>{rows[0].expanded, rows[1].expanded}; };

  ApplyExpandCommand(ExpandCommand::ExpandAll, SectionCode::DF, rows);
  EXPECT_EQ(expanded(), (std::vector<bool>{true, true}));
  // ExpandChecked opens only groups that hold a checked copy. Here that is group 1 alone, and
  // group 0 is closed.
  ApplyExpandCommand(ExpandCommand::ExpandChecked, SectionCode::DF, rows);
  EXPECT_EQ(expanded(), (std::vector<bool>{false, true}));
  ApplyExpandCommand(ExpandCommand::CollapseAll, SectionCode::DF, rows);
  EXPECT_EQ(expanded(), (std::vector<bool>{false, false}));

  // For any section other than DF, or for no section, the commands change nothing.
  for (auto other : {std::optional<SectionCode>(SectionCode::TF), std::optional<SectionCode>()}) {
    ApplyExpandCommand(ExpandCommand::ExpandAll, other, rows);
    EXPECT_EQ(expanded(), (std::vector<bool>{false, false}));
  }
}

}  // namespace
}  // namespace nx

namespace nx {
namespace {

// The first value above 40 picks a group. The predicate must then accept one of that group's
// sections, here TF, CO or AS in order. A group whose sections it rejects gives nullopt.
TEST(MultiCheckSection, FollowsTheExpandedGroupAndItsCheckedButton) {
  auto only = [](SectionCode wanted) { return [wanted](SectionCode code) { return code == wanted; }; };
  EXPECT_EQ(MultiCheckSection({201, 31, 31}, only(SectionCode::TF)), SectionCode::TF);
  EXPECT_EQ(MultiCheckSection({201, 31, 31}, only(SectionCode::KW)), std::nullopt);  // not one it serves
  EXPECT_EQ(MultiCheckSection({31, 108, 31}, only(SectionCode::CO)), SectionCode::CO);
  EXPECT_EQ(MultiCheckSection({31, 31, 128}, only(SectionCode::AS)), SectionCode::AS);
  EXPECT_EQ(MultiCheckSection({40, 31, 31}, only(SectionCode::TF)), std::nullopt);  // 40 is not taller than 40
  EXPECT_EQ(MultiCheckSection({31, 31, 31}, only(SectionCode::UE)), std::nullopt);
}

}  // namespace
}  // namespace nx
