// The URL cache adapter against Wine's WinInet, and the Cookies section on
// it: cookies set through WinInet, listed, excluded, deleted by URL.
#include <gtest/gtest.h>

#include "cleaners/internet/CookieSection.h"
#include "core/FormatSize.h"
#include "services/RegistryFunctions.h"
#include "services/SettingsStore.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/UrlCacheFixtures.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"

namespace nx::test {
namespace {

// An empty pattern lists the cache's non-cookie entries, and "Cookie:" lists only the cookies, as
// the two tests below show.
std::vector<UrlCacheEntry> Ours(std::string_view pattern) {
  std::vector<UrlCacheEntry> found;
  FixtureUrlCache().Enumerate(pattern, [&](const UrlCacheEntry& entry) { found.push_back(entry); });
  return found;
}

TEST(UrlCacheWineTest, CommittedEntriesAreListedWithSizeAndDateAndDeletedByUrl) {
  UrlCacheFixtures fixtures;
  Win32UrlCache cache;
  // The date fields follow SYSTEMTIME: year, month, day of week, day, then time. So {2003, 1, 0,
  // 4, ...} shows as "2003-01-04". The size is the content's byte count: 12 for the page and 3 for
  // "jpg".
  const std::string page = fixtures.Commit("cache/page.htm", "<p>hello</p>", {2004, 5, 0, 3, 12, 0, 0, 0});
  const std::string picture = fixtures.Commit("cache/picture.jpg", "jpg", {2003, 1, 0, 4, 12, 0, 0, 0});
  ASSERT_FALSE(page.empty());

  std::vector<UrlCacheEntry> entries = Ours("");
  ASSERT_EQ(entries.size(), 2u);
  // Sorting by URL in descending order puts picture.jpg before page.htm, whatever order the cache
  // enumerates in.
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.url > b.url; });
  EXPECT_EQ(entries[0].url, "http://neatrix.test/cache/picture.jpg");
  EXPECT_EQ(entries[0].localFile, picture);
  EXPECT_EQ(entries[0].size, 3u);
  EXPECT_EQ(CacheDateText(entries[0].lastModified, Formats("yyyy-MM-dd", "HH:mm:ss")), "2003-01-04");
  EXPECT_EQ(entries[1].size, 12u);
  EXPECT_TRUE(Ours("Cookie:").empty());

  // Delete succeeds once, then reports false for an entry that is gone.
  EXPECT_TRUE(cache.Delete("http://neatrix.test/cache/page.htm"));
  EXPECT_FALSE(cache.Delete("http://neatrix.test/cache/page.htm"));
  entries = Ours("");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].url, "http://neatrix.test/cache/picture.jpg");
}

TEST(UrlCacheWineTest, CookiesAreTheirOwnEnumeration) {
  UrlCacheFixtures fixtures;
  fixtures.SetCookie("", "session");
  std::vector<UrlCacheEntry> cookies = Ours("Cookie:");
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_TRUE(cookies[0].url.starts_with("Cookie:")) << cookies[0].url;
  EXPECT_TRUE(Exists(cookies[0].localFile)) << cookies[0].localFile;
  EXPECT_GT(cookies[0].size, 0u);
  EXPECT_TRUE(Ours("").empty());
}

class CookiesWineTest : public testing::Test {
protected:
  CookiesWineTest() {
    host.current = SectionCode::CO;
    // Logging both scans and deletions fills host.log for the checks below.
    host.settings.LoggScans = host.settings.LoggDeleted = true;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    // rfind gives npos when there is no backslash, and npos + 1 wraps to 0, so the whole caption
    // is kept.
    for (const ResultRow& row : host.rows) captions.push_back(row.caption.substr(row.caption.rfind('\\') + 1));
    return captions;
  }

