// The Cache section's rows of today's browsers: one per profile's cache,
// measured, switched per browser, emptied through the guard when checked.
#include <gtest/gtest.h>

#include "cleaners/internet/BrowserCacheRows.h"
#include "cleaners/internet/CacheSection.h"
#include "services/SettingsStore.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/BrowserBed.h"
#include "tests/wine/UrlCacheFixtures.h"
#include "tests/wine/WineFileTools.h"

namespace nx::test {
namespace {

class NoUrlCache : public UrlCache {
public:
  void Enumerate(std::string_view, const std::function<void(const UrlCacheEntry&)>&) override {}
  bool Delete(std::string_view) override { return false; }
};

class BrowserCacheWineTest : public testing::Test {
protected:
  // The scan reads the browsers under the bed's fixture Local and Roaming folders, not the user's
  // own, because the tools take the bed's folders here.
  BrowserCacheWineTest() {
    host.current = SectionCode::CA;
    tools.folders = bed.folders;
  }
  // "browser | files | bytes" of every row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // Columns 4, 5 and 1 hold the browser, the file count and the bytes, so a row reads, for
    // example, "Firefox | 1 | 849".
    for (const ResultRow& row : host.rows)
      rows.push_back(ColumnText(row, 4) + " | " + ColumnText(row, 5) + " | " + ColumnText(row, 1));
    return rows;
  }
  // Ticks only the rows whose browser column matches exactly and unticks all others.
  // WriteCheckMarks then copies the marks into the section's results, the same way the cookie
  // fixture's comment says the window does.
  void Check(std::string_view browser) {
    for (ResultRow& row : host.rows) row.checked = ColumnText(row, 4) == browser;
    WriteCheckMarks(SectionCode::CA, host.rows, host.results);
  }
  // The profile folder must end in "\"; the result is the Chromium cache data folder, also ending
  // in "\".
  std::string Cached(const std::string& profile) const { return profile + "Cache\\Cache_Data\\"; }

  // Members are built in the order they are declared, so wine, cache and world must come before
  // tools, which is built from them.
  BrowserBed bed;
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  NoUrlCache cache;
  InternetSectionTools tools{wine.tools, cache, world->registry()};
  ScriptedHost host;
};

// Each Chromium profile gets the same three cache files, so Chrome and Edge both show 3 files of
// 1118 bytes. Firefox's one cache2 entry weighs 849 bytes. The Internet Explorer total stays "0"
// because this URL cache lists nothing.
TEST_F(BrowserCacheWineTest, EachProfilesCacheIsARowWithItsFilesAndSizeUnlessSwitchedOff) {
  CacheScan(host, tools);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Google Chrome | 3 | 1118", "Microsoft Edge | 3 | 1118", "Firefox | 1 | 849"}));
  EXPECT_EQ(host.rows[0].caption, bed.chrome + "Default\\");
  EXPECT_EQ(host.results.ca.totalSize, "0");  // Internet Explorer's own

  // The registry switches are read on each scan. EdgeCache 0 drops Edge's row, and FirefoxCache 1
  // keeps Firefox's row. The second scan's rows replace the first scan's rows.
  world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, true)->WriteInteger("EdgeCache", 0);
  world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, true)->WriteInteger("FirefoxCache", 1);
  CacheScan(host, tools);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Google Chrome | 3 | 1118", "Firefox | 1 | 849"}));
}

// Emptying Chrome's cache removes its files but leaves the Cache_Data folder and the profile's
// History in place. Edge's and Firefox's caches stay, and Chrome's row leaves the list.
TEST_F(BrowserCacheWineTest, DeleteEmptiesOnlyTheCheckedCachesAndCountsFilesInUse) {
  CacheScan(host, tools);
  Check("Google Chrome");
  CacheDelete(host, tools);
  EXPECT_EQ(host.messages.back(), "Message: The files were deleted successfully!");
  EXPECT_FALSE(Exists(Cached(bed.chrome + "Default\\") + "index"));
  EXPECT_TRUE(Exists(Cached(bed.chrome + "Default\\")));
  EXPECT_TRUE(Exists(bed.chrome + "Default\\History"));
  EXPECT_TRUE(Exists(Cached(bed.edge) + "index"));
  EXPECT_TRUE(Exists(bed.firefoxCache + "entries\\38F278B659888E8F092554AFD97EC01FA8135FE4"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Microsoft Edge | 3 | 1118", "Firefox | 1 | 849"}));

  // A file the running browser has open stays, and is named.
  const std::string inUse = Cached(bed.edge) + "index";
  // Share mode 0 opens the file exclusively, so the deletion cannot remove it while the handle is
  // open. The handle is closed only after CacheDelete. The other files in the same folder still
  // go, and Edge's row stays first as "3 | 1118".
  HANDLE held = CreateFileW(Long(inUse).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Check("Microsoft Edge");
  CacheDelete(host, tools);
  CloseHandle(held);
  EXPECT_NE(host.messages.back().find("1 files could not be removed!"), std::string::npos) << host.messages.back();
  EXPECT_NE(host.messages.back().find(inUse), std::string::npos) << host.messages.back();
  EXPECT_TRUE(Exists(inUse));
  EXPECT_FALSE(Exists(Cached(bed.edge) + "0085c88055f9b38f_0"));
  EXPECT_EQ(Rows().front(), "Microsoft Edge | 3 | 1118");
}

}  // namespace
}  // namespace nx::test
