// The Cache section on Wine's WinInet and fixture drives: Internet Explorer's
// entries listed and deleted by URL, the other browsers' caches measured and
// emptied by their switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/internet/CacheSection.h"
#include "cleaners/internet/CacheWalk.h"
#include "services/SettingsStore.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/UrlCacheFixtures.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"

namespace nx::test {
namespace {

// Suite and cases are named without "cache": the fixture folders carry their
// names, and a fat.db with "CACHE" in its path counts as a Netscape 4.x cache.
class InternetFilesWineTest : public testing::Test {
protected:
  InternetFilesWineTest() {
    host.current = SectionCode::CA;
    host.settings.LoggScans = host.settings.LoggDeleted = true;
    host.settings.ScanDriveLetters[0] = "U";
    host.settings.ScanDriveLetters[2] = "V";
    tools.netscape6Drive = t;
    // Netscape 6.x/7.x on the searched drive and on a scan drive, where it
    // does not count; a file of the user's beside the cache stays.
    MakeFolder(t + "Profile");
    MakeFile(t + "Profile\\_CACHE_MAP_", "12345");
    MakeFile(t + "Profile\\_CACHE_001_", "123");
    MakeFile(t + "Profile\\notes.txt", "mine");
    MakeFolder(u + "Profile");
    MakeFile(u + "Profile\\_CACHE_MAP_", "1234567");
    // Netscape 4.x: a fat.db with "cache" in its path and its hex folders.
    MakeFolder(u + "Netscape");
    MakeFolder(u + "Netscape\\cache");
    MakeFile(u + "Netscape\\cache\\fat.db", "12");
    MakeFolder(u + "Netscape\\cache\\0A");
    MakeFile(u + "Netscape\\cache\\0A\\M0A1B2C3.HTM", "1234");
    MakeFolder(u + "Mail");
    MakeFile(u + "Mail\\fat.db", "123456");
    // A fat.db in a folder that only has "cache" in its name is no cache.
    MakeFolder(u + "Cache backup");
    MakeFile(u + "Cache backup\\fat.db", "1");
    MakeFile(u + "Cache backup\\M0000001.doc", "mine");
    // Opera 6.x: one settings file names its folder, one names none, one the
    // user's Documents and one the drive's root.
    MakeFolder(v + "Opera");
    MakeFile(v + "Opera\\Opera6.ini", "[User Prefs]\r\ncache directory4=" + v + "OperaCache\r\nx=y\r\n");
    MakeFolder(v + "OperaCache");
    MakeFile(v + "OperaCache\\dcache4.url", "");
    MakeFile(v + "OperaCache\\opr0001A.gif", "123456789");
    MakeFolder(v + "OperaCache\\sub");
    MakeFile(v + "OperaCache\\sub\\keep.txt", "mine");
    MakeFolder(v + "Other");
    MakeFile(v + "Other\\Opera6.ini", "[User Prefs]\r\nCache Directory=" + v + "Other\r\n");
    MakeFolder(v + "Backup");
    MakeFile(v + "Backup\\Opera6.ini", "[User Prefs]\r\nCache Directory4=" + documents + "\r\n");
    MakeFolder(v + "Root");
    MakeFile(v + "Root\\Opera6.ini", "[User Prefs]\r\nCache Directory4=\\\r\n");
    MakeFile(documents + "\\dcache4.url", "");
    MakeFile(documents + "\\opr00001.htm", "mine");
  }
  // The scans walk whole drives: what one case made must not count in the next.
  ~InternetFilesWineTest() override {
    for (const std::string& folder : {t, u, v}) RemoveTree(folder);
    for (const char* name : {"\\dcache4.url", "\\opr00001.htm"}) DeleteFileW(Long(documents + name).c_str());
  }
  void Switch(int ns6, int ns4, int op6) {
    auto key = world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, true);
    key->WriteInteger("NS6xCache", ns6);
    key->WriteInteger("NS4xCache", ns4);
    key->WriteInteger("OP6xCache", op6);
  }
  static std::string Of(const OtherBrowserCache& cache) { return cache.count + "/" + cache.size; }

