/*
 * Checks the plain-text report of a comparison, built from result rows and the two file detail
 * lines.
 */
#include <gtest/gtest.h>

#include "app/logic/ComparisonReport.h"

namespace nx {
namespace {

TEST(ComparisonReport, HeadingCategoriesAndPathsLineByLine) {
  ResultRows rows = {
      {.caption = "Deleted files", .columns = {"2"}, .children = {{.caption = "C:\\a.txt"}, {.caption = "C:\\b.txt"}}},
      {.caption = "New files", .columns = {"1"}, .children = {{.caption = "C:\\c.txt"}}}};
  std::vector<std::string> details = {"File 1: C:\\one.ndsf    [1/2/2004 1:04:05 PM]", "File 2: C:\\two.ndsf    [1/3/2004]"};
  // The two times in the heading are the bracketed parts of the detail lines. Each category gets
  // three space-only lines above it, a count taken from its first column, one space-only line,
  // then one child caption per line, all ending in CRLF.
  EXPECT_EQ(ComparisonReport(rows, details, true),
            "Changes on disks between 1/2/2004 1:04:05 PM and 1/3/2004.\r\n"
            " \r\n \r\n \r\n"
            "Deleted files    (2 item(s) were found.)\r\n"
            " \r\n"
            "C:\\a.txt\r\nC:\\b.txt\r\n"
            " \r\n \r\n \r\n"
            "New files    (1 item(s) were found.)\r\n"
            " \r\n"
            "C:\\c.txt\r\n");
  // With no rows and a single detail line without brackets, both times are empty; false picks the
  // registry wording.
  EXPECT_EQ(ComparisonReport({}, {"File 1: No file loaded"}, false), "Changes in registry between  and .\r\n");
}

}  // namespace
}  // namespace nx
