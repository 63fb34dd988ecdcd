// The keyword's search through a file's text, read a block at a time: a hit
// on any line (the last one too, and across the reader's block boundaries),
// none for what no line holds, and nothing from a file that cannot be read.
#include <gtest/gtest.h>

#include "services/TextSearch.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

TEST(TextSearchTest, FindsTheKeywordOnAnyLine) {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  const std::string f = world->folder();
  const std::string big = std::string(200000, 'x') + "\r\nlast line with TeMpLaTe\r\n";
  struct Case {
    const char* name;
    std::string text;
    const char* keyword;
    bool holds;
  } cases[] = {
      {"first.txt", "template here\r\nmore", "TEMPLATE", true},
      {"last.txt", "one\r\ntwo\r\nthree with Template", "TEMPLATE", true},
      {"big.txt", big, "TEMPLATE", true},
      {"split.txt", "temp\r\nlate", "TEMPLATE", false},
      {"split.txt", "temp\r\nlate", "P\r\nL", false},
      {"none.txt", "nothing to see", "TEMPLATE", false},
      {"empty.txt", "", "TEMPLATE", false},
      {"zeros.bin", std::string("\0\0TEMPLATE\0", 11), "template", true},
  };
  for (const Case& c : cases) {
    world->WriteFile(f + c.name, c.text);
    int blocks = 0;
    EXPECT_EQ(FileTextHolds(world->files(), f + c.name, c.keyword, [&] { ++blocks; }), c.holds) << c.name;
    if (c.name == std::string("big.txt")) {
      EXPECT_GE(blocks, 2) << "messages between blocks";
    }
  }
  EXPECT_FALSE(FileTextHolds(world->files(), f + "missing.txt", "TEMPLATE", nullptr));
  EXPECT_FALSE(FileTextHolds(world->files(), world->folder(), "TEMPLATE", nullptr)) << "a folder holds no text";
}

}  // namespace
}  // namespace nx::test
