// Grouping duplicates in the platform's sort order: names that weigh alike
// but for case, a "-" or "'", an accent or a full-width ";" must come out as
// sorting every line would give them, for short lists and a long one.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>
#include <string>

#include "cleaners/files/DuplicateGrouping.h"
#include "tests/support/PlainGrouping.h"
#include "win32/Win32Collator.h"

namespace nx::test {
namespace {

// The first five names are plain; the next three are not, but weigh like
// letters; the last two weigh like a ";" in part, and the first of them in
// full-width signs like the copies of "a" with size 1 and time 0 in "C:\"
// followed by those in "C:\a\", so that it sorts between them.
const char* const kNames[] = {"a",
                              "A",
                              "a-",
                              "'a",
                              "e",
                              "\xc3\xa9",
                              "\xc3\x89",
                              "a\xc3\xa9-",
                              "a\xef\xbc\x9b\xef\xbc\x9b"
                              "1\xef\xbc\x9b\xef\xbc\x9b"
                              "0\xef\xbc\x9b\xef\xbc\x9b\xef\xbc\x9b\xef\xbc\xa3\xef\xbc\x9a\xef\xbc\xbc"
                              "a",
                              "a;"};
const char* const kFolders[] = {"C:\\", "C:\\a\\", "C:\\\xc3\x89\\", "C:\\b-\\", "D:\\"};

DuplicateLines RandomLines(std::mt19937& random, size_t names, size_t count, unsigned numbers) {
  DuplicateLines lines;
  for (size_t i = 0; i < count; ++i)
    lines.Add(std::string(kNames[random() % names]) + (numbers ? std::to_string(random() % numbers) : ""), random() % 3,
              static_cast<std::int32_t>(random() % 3) - 1, kFolders[random() % std::size(kFolders)]);
  return lines;
}

TEST(DuplicateGrouping, AgreesWithSortingEveryLineInThePlatformsOrder) {
  Win32Collator collator;
  std::mt19937 random(13);
  for (int round = 0; round < 900; ++round) {
    const size_t names = std::array<size_t, 3>{5, 8, 10}[round % 3];
    DuplicateLines lines = RandomLines(random, names, 2 + random() % 40, 0);
    ASSERT_EQ(Describe(GroupDuplicates(lines, collator, nullptr)), Describe(PlainGrouping(lines, collator)))
        << "round " << round;
  }
  for (size_t names : {5, 8}) {
    DuplicateLines lines = RandomLines(random, names, 70000, 2000);
    EXPECT_EQ(Describe(GroupDuplicates(lines, collator, nullptr)), Describe(PlainGrouping(lines, collator)))
        << names << " names";
  }
}

}  // namespace
}  // namespace nx::test
