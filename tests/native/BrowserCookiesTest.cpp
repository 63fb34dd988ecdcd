/*
 * Tests how cookie sites are read from and deleted in copies of each browser family's cookie
 * database, plus the two pure functions that turn a cookie host or a cookie URL into a site. The
 * fixture's constructor copies the family's database into a temporary folder of its own, so every
 * test starts from the unchanged file and may delete freely. ReadSiteCookies and DeleteSiteCookies
 * work through a FileSystem that looks up and reads real files but refuses every write. One test
 * locks the copy with an exclusive SQLite transaction to check that both calls report Held and
 * leave the data as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cleaners/internet/BrowserCookies.h"
#include "core/DateTime.h"

namespace nx {
namespace {

// The host's own files, for the databases SQLite opens by itself.
class HostFiles : public FileSystem {
public:
  // Plain queries on the real disk; std::filesystem::create_directory returns false when the
  // folder already exists, so MakeDirectory reports true only when it creates a new one.
  bool DirectoryExists(std::string_view path) override { return std::filesystem::is_directory(path); }
  bool FileExists(std::string_view path) override { return std::filesystem::is_regular_file(path); }
  bool MakeDirectory(std::string_view path) override { return std::filesystem::create_directory(path); }
  // Appending and whole-file writes always report failure and OpenForReading never gives a reader,
  // so only the lookups and ReadFile touch the disk.
  bool AppendToFile(std::string_view, std::string_view) override { return false; }
  // Reads the whole file in binary and ignores the size argument; a file that cannot be opened
  // gives nullopt.
  std::optional<std::string> ReadFile(std::string_view path, size_t) override {
    std::ifstream in{std::string(path), std::ios::binary};
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::unique_ptr<FileReader> OpenForReading(std::string_view) override { return nullptr; }
  bool WriteWholeFile(std::string_view, std::string_view) override { return false; }
};

// SiteOfHost lowercases and drops every leading dot, so an empty host stays empty. SiteOfCookieUrl
// takes a "cookie:" prefix in any case, then a user before "@", and keeps the lowercased host up
// to the first "/" or the end; without the prefix or the "@" the site is empty.
TEST(BrowserCookiesTest, SitesOfCookieHostsAndOfInternetExplorersCookieUrls) {
  struct Case {
    const char* text;
    std::string site;
  };
  for (const Case& c : {Case{".A.Test", "a.test"}, Case{"a.test", "a.test"}, Case{"..x", "x"}, Case{"", ""}})
    EXPECT_EQ(SiteOfHost(c.text), c.site) << c.text;
  for (const Case& c : {Case{"Cookie:anna@News.Example.com/", "news.example.com"},
                        Case{"cookie:anna@example.org/path/x", "example.org"}, Case{"Cookie:anna@host", "host"},
                        Case{"Cookie:no-user-here/", ""}, Case{"http://anna@example.org/", ""}, Case{"", ""}})
    EXPECT_EQ(SiteOfCookieUrl(c.text), c.site) << c.text;
}

// The cookie databases the real browsers wrote, as copies each test may change.
class BrowserCookiesFixtureTest : public testing::TestWithParam<std::pair<BrowserFamily, const char*>> {
protected:
  // Runs before each test and copies over any earlier copy, so changes one test makes never reach
  // the next.
  BrowserCookiesFixtureTest() {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(NX_BROWSER_FIXTURES) + GetParam().second, database,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Reads the database again and keeps only site and count, in the order ReadSiteCookies gives
  // them; a result other than Changed fails the calling test without stopping it.
  std::vector<std::pair<std::string, std::int64_t>> Counts() {
    std::vector<SiteCookies> sites;
    EXPECT_EQ(ReadSiteCookies(files, database, GetParam().first, sites), BrowserDataResult::Changed);
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const SiteCookies& s : sites) counts.emplace_back(s.site, s.count);
    return counts;
  }
  HostFiles files;
  // The family's number is part of the folder name, so the two parameter sets never share a copy.
  std::string folder = testing::TempDir() + "nx-cookies-" + std::to_string(static_cast<int>(GetParam().first)) + "/";
  std::string database = folder + "cookies";
};

TEST_P(BrowserCookiesFixtureTest, SitesWithTheirCookiesJoinedOverTheLeadingDot) {
  std::vector<SiteCookies> sites;
  ASSERT_EQ(ReadSiteCookies(files, database, GetParam().first, sites), BrowserDataResult::Changed);
  ASSERT_EQ(sites.size(), 3u);
  // Both families' fixtures must give these three sites with these counts in this order.
  EXPECT_EQ(Counts(), (std::vector<std::pair<std::string, std::int64_t>>{{"a.test", 3}, {"b.test", 1}, {"c.test", 4}}));
  for (const SiteCookies& s : sites) {
    EXPECT_GT(s.bytes, 0) << s.site;
    // Made in 2026, kept for a year.
    EXPECT_GE(CivilFromFileTicks(s.lastUsed).year, 2024) << s.site;
    // The expiry of each site falls in the year after its last use, both read through the
    // file-tick conversion.
    EXPECT_EQ(CivilFromFileTicks(s.expires).year, CivilFromFileTicks(s.lastUsed).year + 1) << s.site;
  }
}

TEST_P(BrowserCookiesFixtureTest, DeletingSitesTakesAllTheirCookiesAndNothingElse) {
  BrowserChange change{database, "Browser", "", {}, false};
  // d.test has no cookies, yet the call still reports Changed for the other two, and only b.test
  // is left.
  EXPECT_EQ(DeleteSiteCookies(files, change, GetParam().first, {"a.test", "c.test", "d.test"}),
            BrowserDataResult::Changed);
  EXPECT_EQ(Counts(), (std::vector<std::pair<std::string, std::int64_t>>{{"b.test", 1}}));
  // A separate read-only handle runs SQLite's integrity check on the file after the deletes.
  SqliteDatabase db(database, SqliteDatabase::Access::ReadOnly);
  EXPECT_EQ(db.IntegrityCheck(), "ok");
}

TEST_P(BrowserCookiesFixtureTest, AHeldOrDamagedDatabaseIsLeftAsItWas) {
  {
    // The exclusive transaction lasts until holder is destroyed at the closing brace, so both
    // calls inside the block meet a locked database.
    SqliteDatabase holder(database, SqliteDatabase::Access::ReadWrite);
    ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
    std::vector<SiteCookies> sites;
    EXPECT_EQ(ReadSiteCookies(files, database, GetParam().first, sites), BrowserDataResult::Held);
    EXPECT_EQ(DeleteSiteCookies(files, {database, "Browser", "", {}, false}, GetParam().first, {"a.test"}),
              BrowserDataResult::Held);
  }
  // Once the lock is gone all three sites are still there, so the refused delete changed nothing.
  EXPECT_EQ(Counts().size(), 3u);
  std::vector<SiteCookies> sites;
  // A path with no file behind it gives Unreadable, not Held.
  EXPECT_EQ(ReadSiteCookies(files, folder + "missing", GetParam().first, sites), BrowserDataResult::Unreadable);
  // The other browser's database has no such table.
  const BrowserFamily other =
      GetParam().first == BrowserFamily::Firefox ? BrowserFamily::Chromium : BrowserFamily::Firefox;
  // Read as the other family, the same file is Unreadable for reading and for deleting, and the
  // recount below shows the delete changed nothing.
  EXPECT_EQ(ReadSiteCookies(files, database, other, sites), BrowserDataResult::Unreadable);
  EXPECT_EQ(DeleteSiteCookies(files, {database, "Browser", "", {}, false}, other, {"a.test"}),
            BrowserDataResult::Unreadable);
  EXPECT_EQ(Counts().size(), 3u);
}

// Every TEST_P runs once per family against its own file under NX_BROWSER_FIXTURES; the lambda
// names the instances after the family.
INSTANTIATE_TEST_SUITE_P(Browsers, BrowserCookiesFixtureTest,
                         testing::Values(std::pair{BrowserFamily::Chromium, "chromium/Default/Cookies"},
                                         std::pair{BrowserFamily::Firefox, "firefox/profile/cookies.sqlite"}),
                         [](const auto& info) {
                           return info.param.first == BrowserFamily::Firefox ? "Firefox" : "Chromium";
                         });

}  // namespace
}  // namespace nx
