// The keyword scan searches files' texts on several readers while the walk
// goes on: its findings are those of a single reader, in the walk's order,
// one "Text in file" a file, and Stop ends it where a single reader's ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/files/KeywordSection.h"
#include "tests/support/RecordingRunner.h"
#include "tests/support/FileSectionBed.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Stop pressed when the search shows this folder: the second time, as the
// files are counted first.
class StopAtFolder : public ScriptedHost {
public:
  std::string stopAt;
  void SetStatus(int panel, const std::string& text) override {
    ScriptedHost::SetStatus(panel, text);
    if (panel == 1 && !stopAt.empty() && text == stopAt && ++shown == 2) stop = true;
  }

private:
  int shown = 0;
};

struct Tree {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // below the test's folder; folders end in "\"
};

std::vector<Tree> Trees() {
  const std::string hit = "line one\r\nthe word TeMp at last", miss = "nothing to see here\r\n";
  Tree many{"more files than the readers look ahead", {}};
  for (int i = 0; i < 150; ++i)
    many.files.push_back({"f" + std::to_string(i) + ".txt", i % 3 == 0 ? hit : miss});
  const std::string big = std::string(300000, 'x') + "\r\ntemp at the end";
  return {many,
          {"names and texts mixed",
           {{"Temp\\", ""},
            {"Temp\\temp.txt", hit},
            {"Temp\\a.txt", miss},
            {"temp2.txt", miss},
            {"Sub\\", ""},
            {"Sub\\temporary.dat", hit},
            {"Sub\\Temps\\", ""},
            {"Sub\\Temps\\x.txt", hit}}},
          {"a big file before small ones",
           {{"big.txt", big}, {"small1.txt", hit}, {"small2.txt", miss}, {"Deep\\", ""}, {"Deep\\s.txt", hit}}},
          {"nothing to find", {{"a.txt", miss}, {"B\\", ""}, {"B\\b.txt", ""}}}};
}

struct Bed : FileSectionBed {
  explicit Bed(const Tree& tree) {
    for (const auto& [path, bytes] : tree.files) {
      if (path.ends_with('\\'))
        EXPECT_TRUE(world->files().MakeDirectory(f + path.substr(0, path.size() - 1))) << path;
      else
        world->WriteFile(f + path, bytes);
    }
  }

  // Our findings, "kind|value" in the order they were made.
  std::vector<std::string> Scan(size_t readers, const std::string& stopAt = "") {
    StopAtFolder host;
    host.settings.ScanDriveLetters = {f.substr(0, 1)};
    host.settings.KWScan = "111000";
    host.keyword = "TEMP";
    host.stopAt = stopAt;
    KeywordTools tools{file, world->registry(), editor, world->folding(), readers};
    KeywordScan(host, tools);
    std::vector<std::string> rows;
    const KeywordResults& kw = host.results.kw;
    for (size_t i = 0; i < kw.values.size(); ++i)
      if (kw.values[i].starts_with(f)) rows.push_back(kw.types[i] + "|" + kw.values[i].substr(f.size()));
    return rows;
  }

  RecordingRunner runner;  // the registry is not searched
  RegistryEditor editor{runner, ""};
};

TEST(TextReaders, SeveralReadersFindWhatOneFindsInTheWalksOrder) {
  for (const Tree& tree : Trees()) {
    SCOPED_TRACE(tree.name);
    Bed bed(tree);
    const std::vector<std::string> one = bed.Scan(1);
    EXPECT_EQ(bed.Scan(4), one);
    EXPECT_EQ(bed.Scan(16), one);
    // The file system's order of a folder's entries is its own.
    std::vector<std::string> sorted = one;
    std::sort(sorted.begin(), sorted.end());
    if (std::string(tree.name) == "names and texts mixed") {
      EXPECT_EQ(sorted, (std::vector<std::string>{"File name|Sub\\temporary.dat", "File name|Temp\\temp.txt",
                                                  "File name|temp2.txt", "Folder name|Sub\\Temps\\",
                                                  "Folder name|Temp\\", "Text in file|Sub\\Temps\\x.txt",
                                                  "Text in file|Sub\\temporary.dat", "Text in file|Temp\\temp.txt"}));
    }
    if (std::string(tree.name) == "more files than the readers look ahead") {
      EXPECT_EQ(one.size(), 50u);
    }
  }
}

TEST(TextReaders, StopEndsTheSearchWhereOneReadersEnds) {
  Bed bed(Trees()[1]);
  const std::string stopAt = bed.f + "Sub\\Temps";
  const std::vector<std::string> one = bed.Scan(1, stopAt);
  EXPECT_EQ(bed.Scan(4, stopAt), one);
  EXPECT_EQ(std::count(one.begin(), one.end(), "Text in file|Sub\\Temps\\x.txt"), 0);
  EXPECT_EQ(std::count(one.begin(), one.end(), "Text in file|Sub\\temporary.dat"), 1);
}

}  // namespace
}  // namespace nx::test