  std::unique_ptr<TestWorld> world = MakeTestWorld();
  std::string f = FreshFixture('T');
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  FixtureUrlCache cache;
  InternetSectionTools tools{wine.tools, cache, world->registry()};
  ScriptedHost host;
};

TEST_F(CookiesWineTest, ScanListsWinInetCookiesThenExcludedOnesStayHidden) {
  UrlCacheFixtures fixtures;
  fixtures.SetCookie("", "session");
  CookieScan(host, tools);
  ASSERT_EQ(host.rows.size(), 1u);
  const ResultRow row = host.rows[0];
  // Column 1 is the cookie file's size on disk, column 3 its URL and column 5 its site.
  EXPECT_EQ(ColumnText(row, 1), std::to_string(QueryFileSize(wine.finder, row.caption)));
  EXPECT_TRUE(ColumnText(row, 3).starts_with("Cookie:")) << ColumnText(row, 3);
  EXPECT_TRUE(ColumnText(row, 3).ends_with("@neatrix.test/")) << ColumnText(row, 3);
  EXPECT_EQ(host.results.co.totalSize, ColumnText(row, 1));
  EXPECT_EQ(host.log.front(), "Scan for cookies started.");
  EXPECT_TRUE(host.log.back().starts_with("1 cookies were found. (")) << host.log.back();

  // The cookie's site goes on the list: today's files have random names.
  const std::string name = ColumnText(row, 5);
  EXPECT_EQ(name, "neatrix.test");
  host.selected = 0;
  // Answer 1 accepts the confirmation. Excluding the cookie removes its row, stores the list in
  // the registry and leaves the cookie file on disk.
  host.messageAnswers = {1};
  AddToExclusionList(host, tools);
  EXPECT_EQ(host.messages.back(),
            "Continue?: Do you want to add the following to the exclusion list:\r\n" + name + " ?");
  EXPECT_TRUE(host.rows.empty());
  EXPECT_EQ(host.settings.ExcludeCookies, name + ";");
  EXPECT_EQ(ReadValue(world->registry(), RootKey::CurrentUser, kSettingsKey, "ExcludeCookies"),
            RegistryData(name + ";"));
  EXPECT_TRUE(Exists(row.caption));
  CookieScan(host, tools);
  EXPECT_TRUE(host.rows.empty());
}

TEST_F(CookiesWineTest, DeleteRemovesTheCheckedCookiesFromWinInet) {
  UrlCacheFixtures fixtures;
  fixtures.SetCookie("", "session");
  CookieScan(host, tools);
  ASSERT_EQ(host.rows.size(), 1u);

  // With nothing ticked, only the message is shown and the row stays.
  CookieDelete(host, tools);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Message: Nothing is selected!"});
  EXPECT_EQ(host.rows.size(), 1u);

  host.rows[0].checked = true;
  const std::string url = ColumnText(host.rows[0], 3);
  const std::string size = ColumnText(host.rows[0], 1);
  host.log.clear();
  CookieDelete(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The cookies were deleted successfully!");
  // status[0] carries the phase and status[1] the URL being deleted. The log ends with the deleted
  // size formatted from the row's bytes.
  EXPECT_EQ(host.status[0].back(), "Deleting cookies. Please wait...");
  EXPECT_EQ(host.status[1].back(), url);
  EXPECT_EQ(host.log, (std::vector<std::string>{"Started deleting cookies.", "Finished deleting cookies.",
                                                "Deleted size: " + FormatSize(std::stoll(size)) + "."}));
  EXPECT_TRUE(host.rows.empty());
  EXPECT_EQ(host.results.co.totalSize, "0");
  EXPECT_TRUE(Ours("Cookie:").empty());
}

TEST_F(CookiesWineTest, TheFullScanDeletesTheCheckedCookiesOnlyWhenTheExclusionListIsKnown) {
  UrlCacheFixtures fixtures;
  fixtures.SetCookie("", "session");
  host.fullScanRunning = true;
  CookieScan(host, tools);
  ASSERT_EQ(host.rows.size(), 1u);
  host.rows[0].checked = true;
  host.log.clear();
  // The host starts with ExcludeCookiesKnown false, so the unattended deletion only logs why it
  // stopped and keeps the cookie and its row.
  CookieDeleteUnasked(host, tools);
  EXPECT_EQ(host.log, std::vector<std::string>{
                          "The cookies were not deleted, because the cookie exclusion list could not be read."});
  EXPECT_EQ(Ours("Cookie:").size(), 1u);
  EXPECT_EQ(host.rows.size(), 1u);

  host.settings.ExcludeCookiesKnown = true;
  host.log.clear();
  CookieDeleteUnasked(host, tools);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.log, (std::vector<std::string>{"Started deleting cookies.", "Finished deleting cookies."}));
  EXPECT_TRUE(host.rows.empty());
  EXPECT_TRUE(Ours("Cookie:").empty());
  EXPECT_EQ(host.results.co.totalSize, "0");
  EXPECT_EQ(host.states.back(), "summary 5");
}

