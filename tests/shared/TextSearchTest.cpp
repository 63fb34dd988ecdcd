// The keyword's search through a file's text, read a block at a time: a hit
// on any line (the last one too, and across the reader's block boundaries),
// in ANSI, UTF-8 and UTF-16 files alike and without regard to case for the
// letters beyond A-Z; none for what no line holds, and nothing from a file
// that cannot be read.
#include <gtest/gtest.h>

#include "services/TextSearch.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TextEncodings.h"

namespace nx::test {
namespace {

struct Search {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  const std::string f = world->folder();

  bool Holds(const std::string& name, const std::string& bytes, std::string_view keyword) {
    world->WriteFile(f + name, bytes);
    return FileTextHolds(world->files(), world->codec(), f + name, KeywordMatch(keyword, world->folding()));
  }
};

TEST(TextSearchTest, FindsTheKeywordOnAnyLine) {
  Search s;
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
      {"empty.txt", "", "ÅR", false},
      {"zeros.bin", std::string("\0\0TEMPLATE\0", 11), "template", true},
  };
  for (const Case& c : cases) EXPECT_EQ(s.Holds(c.name, c.text, c.keyword), c.holds) << c.name;
  const KeywordMatch keyword("TEMPLATE", s.world->folding());
  EXPECT_FALSE(FileTextHolds(s.world->files(), s.world->codec(), s.f + "missing.txt", keyword));
  EXPECT_FALSE(FileTextHolds(s.world->files(), s.world->codec(), s.f, keyword)) << "a folder holds no text";
}

TEST(TextSearchTest, EveryEncodingWithoutRegardToCase) {
  Search s;
  const std::u16string text = u"Rubrik\r\nVälj år för Straße, Über och café\r\nslut";
  struct Case {
    const char* keyword;
    bool holds;
  } cases[] = {
      {"välj", true},   {"VÄLJ", true},  {"ÅR FÖR", true}, {"straße", true}, {"STRAßE", true},
      {"über", true},   {"ÜBER", true},  {"CAFÉ", true},   {"Ö", true},      {"rubrik", true},
      {"OCH CAF", true}, {"Öl", false},  {"STRASSE", false}, {"år\r\n", false}, {"slut\r\nx", false},
  };
  for (const char* encoding : kTextEncodings)
    for (const Case& c : cases)
      EXPECT_EQ(s.Holds("text.txt", Encoded(s.world->codec(), encoding, text), c.keyword), c.holds) << encoding << ": " << c.keyword;
  EXPECT_FALSE(s.Holds("latin.txt", "V\xC3\xA4lj", "VÃ¤LJ")) << "well-formed UTF-8 is read as UTF-8";
}

// The reader hands out 64 KiB blocks; the keyword lies across the first
// boundary at every byte position, its non-ASCII characters cut in two.
TEST(TextSearchTest, HitsAcrossABlockBoundary) {
  Search s;
  for (const char* encoding : kTextEncodings) {
    const bool wide = std::string(encoding).starts_with("UTF-16");
    const size_t around = wide ? 32768 : 65536;
    for (size_t filler = around - 9; filler <= around + 1; ++filler) {
      std::u16string text(filler, u'x');
      text += u"år och \U0001D11E\r\n";
      const std::string bytes = Encoded(s.world->codec(), encoding, text);
      EXPECT_TRUE(s.Holds("edge.txt", bytes, "ÅR OCH")) << encoding << " " << filler;
      EXPECT_TRUE(s.Holds("edge.txt", bytes, "R och")) << encoding << " " << filler;
      if (std::string(encoding) != "ANSI") {
        EXPECT_TRUE(s.Holds("edge.txt", bytes, "OCH \U0001D11E")) << encoding << " " << filler;
      }
    }
  }
}

}  // namespace
}  // namespace nx::test