  std::unique_ptr<TestWorld> world = MakeTestWorld();
  std::string t = FreshFixture('T'), u = FreshFixture('U'), v = FreshFixture('V');
  const std::string documents = DocumentsFolder();
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  FixtureUrlCache cache;
  InternetSectionTools tools{wine.tools, cache, world->registry()};
  ScriptedHost host;
  UrlCacheFixtures fixtures;
};

TEST_F(InternetFilesWineTest, ScanListsTheEntriesAndMeasuresTheSwitchedBrowsers) {
  const std::string page = fixtures.Commit("cache/page.htm", "<p>hello</p>", {2004, 5, 0, 3, 12, 0, 0, 0});
  fixtures.Commit("cache/picture.jpg", "jpg", {2003, 1, 0, 4, 12, 0, 0, 0});
  Switch(1, 1, 1);
  CacheScan(host, tools);
  ASSERT_EQ(host.rows.size(), 2u);
  const size_t p = ColumnText(host.rows[0], 3).ends_with("page.htm") ? 0 : 1;
  EXPECT_EQ(host.rows[p].caption, page);
  EXPECT_EQ(host.rows[p].columns, (std::vector<std::string>{"12", "2004-05-03", "http://neatrix.test/cache/page.htm",
                                                          "Internet Explorer", "1"}));
  EXPECT_EQ(host.results.ca.totalSize, "15");
  EXPECT_EQ(Of(host.results.ca.netscape6), "2/8");
  EXPECT_EQ(Of(host.results.ca.netscape4), "2/6");
  EXPECT_EQ(Of(host.results.ca.opera6), "2/9");
  EXPECT_EQ(host.status[0].front(), "Searching for cache. Please wait... (Internet Explorer)");
  EXPECT_EQ(host.log, (std::vector<std::string>{"Scan for cache started.", "Scan for cache finished.",
                                                "2 files were found. (15 byte)"}));

  Switch(0, 7, 0);
  CacheScan(host, tools);
  EXPECT_EQ(Of(host.results.ca.netscape6) + Of(host.results.ca.netscape4) + Of(host.results.ca.opera6), "0/00/00/0");
}

TEST_F(InternetFilesWineTest, DeleteRemovesTheCheckedEntriesAndEmptiesTheSwitchedBrowsers) {
  fixtures.Commit("cache/page.htm", "<p>hello</p>", {2004, 5, 0, 3, 12, 0, 0, 0});
  fixtures.Commit("cache/picture.jpg", "jpg", {2003, 1, 0, 4, 12, 0, 0, 0});
  Switch(0, 1, 1);
  CacheScan(host, tools);
  ASSERT_EQ(host.rows.size(), 2u);

  // Nothing checked: still asked, the switched caches emptied, success.
  host.log.clear();
  host.status[0].clear();
  CacheDelete(host, tools);
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"Delete?: Are you sure you want to delete the selected files?\r\n\r\n"
                                      "These folders will be emptied of that browser's cache files:\r\n" +
                                          u + "Netscape\\cache\\ (Netscape 4.x)\r\n" + v + "OperaCache\\ (Opera 6.x)",
                                      "Message: The files were deleted successfully!"}));
  EXPECT_EQ(host.rows.size(), 2u);
  EXPECT_TRUE(Exists(t + "Profile\\_CACHE_001_"));
  EXPECT_FALSE(Exists(u + "Netscape\\cache\\0A\\M0A1B2C3.HTM"));
  EXPECT_FALSE(Exists(u + "Netscape\\cache\\fat.db"));
  for (const std::string& stays : {u + "Mail\\fat.db", u + "Cache backup\\fat.db", u + "Cache backup\\M0000001.doc",
                                   v + "OperaCache\\sub\\keep.txt", v + "Other\\Opera6.ini",
                                   documents + "\\dcache4.url", documents + "\\opr00001.htm"})
    EXPECT_TRUE(Exists(stays)) << stays;
  EXPECT_FALSE(Exists(v + "OperaCache\\opr0001A.gif"));
  EXPECT_EQ(Of(host.results.ca.opera6), "0/0");
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"Started deleting cache.", "Finished deleting cache.", "Deleted size: 0 byte."}));
  EXPECT_EQ(host.status[0].front(), "Deleting cache. Please wait... (Internet Explorer)");

  const size_t p = ColumnText(host.rows[0], 3).ends_with("page.htm") ? 0 : 1;
  host.rows[p].checked = true;
  host.messageAnswers = {2};
  CacheDelete(host, tools);
  EXPECT_EQ(host.rows.size(), 2u);
  CacheDelete(host, tools);
  ASSERT_EQ(host.rows.size(), 1u);
  EXPECT_EQ(ColumnText(host.rows[0], 3), "http://neatrix.test/cache/picture.jpg");
  EXPECT_EQ(host.results.ca.totalSize, "3");
  EXPECT_EQ(host.states.back(), "summary 4");
  std::vector<std::string> left;
  cache.Enumerate("", [&](const UrlCacheEntry& entry) { left.push_back(entry.url); });
  EXPECT_EQ(left, std::vector<std::string>{"http://neatrix.test/cache/picture.jpg"});
}