// Masks are matched against the file name shown, not the URL, and without regard to case. "[" and
// "]" each match any character, so "ab[1].txt" hides ab[1].txt, ab(1).txt and AB[1].TXT but not
// ab[2].txt. The empty item in ";;" hides nothing, and "?" also matches any one character.
TEST_F(CookiesWineTest, ExclusionItemsAreMasksWithBracketsAsAnyCharacter) {
  NamedCookies named;
  for (const char* name : {"ab[1].txt", "ab(1).txt", "AB[1].TXT", "ab[2].txt", "user@kept[1].txt"}) {
    MakeFile(f + name, "cookie");
    named.entries.push_back({.url = std::string("Cookie:user@") + name, .localFile = f + name, .size = 6});
  }
  // This entry's file is never made, and the cache refuses to delete its URL.
  named.entries.push_back({.url = "Cookie:user@gone/", .localFile = f + "gone[1].txt", .size = 9});
  named.refused = {"Cookie:user@gone/"};
  InternetSectionTools fake{wine.tools, named, world->registry()};

  struct Case {
    std::string list;
    std::vector<std::string> shown;
  };
  for (const Case& c : std::vector<Case>{
           {"", {"ab[1].txt", "ab(1).txt", "AB[1].TXT", "ab[2].txt", "user@kept[1].txt", "gone[1].txt"}},
           {"ab[1].txt;", {"ab[2].txt", "user@kept[1].txt", "gone[1].txt"}},
           {"user*;ab[2].txt", {"ab[1].txt", "ab(1).txt", "AB[1].TXT", "gone[1].txt"}},
           {"GONE[1].TXT;;ab?2?.txt;", {"ab[1].txt", "ab(1).txt", "AB[1].TXT", "user@kept[1].txt"}},
       }) {
    host.settings.ExcludeCookies = c.list;
    CookieScan(host, fake);
    EXPECT_EQ(Captions(), c.shown) << c.list;
  }
  // A gone file is listed with size 0; the total is what the cache reports.
  host.settings.ExcludeCookies = "ab*;";
  CookieScan(host, fake);
  EXPECT_EQ(ColumnText(host.rows[1], 1), "0");
  EXPECT_EQ(host.results.co.totalSize, "15");

  // Rows the cache refuses leave the list all the same and are counted.
  for (ResultRow& row : host.rows) row.checked = true;
  // Both deletions are tried in row order. The refused one is counted in the message, yet its row
  // is removed too.
  CookieDelete(host, fake);
  EXPECT_EQ(named.deleted, (std::vector<std::string>{"Cookie:user@user@kept[1].txt", "Cookie:user@gone/"}));
  EXPECT_EQ(host.messages.back(), "Message: 1 cookies could not be removed!");
  EXPECT_TRUE(host.rows.empty());
}

}  // namespace
}  // namespace nx::test
