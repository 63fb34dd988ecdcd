// The Favorites section on shortcut files in the prefix's Favorites folder,
// and CheckDomain against a web server of the test's own on 127.0.0.1.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>

#include "cleaners/internet/FavoriteSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/LocalHttpServer.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/Win32WebStatus.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// CheckDomain must accept a URL with no scheme, a lowercase scheme or an uppercase one. Only the
// 200 and 302 paths count as existing; 301, 404 and an empty URL do not.
TEST(CheckDomainTest, Only200And302CountAndASilentServerEndsInTime) {
  LocalHttpServer server;
  Win32WebStatus web;
  struct Case {
    std::string url;
    bool exists;
  };
  for (const Case& c : std::vector<Case>{{server.Address("/200"), true},
                                         {"http://" + server.Address("/200"), true},
                                         {"HTTP://" + server.Address("/302"), true},
                                         {server.Address("/301"), false},
                                         {server.Address("/404"), false},
                                         {"", false}})
    EXPECT_EQ(CheckDomain(web, c.url), c.exists) << c.url;

  // The /silent path never answers, so CheckDomain must give up on its own and return false within
  // 20 seconds.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(CheckDomain(web, server.Address("/silent")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

class FavoritesWineTest : public testing::Test {
protected:
  // The constructor checks that FavoritesDir() matches the Favorites folder Windows reports,
  // creating that folder if needed. It then empties and recreates the test's own subfolder f, and
  // the destructor removes it again.
  FavoritesWineTest() {
    wchar_t favorites[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_FAVORITES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, favorites);
    EXPECT_EQ(Narrow(favorites), FavoritesDir());
    RemoveTree(f);
    MakeFolder(f);
    host.current = SectionCode::FA;
    host.settings.LoggScans = true;
  }
  ~FavoritesWineTest() override { RemoveTree(f); }

  // Favorite writes an internet shortcut file with just a section header and a URL= line.
  void Favorite(const std::string& path, const std::string& url) {
    MakeFile(f + path, "[InternetShortcut]\r\nURL=" + url + "\r\n");
  }
  // States lists each row as "caption=icon". In these tests icon 2 is what a fresh scan shows, 1
  // follows a domain found to exist, and 0 one that does not.
  std::vector<std::string> States() const {
    std::vector<std::string> states;
    for (const ResultRow& row : host.rows) states.push_back(row.caption + "=" + std::to_string(row.icon));
    return states;
  }

  // f ends in a backslash, and the folder callback passed to tools strips it, giving
  // "...\NeatrixTest".
  std::string f = FavoritesDir() + "\\NeatrixTest\\";
  LocalHttpServer server;
  Win32WebStatus web;
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  std::vector<std::string> opened;
  FavoriteTools tools{wine.tools, web, [this] { return f.substr(0, f.size() - 1); },
                      [this](const std::string& url) { opened.push_back(url); }};
  ScriptedHost host;
};

// The scan expects three rows: .URL and .url both count, notes.txt is skipped, and captions drop
// the extension. Each row's columns hold the URL and the folder with a trailing backslash. The
// shortcut without a URL= line shows empty text in column 1.
TEST_F(FavoritesWineTest, ScanTestAndDeleteTheShortcutsBelowTheFolder) {
  MakeFolder(f + "Sub");
  Favorite("Example.URL", "http://" + server.Address("/200"));
  Favorite("Sub\\moved.url", server.Address("/301"));
  MakeFile(f + "nothing.url", "[InternetShortcut]\r\nIconIndex=1\r\n");
  MakeFile(f + "notes.txt", "x");
  FavoriteScan(host, tools);
  ASSERT_EQ(host.rows.size(), 3u);
  // Rows are sorted by caption so the indices below are fixed: 0 Example, 1 moved, 2 nothing.
  std::sort(host.rows.begin(), host.rows.end(), [](auto& a, auto& b) { return a.caption < b.caption; });
  EXPECT_EQ(host.rows[0].caption, "Example");
  EXPECT_EQ(host.rows[0].columns, (std::vector<std::string>{"http://" + server.Address("/200"), f}));
  EXPECT_EQ(host.rows[1].columns, (std::vector<std::string>{server.Address("/301"), f + "Sub\\"}));
  EXPECT_EQ(ColumnText(host.rows[2], 1), "");
  EXPECT_EQ(States(), (std::vector<std::string>{"Example=2", "moved=2", "nothing=2"}));
  EXPECT_EQ(host.log.back(), "3 favorites were found. ");
  // Handing the sorted rows back to the host keeps later selections and the rebuilt list in this
  // order.
  host.ReplaceRows(SectionCode::FA, host.rows);

  host.selected = 0;
  VisitWebsite(host, tools);
  EXPECT_EQ(opened, std::vector<std::string>{"http://" + server.Address("/200")});
  CheckSelectedDomain(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The domain exists.");
  host.selected = 2;
  CheckSelectedDomain(host, tools);
  // Row 2 has no URL, so its check reports that the domain does not exist and its icon becomes 0.
  EXPECT_EQ(host.messages.back(), "Message: The domain does not seems to exists.");
  // The states live in the findings, so a rebuilt list shows them.
  host.Show(SectionCode::FA);
  EXPECT_EQ(States(), (std::vector<std::string>{"Example=1", "moved=2", "nothing=0"}));

  // Checking rows 0 and 2 deletes Example.URL and nothing.url, while Sub\moved.url stays along
  // with its row.
  host.rows[0].checked = host.rows[2].checked = true;
  FavoriteDelete(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The favorites were deleted successfully!");
  EXPECT_FALSE(Exists(f + "Example.URL"));
  EXPECT_FALSE(Exists(f + "nothing.url"));
  EXPECT_TRUE(Exists(f + "Sub\\moved.url"));
  EXPECT_EQ(States(), std::vector<std::string>{"moved=2"});
}

TEST_F(FavoritesWineTest, AllCountsFromZeroAndStopLeavesTheRestUntested) {
  // Even-numbered sites point at /200 and odd ones at /404, so exactly 5 of the 10 should exist.
  for (int i = 0; i < 10; ++i) Favorite("site" + std::to_string(i) + ".url", server.Address(i % 2 ? "/404" : "/200"));
  FavoriteScan(host, tools);
  ASSERT_EQ(host.rows.size(), 10u);
  host.status[1].clear();
  CheckAllDomains(host, tools);
  // Progress is counted from 0, so 10 rows show "(0 of 9)" through "(9 of 9)".
  EXPECT_TRUE(host.status[1].front().ends_with(" (0 of 9)")) << host.status[1].front();
  EXPECT_TRUE(host.status[1].back().ends_with(" (9 of 9)")) << host.status[1].back();
  int yes = 0;
  for (const ResultRow& row : host.rows) yes += row.icon == 1;
  EXPECT_EQ(yes, 5);

  // A new scan resets every icon to 2 before the stopped run.
  FavoriteScan(host, tools);
  // Pumps are counted from zero so the stop lands during this check.
  host.pumps = 0;
  host.stopAtPump = 3;
  CheckAllDomains(host, tools);
  std::vector<int> icons;
  // Any tested state maps to 9 and untested rows stay 2. The stop at the third pump leaves only
  // the first two rows tested.
  for (const ResultRow& row : host.rows) icons.push_back(row.icon == 2 ? 2 : 9);
  EXPECT_EQ(icons, (std::vector<int>{9, 9, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_FALSE(host.stop);
  EXPECT_TRUE(host.idle);
}

}  // namespace
}  // namespace nx::test