TEST_F(InternetFilesWineTest, TheFullScanDeletesWithoutQuestionsAndLeavesTheOlderBrowsers) {
  fixtures.Commit("cache/page.htm", "<p>hello</p>", {2004, 5, 0, 3, 12, 0, 0, 0});
  Switch(1, 1, 1);
  CacheScan(host, tools);
  ASSERT_EQ(host.rows.size(), 1u);
  host.rows[0].checked = true;
  host.log.clear();
  host.status[0].clear();
  CacheDeleteUnasked(host, tools);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.rows.empty());
  std::vector<std::string> left;
  cache.Enumerate("", [&](const UrlCacheEntry& entry) { left.push_back(entry.url); });
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(host.results.ca.totalSize, "0");
  EXPECT_FALSE(Exists(t + "Profile\\_CACHE_001_"));
  EXPECT_TRUE(Exists(t + "Profile\\notes.txt"));
  EXPECT_EQ(Of(host.results.ca.netscape6), "0/0");
  EXPECT_TRUE(Exists(u + "Netscape\\cache\\0A\\M0A1B2C3.HTM"));
  EXPECT_TRUE(Exists(v + "OperaCache\\opr0001A.gif"));
  EXPECT_EQ(host.log, (std::vector<std::string>{"Started deleting cache.", "Finished deleting cache."}));
  for (const char* status :
       {"Deleting cache. Please wait... (Internet Explorer)", "Deleting cache. Please wait... (Netscape 6.x, 7.x)"})
    EXPECT_NE(std::find(host.status[0].begin(), host.status[0].end(), status), host.status[0].end()) << status;
  EXPECT_EQ(host.states.back(), "summary 4");
}

TEST_F(InternetFilesWineTest, AnUnreadableOperaSettingsFileEndsTheScan) {
  Switch(0, 0, 1);
  HANDLE locked =
      CreateFileW(Long(v + "Opera\\Opera6.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_THROW(CacheScan(host, tools), std::runtime_error);
  CloseHandle(locked);
}

// In the full scan the marker files are found by a walk that other sections
// share, over the scan drives and the Netscape 6.x/7.x drive at once: the
// section ends with what its own scan gives.
TEST_F(InternetFilesWineTest, AWalkSharedWithAnotherSectionFindsWhatTheOwnWalkFinds) {
  fixtures.Commit("cache/page.htm", "<p>hello</p>", {2004, 5, 0, 3, 12, 0, 0, 0});
  Switch(1, 1, 1);
  CacheScan(host, tools);
  ScriptedHost shared;
  shared.settings = host.settings;
  std::unique_ptr<DriveScan> scan = CacheDriveScanOf(shared, tools);
  std::vector<TreeVisitor> visitors = scan->Visitors();
  size_t files = 0;  // what another section's walker saw
  visitors.push_back(SearchVisitor(ScanDriveRoots(shared.settings), skTempFiles,
                                   {.onFile = [&files](const FileRecord&) { ++files; }}));
  scan->Begin(shared);
  WalkTrees(scan->Finder(), visitors, HostWalkControl(shared));
  scan->Finish(shared);
  EXPECT_EQ(BuildRows(SectionCode::CA, shared.results), BuildRows(SectionCode::CA, host.results));
  for (auto browser : {&CacheResults::netscape6, &CacheResults::netscape4, &CacheResults::opera6})
    EXPECT_EQ(Of(shared.results.ca.*browser), Of(host.results.ca.*browser));
  EXPECT_EQ(Of(shared.results.ca.netscape6), "2/8");
  EXPECT_EQ(shared.log, host.log);
  EXPECT_GT(files, 10u);
}

}  // namespace
}  // namespace nx::test
