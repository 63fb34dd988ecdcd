// The Cookies section over today's browsers' real cookie databases: rows by
// site and profile, the exclusion list, a browser that holds its database,
// backups, and Internet Explorer's cookies by site.
#include <gtest/gtest.h>

#include "cleaners/internet/CookieSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/BrowserBed.h"
#include "tests/wine/UrlCacheFixtures.h"
#include "tests/wine/WineFileTools.h"

namespace nx::test {
namespace {

class BrowserCookiesWineTest : public testing::Test {
protected:
  // The scan looks in the bed's fixture folders for the browsers' cookie databases.
  BrowserCookiesWineTest() {
    host.current = SectionCode::CO;
    tools.folders = bed.folders;
  }
  // "site | browser | count" of every row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // Columns 5, 6 and 7 hold the site, the browser and the cookie count.
    for (const ResultRow& row : host.rows)
      rows.push_back(ColumnText(row, 5) + " | " + ColumnText(row, 6) + " | " + ColumnText(row, 7));
    return rows;
  }
  // As the window does, the marks go into the section's lists too.
  void CheckAll(std::string_view browser = "") {
    // An empty browser name ticks every row; any other name ticks only that browser's rows and
    // unticks the rest.
    for (ResultRow& row : host.rows) row.checked = browser.empty() || ColumnText(row, 6) == browser;
    WriteCheckMarks(SectionCode::CO, host.rows, host.results);
  }
  // at() throws on an index past the end, so a wrong index fails the test instead of touching
  // another row.
  void Check(std::initializer_list<size_t> rows, bool checked = true) {
    for (size_t row : rows) host.rows.at(row).checked = checked;
    WriteCheckMarks(SectionCode::CO, host.rows, host.results);
  }
  static std::string Cookies(const std::string& database, const std::string& site) {
    // ends_with is case sensitive. A Chromium backup such as "Google Chrome Cookies.sqlite"
    // therefore counts from the cookies table, while "Firefox cookies.sqlite" counts from
    // moz_cookies.
    const bool firefox = database.ends_with("cookies.sqlite");  // Chromium's backups end in "Cookies.sqlite"
    return BrowserBed::Query(database, firefox ? "SELECT count(*) FROM moz_cookies WHERE host LIKE '%" + site + "'"
                                               : "SELECT count(*) FROM cookies WHERE host_key LIKE '%" + site + "'");
  }
  // The cookies per site of a database, "a b c" as counts of a.test, b.test, c.test.
  static std::string Counts(const std::string& database) {
    // A full fixture database reads "3 1 4", and an emptied one reads "0 0 0".
    return Cookies(database, "a.test") + " " + Cookies(database, "b.test") + " " + Cookies(database, "c.test");
  }
  std::string ChromeCookies() const { return bed.chrome + "Default\\Network\\Cookies"; }
  std::string EdgeCookies() const { return bed.edge + "Cookies"; }
  std::string FirefoxCookies() const { return bed.firefox + "cookies.sqlite"; }

  BrowserBed bed;
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  // The Internet Explorer cookies come from this object's entries, which only the last test fills.
  NamedCookies cache;  // Internet Explorer's, as today's Windows names their files
  InternetSectionTools tools{wine.tools, cache, world->registry()};
  ScriptedHost host;
};

// The rows are grouped by profile in the order Chrome, Edge, Firefox, and by site within each
// profile. Checking rows 0, 2 and 7 picks Chrome's a.test, Chrome's c.test and Firefox's b.test.
// That leaves Chrome at "0 1 0", Edge untouched, Firefox at "3 0 4", and 6 rows. The integrity
// checks then cover both changed databases, Firefox's in WAL mode.
TEST_F(BrowserCookiesWineTest, EachProfilesSitesAreRowsAndOnlyTheCheckedOnesGo) {
  CookieScan(host, tools);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a.test | Google Chrome | 3", "b.test | Google Chrome | 1",
                                              "c.test | Google Chrome | 4", "a.test | Microsoft Edge | 3",
                                              "b.test | Microsoft Edge | 1", "c.test | Microsoft Edge | 4",
                                              "a.test | Firefox | 3", "b.test | Firefox | 1", "c.test | Firefox | 4"}));
  ASSERT_EQ(host.rows.size(), 9u);
  EXPECT_EQ(host.rows[0].caption, "a.test");
  EXPECT_FALSE(ColumnText(host.rows[0], 2).empty());  // last used
  EXPECT_FALSE(ColumnText(host.rows[0], 4).empty());  // expires
  std::uint64_t bytes = 0;
  // The section's total is the sum of column 1 over all rows.
  for (const ResultRow& row : host.rows) bytes += std::stoull(ColumnText(row, 1));
  EXPECT_EQ(host.results.co.totalSize, std::to_string(bytes));
  EXPECT_TRUE(host.messages.empty());

  Check({0, 2, 7});
  CookieDelete(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The cookies were deleted successfully!");
  EXPECT_EQ(Counts(ChromeCookies()), "0 1 0");
  EXPECT_EQ(Counts(EdgeCookies()), "3 1 4");
  EXPECT_EQ(Counts(FirefoxCookies()), "3 0 4");
  EXPECT_EQ(host.rows.size(), 6u);
  for (const std::string& database : {ChromeCookies(), FirefoxCookies()})
    EXPECT_EQ(BrowserBed::Query(database, "PRAGMA integrity_check"), "ok") << database;
}

