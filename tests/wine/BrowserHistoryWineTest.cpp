// The History section's rows of today's browsers over their real history
// databases: Clear takes visits, typed addresses and search terms, keeps
// bookmarks, leaves a database the browser holds, and backs up first.
#include <gtest/gtest.h>

#include "cleaners/internet/HistorySection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/BrowserBed.h"
#include "tests/wine/WineFileTools.h"
#include "win32/Win32UrlHistory.h"

namespace nx::test {
namespace {

class BrowserHistoryWineTest : public testing::Test {
protected:
  // The plugin tools are given bed.root + "Plugins\\", so that folder must exist. The added search
  // term is linked by url_id to the a.test page, making keyword_search_terms hold one row before
  // any clearing.
  BrowserHistoryWineTest() {
    MakeFolder(bed.root + "Plugins");
    // A search, as Chromium keeps it beside the page it led to.
    SqliteDatabase chrome(ChromeHistory(), SqliteDatabase::Access::ReadWrite);
    Require(chrome.Execute("INSERT INTO keyword_search_terms (keyword_id, url_id, term, normalized_term) "
                           "SELECT 2, id, 'Fixture', 'fixture' FROM urls WHERE url = 'http://a.test/'"),
            "add a search term");
    BuildHistoryTable(host, tools);
    host.Show(SectionCode::HI);
  }
  void Tick(std::initializer_list<std::string_view> captions) {
    // Only rows whose caption is listed exactly are ticked. No WriteCheckMarks follows, since
    // RunPlugins reads the rows' own marks.
    for (ResultRow& row : host.rows)
      row.checked = std::find(captions.begin(), captions.end(), row.caption) != captions.end();
  }
  std::string ChromeHistory() const { return bed.chrome + "Default\\History"; }
  std::string EdgeHistory() const { return bed.edge + "History"; }
  std::string Places() const { return bed.firefox + "places.sqlite"; }
  // The table text may carry a WHERE clause, as in Count(Places(), "moz_places WHERE foreign_count
  // > 0").
  static std::string Count(const std::string& database, const std::string& table) {
    return BrowserBed::Query(database, "SELECT count(*) FROM " + table);
  }

  BrowserBed bed;
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  PluginTools plugins{world->registry(), wine.finder, wine.removal, wine.files, wine.codec, {}, wine.guard};
  Win32UrlHistory urlHistory;
  HistorySectionTools tools{plugins, urlHistory, bed.root + "Plugins\\", bed.folders};
  ScriptedHost host;
};

TEST_F(BrowserHistoryWineTest, ARowForEachBrowserFoundWithItsDescription) {
  // The two fixed rows come first and then one row per browser found, so descriptions[4] is
  // Firefox's.
  std::vector<std::string> names = host.results.hi.names;
  EXPECT_EQ(names, (std::vector<std::string>{"Internet explorer", "Start menu - Recent documents",
                                             "Google Chrome history", "Microsoft Edge history", "Firefox history"}));
  EXPECT_EQ(host.results.hi.descriptions[4],
            "Clear the visited pages, typed addresses and search terms of Firefox, in every profile.\r\n"
            "Bookmarks are kept.");
}

// Places with foreign_count > 0 are the ones bookmarks refer to. After clearing, moz_places holds
// exactly those, and moz_bookmarks keeps its count. Edge, not ticked, keeps its 3 urls. A
// freelist_count of 0 shows the freed pages were given back.
TEST_F(BrowserHistoryWineTest, ClearTakesTheTickedBrowsersHistoryAndKeepsBookmarks) {
  const std::string bookmarks = Count(Places(), "moz_bookmarks");
  const std::string bookmarked = Count(Places(), "moz_places WHERE foreign_count > 0");
  ASSERT_EQ(Count(ChromeHistory(), "keyword_search_terms"), "1");
  Tick({"Google Chrome history", "Firefox history"});
  RunPlugins(host, tools);
  EXPECT_TRUE(host.messages.empty()) << host.messages.front();

  for (const char* table : {"urls", "visits", "keyword_search_terms", "segments", "visit_source"})
    EXPECT_EQ(Count(ChromeHistory(), table), "0") << table;
  EXPECT_EQ(Count(EdgeHistory(), "urls"), "3");
  EXPECT_EQ(Count(Places(), "moz_historyvisits"), "0");
  EXPECT_EQ(Count(Places(), "moz_inputhistory"), "0");
  EXPECT_EQ(Count(Places(), "moz_places"), bookmarked);
  EXPECT_EQ(Count(Places(), "moz_places WHERE url = 'http://a.test/'"), "1");  // the bookmarked page
  EXPECT_EQ(Count(Places(), "moz_places WHERE url LIKE 'http://_.test/' AND visit_count > 0"), "0");
  EXPECT_EQ(Count(Places(), "moz_bookmarks"), bookmarks);
  for (const std::string& database : {ChromeHistory(), Places()}) {
    EXPECT_EQ(BrowserBed::Query(database, "PRAGMA integrity_check"), "ok") << database;
    EXPECT_EQ(BrowserBed::Query(database, "PRAGMA freelist_count"), "0") << database;  // the space given back
  }
  // Chromium's bookmarks are a file of their own, never touched.
  EXPECT_TRUE(Exists(bed.chrome + "Default\\Bookmarks"));
}

// Firefox's database is held with SQLite's lock, but Edge's is not. Edge is cleared, Firefox keeps
// its 3 visits, and the single message names the path and the browser.
TEST_F(BrowserHistoryWineTest, ADatabaseTheBrowserHoldsKeepsItsHistoryAndTheMessageNamesTheBrowser) {
  Tick({"Firefox history", "Microsoft Edge history"});
  {
    SqliteDatabase browser(Places(), SqliteDatabase::Access::ReadWrite);
    ASSERT_TRUE(browser.Execute("BEGIN EXCLUSIVE"));
    RunPlugins(host, tools);
  }
  EXPECT_EQ(Count(Places(), "moz_historyvisits"), "3");
  EXPECT_EQ(Count(EdgeHistory(), "urls"), "0");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find(Places() + ": held by Firefox while it runs; close it, then try again"),
            std::string::npos)
      << host.messages[0];
}

// The first run's copy is "Google Chrome History.sqlite" with the full history. The second run's
// copy takes the name "Google Chrome History 2.sqlite", because the first name is taken, and holds
// the already emptied history.
TEST_F(BrowserHistoryWineTest, WithBackupOnTheCopyGivesTheHistoryBack) {
  host.settings.Backup = true;
  host.settings.BackupDir = bed.root + "Backup\\";
  MakeFolder(host.settings.BackupDir);
  Tick({"Google Chrome history"});
  RunPlugins(host, tools);
  RunPlugins(host, tools);
  EXPECT_EQ(Count(ChromeHistory(), "urls"), "0");
  const std::string copy = host.settings.BackupDir + "Google Chrome History.sqlite";
  EXPECT_EQ(Count(copy, "urls"), "3");
  EXPECT_EQ(Count(copy, "keyword_search_terms"), "1");
  EXPECT_EQ(Count(host.settings.BackupDir + "Google Chrome History 2.sqlite", "urls"), "0");
}

}  // namespace
}  // namespace nx::test
