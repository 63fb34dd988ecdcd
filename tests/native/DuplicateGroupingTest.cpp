// Grouping of duplicate files: the cases that decide what is a duplicate, and
// agreement with the plain method (sort every line, take runs of equal keys)
// on random lists.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "cleaners/files/DuplicateGrouping.h"
#include "tests/support/PlainGrouping.h"

namespace nx {
namespace {

using test::Describe;
using test::PlainGrouping;

// Like the platform's word sort: "-" weighs nothing unless all else is equal.
class HyphenBlindCollator : public TextCollator {
public:
  int Compare(std::string_view a, std::string_view b) const override {
    int primary = ascii_.Compare(Strip(a), Strip(b));
    return primary != 0 ? primary : ascii_.Compare(a, b);
  }
  std::string EqualityKey(std::string_view text) const override { return ascii_.EqualityKey(text); }

private:
  static std::string Strip(std::string_view text) {
    std::string out;
    for (char c : text)
      if (c != '-') out += c;
    return out;
  }
  AsciiCollator ascii_;
};

TEST(DuplicateGrouping, NameSizeAndTimeMustAllAgree) {
  AsciiCollator collator;
  DuplicateLines lines;
  const std::int32_t t = 0x3C8A6B20;
  lines.Add("a.txt", 10, t, "C:\\one\\");
  lines.Add("a.txt", 10, t + 2, "C:\\two\\");  // four seconds later
  lines.Add("b.txt", 10, t, "C:\\one\\");
  lines.Add("b.txt", 11, t, "C:\\two\\");
  lines.Add("c.txt", 7, t, "D:\\x\\");
  lines.Add("c.txt", 7, t, "C:\\y\\");
  lines.Add("c.txt", 7, t, "C:\\x\\");
  lines.Add("single.txt", 7, t, "C:\\x\\");
  EXPECT_EQ(Describe(GroupDuplicates(lines, collator, nullptr)),
            "c.txt/7/1015704352: C:\\x\\ C:\\y\\ D:\\x\\\n");
}

TEST(DuplicateGrouping, ANameInOtherCapitalsCanSeparateTheCopies) {
  AsciiCollator collator;
  DuplicateLines lines;
  lines.Add("a.txt", 1, 2, "C:\\1\\");
  lines.Add("A.TXT", 1, 2, "C:\\2\\");
  lines.Add("a.txt", 1, 2, "C:\\3\\");
  lines.Add("A.TXT", 1, 2, "C:\\4\\");
  EXPECT_EQ(Describe(GroupDuplicates(lines, collator, nullptr)), "");
  lines.Add("A.TXT", 1, 2, "C:\\5\\");
  EXPECT_EQ(Describe(GroupDuplicates(lines, collator, nullptr)), "A.TXT/1/2: C:\\4\\ C:\\5\\\n");
}

TEST(DuplicateGrouping, AgreesWithSortingEveryLine) {
  std::mt19937 random(7);
  // The first five are plain names, each loose key sorted on its own. With
  // "é", each size and time is, where the collator knows "é" does not weigh
  // like a ";" (else all lines are one list). With a ";" name all are one
  // list: the last name can come between the copies of "a" with size 1 and
  // time 0.
  const char* names[] = {"a", "A", "a-", "b", "-a", "é", "B;;1", "a;;1;;0;;;C:\\a"};
  const char* folders[] = {"C:\\", "C:\\a\\", "C:\\A\\", "C:\\b-\\", "D:\\", "C:\\-\\"};
  AsciiCollator ascii;
  HyphenBlindCollator hyphenBlind;
  for (const TextCollator* collator : {static_cast<const TextCollator*>(&ascii), static_cast<const TextCollator*>(&hyphenBlind)}) {
    for (int round = 0; round < 600; ++round) {
      DuplicateLines lines;
      const unsigned pool = std::array{5u, 6u, 8u}[round % 3];
      int count = 2 + static_cast<int>(random() % 40);
      for (int i = 0; i < count; ++i)
        lines.Add(names[random() % pool], random() % 3, static_cast<std::int32_t>(random() % 3) - 1,
                  folders[random() % 6]);
      ASSERT_EQ(Describe(GroupDuplicates(lines, *collator, nullptr)), Describe(PlainGrouping(lines, *collator)))
          << "round " << round;
    }
  }
}

// A long list is grouped by two threads, each on a share of the parts: the
// groups are still those of the plain method, and the progress runs on to
// the end.
TEST(DuplicateGrouping, ALongListAgreesWithSortingEveryLine) {
  std::mt19937 random(11);
  const char* names[] = {"a", "A", "a-", "b", "-a", "report.doc", "Report.doc"};
  AsciiCollator collator;
  DuplicateLines lines;
  for (int i = 0; i < 70000; ++i)
    lines.Add(names[random() % 7] + std::to_string(random() % 50), random() % 40,
              static_cast<std::int32_t>(random() % 5) - 2, "C:\\" + std::to_string(random() % 300) + "\\");
  size_t last = 0;
  const std::string grouped = Describe(GroupDuplicates(lines, collator, [&](size_t handled, size_t total) {
    EXPECT_EQ(total, lines.size());
    EXPECT_GE(handled, last);
    last = handled;
  }));
  EXPECT_EQ(grouped, Describe(PlainGrouping(lines, collator)));
  EXPECT_EQ(last, lines.size());
}

// The lines lie in blocks of a mebibyte; one longer than that has a block of
// its own, and each reads back whole on both sides of every boundary.
TEST(DuplicateGrouping, LinesReadBackWholeAcrossTheirBlocks) {
  DuplicateLines lines;
  struct Line {
    std::string name, folder;
    std::uint64_t size;
    std::int32_t time;
  };
  std::vector<Line> added;
  for (int i = 0; i < 30000; ++i) {
    std::string folder = "C:\\" + std::string(static_cast<size_t>(i % 97), 'f') + "\\";
    if (i == 12345) folder = "C:\\" + std::string(3 << 20, 'L') + "\\";
    added.push_back({"n;;" + std::to_string(i), folder, static_cast<std::uint64_t>(i) * 1000003, (i % 2 ? -i : i)});
    lines.Add(added.back().name, added.back().size, added.back().time, added.back().folder);
  }
  ASSERT_EQ(lines.size(), added.size());
  for (size_t i = 0; i < added.size(); ++i) {
    const Line& line = added[i];
    ASSERT_EQ(lines.Name(i), line.name) << i;
    ASSERT_EQ(lines.Size(i), line.size) << i;
    ASSERT_EQ(lines.Time(i), line.time) << i;
    ASSERT_EQ(lines.Folder(i), line.folder) << i;
    ASSERT_EQ(lines.Line(i), line.name + ";;" + std::to_string(line.size) + ";;" + std::to_string(line.time) + ";;;" +
                                 line.folder)
        << i;
  }
}

TEST(DuplicateGrouping, ReportsProgressWheneverTheLinesLeftAreAMultipleOf100) {
  AsciiCollator collator;
  DuplicateLines lines;
  for (int i = 0; i < 250; ++i) lines.Add("f" + std::to_string(i % 120), 1, 1, "C:\\");
  std::vector<size_t> handled;
  GroupDuplicates(lines, collator, [&](size_t done, size_t total) {
    EXPECT_EQ(total, 250u);
    handled.push_back(done);
  });
  EXPECT_EQ(handled, (std::vector<size_t>{50, 150, 250}));
}

}  // namespace
}  // namespace nx
