// The Keyword section's scan on a fixture drive and the real registry: which
// switch finds what, each folder once, and no walk where the switches say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cleaners/files/KeywordSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"

namespace nx::test {
namespace {

struct Bed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(LocaleFormats{});
  KeywordTools tools{wine->tools, world->registry()};
  ScriptedHost host;
  std::string f = FreshFixture('U');

  Bed() {
    host.settings.ScanDriveLetters = {"U"};
    MakeFolder(f + "Temp");
    MakeFolder(f + "Temp\\sub");
    MakeFile(f + "Temp\\a.txt", "a");
    MakeFile(f + "Temp\\b.txt", "b");
    MakeFile(f + "temp.txt", "nothing to see");
    MakeFile(f + "notes.txt", "line one\r\nline two\r\nthe word TeMp at last");
    MakeFolder(f + "Other");
    MakeFile(f + "Other\\x.txt", "no");
  }

  // Our findings, "kind|value" in the order they were made.
  std::vector<std::string> Ours(const std::string& prefix) const {
    std::vector<std::string> rows;
    const KeywordResults& kw = host.results.kw;
    for (size_t i = 0; i < kw.values.size(); ++i)
      if (kw.values[i].starts_with(prefix)) rows.push_back(kw.types[i] + "|" + kw.values[i]);
    return rows;
  }
  std::vector<std::string> Scan(const std::string& switches, const std::string& keyword = "TEMP") {
    host.settings.KWScan = switches;
    host.keyword = keyword;
    KeywordScan(host, tools);
    std::vector<std::string> rows = Ours(f);
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST(KeywordWine, EachSwitchFindsItsOwn) {
  Bed bed;
  const std::string f = bed.f;
  struct Case {
    const char* switches;
    std::vector<std::string> rows;
  } cases[] = {
      {"111000",
       {"File name|" + f + "temp.txt", "Folder name|" + f + "Temp\\", "Text in file|" + f + "notes.txt"}},
      {"100000", {"File name|" + f + "temp.txt"}},
      {"010000", {"Folder name|" + f + "Temp\\"}},
      {"001000", {"Text in file|" + f + "notes.txt"}},
      {"000000", {}},
      {"1", {"File name|" + f + "temp.txt"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bed.Scan(c.switches), c.rows) << c.switches;
    EXPECT_EQ(bed.host.results.kw.values.size(), bed.host.results.kw.types.size());
  }

  bed.host.status[0].clear();
  bed.host.status[1].clear();
  bed.host.pumps = 0;
  bed.Scan("000000");
  EXPECT_TRUE(bed.host.status[1].empty()) << "no drive walked";
  EXPECT_EQ(bed.host.status[0], std::vector<std::string>{"Searching for files. Please wait..."}) << "nor the registry";

  bed.host.status[0].clear();
  bed.Scan("001000");
  EXPECT_EQ(bed.host.status[0].back(), "Analyzing files. (100%)");
  EXPECT_GE(bed.host.pumps, 3) << "messages after each line read";
}

TEST(KeywordWine, LogLinesAndTheTextBox) {
  Bed bed;
  bed.host.settings.LoggScans = true;
  bed.Scan("011000");
  const std::string found = bed.host.results.kw.filesAndFolders;
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Scan for key word  (\"TEMP\") started.",
                                                    "Scan for key word  (\"TEMP\") finished.",
                                                    found + " files and folders were found. ",
                                                    "0 registry entries were found. "}));
  EXPECT_EQ(bed.host.states, (std::vector<std::string>{"keyword off", "shown KW", "keyword on"}));
  EXPECT_FALSE(bed.host.stop);

  bed.host.states.clear();
  bed.host.log.clear();
  bed.host.results.kw.values = {"kept"};
  bed.Scan("111111", "");
  EXPECT_EQ(bed.host.messages, std::vector<std::string>{"Message: You must enter a key word to search for."});
  EXPECT_EQ(bed.host.states, std::vector<std::string>{"keyword focus"});
  EXPECT_TRUE(bed.host.log.empty());
  EXPECT_EQ(bed.host.results.kw.values, std::vector<std::string>{"kept"});
}

TEST(KeywordWine, RegistrySwitchesWalkFourRoots) {
  Bed bed;
  auto key = bed.world->registry().OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\NxKwKey", true);
  key->WriteString("NxKwValue", "plain");
  key->WriteString("Other", "data with nxkw");
  const std::string at = "HKEY_CURRENT_USER\\Software\\Neatrix\\NxKwKey\\";
  EXPECT_EQ(bed.Scan("000111", "NXKW"), std::vector<std::string>{}) << "no drive walked";
  EXPECT_EQ(bed.Ours(at), (std::vector<std::string>{"Registry key|" + at,
                                                    "Registry value|" + at + " ---> NxKwValue ---> plain",
                                                    "Registry data|" + at + " ---> Other ---> data with nxkw"}));
  EXPECT_EQ(bed.host.status[0], (std::vector<std::string>{"Searching for files. Please wait...",
                                                         "Searching for HKEY_CLASSES_ROOT. Please wait...",
                                                         "Searching for HKEY_CURRENT_USER. Please wait...",
                                                         "Searching for HKEY_LOCAL_MACHINE. Please wait...",
                                                         "Searching for HKEY_CURRENT_CONFIG. Please wait..."}));
}

}  // namespace
}  // namespace nx::test