// Exclusion ignores case, so "B.TEST;" hides b.test in all three profiles, leaving 6 rows. The
// list is read again at deletion time: the mask "c.*", set after every row was ticked, still keeps
// all four c.test cookies in each database.
TEST_F(BrowserCookiesWineTest, AnExcludedSiteIsNeverListedNorDeleted) {
  host.settings.ExcludeCookies = "B.TEST;";
  CookieScan(host, tools);
  EXPECT_EQ(host.rows.size(), 6u);
  for (const ResultRow& row : host.rows) EXPECT_NE(ColumnText(row, 5), "b.test");

  // Excluded after the scan: its checked rows still keep their cookies.
  host.settings.ExcludeCookies.clear();
  CookieScan(host, tools);
  CheckAll();
  host.settings.ExcludeCookies = "c.*;";
  CookieDelete(host, tools);
  EXPECT_EQ(Counts(ChromeCookies()), "0 0 4");
  EXPECT_EQ(Counts(EdgeCookies()), "0 0 4");
  EXPECT_EQ(Counts(FirefoxCookies()), "0 0 4");
}

// BEGIN EXCLUSIVE takes SQLite's write lock, as a running browser would. The scan still lists the
// 6 rows of Edge and Firefox and gives one message naming the path and Google Chrome. The lock
// ends with the block.
TEST_F(BrowserCookiesWineTest, ADatabaseTheBrowserHoldsKeepsItsRowsAndTheMessageNamesTheBrowser) {
  {
    SqliteDatabase browser(ChromeCookies(), SqliteDatabase::Access::ReadWrite);
    ASSERT_TRUE(browser.Execute("BEGIN EXCLUSIVE"));
    CookieScan(host, tools);
    EXPECT_EQ(host.rows.size(), 6u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(ChromeCookies() + ": held by Google Chrome while it runs; close it"),
              std::string::npos)
        << host.messages[0];
  }
  CookieScan(host, tools);
  CheckAll("Google Chrome");
  // Row 3 is Edge's a.test because Chrome's three rows come first.
  Check({3});  // Edge's a.test
  SqliteDatabase browser(ChromeCookies(), SqliteDatabase::Access::ReadWrite);
  ASSERT_TRUE(browser.Execute("BEGIN EXCLUSIVE"));
  CookieDelete(host, tools);
  // The lock is released only after the deletion. Chrome keeps every cookie, and Edge loses only
  // a.test. Eight rows remain: Chrome's three, Edge's other two and Firefox's three.
  browser.Rollback();
  EXPECT_NE(host.messages.back().find("1 cookies could not be removed!"), std::string::npos) << host.messages.back();
  EXPECT_NE(host.messages.back().find(ChromeCookies() + ": held by Google Chrome"), std::string::npos);
  EXPECT_EQ(Counts(ChromeCookies()), "3 1 4");
  EXPECT_EQ(Counts(EdgeCookies()), "0 1 4");
  EXPECT_EQ(Rows().front(), "a.test | Google Chrome | 3");
  EXPECT_EQ(host.rows.size(), 8u);

  // A browser that opened the file for itself alone holds it just the same.
  HANDLE held =
      CreateFileW(Long(EdgeCookies()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // This lock is the file's own share mode 0, not SQLite's. The scan still reports the database as
  // held by Edge and changes nothing.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  CookieScan(host, tools);
  CloseHandle(held);
  EXPECT_NE(host.messages.back().find(EdgeCookies() + ": held by Microsoft Edge while it runs"), std::string::npos)
      << host.messages.back();
  EXPECT_EQ(Counts(EdgeCookies()), "0 1 4");
}

// Without a backup folder no copy can be made, so the first deletion leaves Firefox whole. The
// rows stay ticked, so after MakeFolder the second deletion empties Firefox. The copy is named by
// browser and file name, here "Firefox cookies.sqlite", and holds every cookie.
TEST_F(BrowserCookiesWineTest, WithBackupOnEachDatabaseIsCopiedFirstAndNoCopyMeansNoDeletion) {
  host.settings.Backup = true;
  host.settings.BackupDir = bed.root + "Backup\\";
  CookieScan(host, tools);
  CheckAll("Firefox");
  CookieDelete(host, tools);  // the backup folder is missing
  EXPECT_NE(host.messages.back().find(FirefoxCookies() + ": no backup copy could be made"), std::string::npos)
      << host.messages.back();
  EXPECT_EQ(Counts(FirefoxCookies()), "3 1 4");

  MakeFolder(host.settings.BackupDir);
  CookieDelete(host, tools);
  EXPECT_EQ(Counts(FirefoxCookies()), "0 0 0");
  const std::string copy = host.settings.BackupDir + "Firefox cookies.sqlite";
  EXPECT_EQ(Counts(copy), "3 1 4");
  EXPECT_EQ(BrowserBed::Query(copy, "PRAGMA integrity_check"), "ok");

  // A second deletion keeps the first copy as it was.
  CookieScan(host, tools);
  CheckAll("Google Chrome");
  CookieDelete(host, tools);
  CookieScan(host, tools);
  CheckAll("Microsoft Edge");
  // After the rescan, row 0 is Edge's a.test, since Chrome has no rows left. Unticking it leaves
  // Edge at "3 0 0". The Firefox copy still reads "3 1 4". Chromium copies get ".sqlite" added to
  // "Cookies".
  Check({0}, false);
  CookieDelete(host, tools);
  EXPECT_EQ(Counts(host.settings.BackupDir + "Google Chrome Cookies.sqlite"), "3 1 4");
  EXPECT_EQ(Counts(host.settings.BackupDir + "Microsoft Edge Cookies.sqlite"), "3 1 4");
  EXPECT_EQ(Counts(EdgeCookies()), "3 0 0");
  EXPECT_EQ(Counts(copy), "3 1 4");
  // The copy put back in its place gives every cookie back.
  ASSERT_TRUE(CopyFileW(Long(copy).c_str(), Long(FirefoxCookies()).c_str(), FALSE));
  EXPECT_EQ(Counts(FirefoxCookies()), "3 1 4");
}

// In the unattended full scan, nothing is deleted while ExcludeCookiesKnown is false. Once it is
// true, every ticked cookie goes and the rows empty.
TEST_F(BrowserCookiesWineTest, TheUnattendedScanDeletesNoBrowserCookieWhileTheExclusionListIsUnknown) {
  host.fullScanRunning = true;
  CookieScan(host, tools);
  CheckAll();
  host.settings.ExcludeCookiesKnown = false;
  CookieDeleteUnasked(host, tools);
  for (const std::string& database : {ChromeCookies(), EdgeCookies(), FirefoxCookies()})
    EXPECT_EQ(Counts(database), "3 1 4") << database;

  host.settings.ExcludeCookiesKnown = true;
  CookieDeleteUnasked(host, tools);
  for (const std::string& database : {ChromeCookies(), EdgeCookies(), FirefoxCookies()})
    EXPECT_EQ(Counts(database), "0 0 0") << database;
  EXPECT_TRUE(host.rows.empty());
}

TEST_F(BrowserCookiesWineTest, InternetExplorersCookiesAreListedExcludedAndAddedBySite) {
  // Removing the bed leaves no browser databases, so only the URL cache's cookies are listed.
  RemoveTree(bed.root);
  const std::string f = FreshFixture('T');
  for (const char* name : {"JCH66TQ8.txt", "Q2W9ZK1L.txt"}) MakeFile(f + name, "cookie");
  // The site is the part of the URL after "@" up to the next "/", and each entry makes one row.
  cache.entries = {{.url = "Cookie:anna@shop.example.net/", .localFile = f + "JCH66TQ8.txt", .size = 6},
                   {.url = "Cookie:anna@news.example.com/x/", .localFile = f + "Q2W9ZK1L.txt", .size = 6}};
  CookieScan(host, tools);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"shop.example.net | Internet Explorer | 1",
                                              "news.example.com | Internet Explorer | 1"}));
  // Row 1 is news.example.com. Its site is appended to the list as "site;" after the confirmation,
  // and the wildcard mask "*.example.*" then hides both sites.
  host.selected = 1;
  AddToExclusionList(host, tools);
  EXPECT_EQ(host.messages.back(),
            "Continue?: Do you want to add the following to the exclusion list:\r\nnews.example.com ?");
  EXPECT_EQ(host.settings.ExcludeCookies, "news.example.com;");
  CookieScan(host, tools);
  EXPECT_EQ(Rows(), std::vector<std::string>{"shop.example.net | Internet Explorer | 1"});
  host.settings.ExcludeCookies = "*.example.*;";
  CookieScan(host, tools);
  EXPECT_TRUE(host.rows.empty());
}

}  // namespace
}  // namespace nx::test
