#include <gtest/gtest.h>

#include "cleaners/internet/ProfileLists.h"

namespace nx {
namespace {

using Folders = std::vector<std::string>;

TEST(ProfileListsTest, ChromiumFoldersAreTheKeysOfInfoCacheOnly) {
  struct Case {
    const char* json;
    Folders folders;
  };
  const Case cases[] = {
      {R"({"profile":{"info_cache":{"Default":{"name":"Ann"},"Profile 1":{"name":"B","x":[1,{"y":null}]}}}})",
       {"Default", "Profile 1"}},
      // Other members before and after, nesting, escapes, numbers, literals.
      {R"( { "browser" : {"info_cache":{"Wrong":{}}}, "n": -1.5e3, "t": true,
             "profile" : { "last_used":"Default", "info_cache" : { "Profile\u0020" : {} , "Default":{"a":"\"}\\"} } },
             "after": [] } )",
       {"Profile ", "Default"}},
      {R"({"profile":{"info_cache":{}}})", {}},
      {R"({"profile":{"info_cache":{"Default":{},"Prof)", {}},  // cut short
      {R"({"profile":{"info_cache":["Default"]}})", {}},
      {R"({"profile":{}})", {}},
      {"", {}},
      {"not json", {}},
      // Names that would lead elsewhere are dropped, twins counted once.
      {R"({"profile":{"info_cache":{"..":{},"a\\b":{},"C:":{},"":{},"x/y":{},"Default":{},"Default":{}}}})",
       {"Default"}},
      // A surrogate pair becomes one character; a lone one U+FFFD.
      {R"({"profile":{"info_cache":{"\ud83d\ude00":{},"\ud800x":{}}}})", {"\xF0\x9F\x98\x80", "\xEF\xBF\xBDx"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChromiumProfileFolders(c.json), c.folders) << c.json;
}

TEST(ProfileListsTest, ChromiumNestingTooDeepIsRefusedNotFollowed) {
  std::string deep =
      R"({"profile":{"info_cache":{"Default":)" + std::string(100000, '[') + std::string(100000, ']') + "}}}";
  EXPECT_TRUE(ChromiumProfileFolders(deep).empty());
}

TEST(ProfileListsTest, FirefoxProfilesWithSafePathsInFileOrder) {
  struct Case {
    const char* ini;
    std::vector<std::pair<std::string, bool>> profiles;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF[Install308046B0AF4A39CB]\r\nDefault=Profiles/ab.default-release\r\n\r\n"
       "[Profile1]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/cd.default\r\nDefault=1\r\n\r\n"
       "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/ab.default-release\r\n\r\n"
       "[General]\r\nStartWithLastProfile=1\r\nVersion=2\r\n",
       {{"Profiles\\cd.default", true}, {"Profiles\\ab.default-release", true}}},
      // Keys in any case and order, blanks around them; absolute paths kept.
      {"[profile0]\n path = D:\\Mozilla\\Mine \nisrelative=0\n[Profile1]\nPath=Profiles\\x\n",
       {{"D:\\Mozilla\\Mine", false}, {"Profiles\\x", true}}},
      // No path, a way out, a drive in a relative path, a share, a bare
      // drive: none of them.
      {"[Profile0]\nName=x\n[Profile1]\nPath=Profiles/../../Windows\n[Profile2]\nPath=C:\\x\n"
       "[Profile3]\nIsRelative=0\nPath=\\\\server\\share\\p\n[Profile4]\nIsRelative=0\nPath=C:\\\n"
       "[Profile5]\nIsRelative=0\nPath=C:\\Users\\..\\Windows\n[General]\nPath=Profiles/general\n",
       {}},
      {"Path=Profiles/outside-a-section\n", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, bool>> got;
    for (const FirefoxProfile& p : FirefoxProfiles(c.ini)) got.emplace_back(p.path, p.relative);
    EXPECT_EQ(got, c.profiles) << c.ini;
  }
}

}  // namespace
}  // namespace nx
