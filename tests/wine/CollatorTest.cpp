// The user's sort order: the quick path for plain characters must agree with
// the platform's own comparison on every pair, and a long list sort as that
// comparison orders it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "win32/WideText.h"
#include "win32/Win32Collator.h"

namespace nx::test {
namespace {

int Platform(const std::string& a, const std::string& b) {
  std::wstring x = Widen(a), y = Widen(b);
  return CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, x.c_str(), static_cast<int>(x.size()), y.c_str(),
                         static_cast<int>(y.size()), nullptr, nullptr, 0) -
         CSTR_EQUAL;
}

int Sign(int x) {
  return (x > 0) - (x < 0);
}

TEST(Collator, AgreesWithThePlatformOnOrderAndEquality) {
  Win32Collator collator;
  std::mt19937 random(3);
  const std::string alphabet = "aAbBzZ09_.;\\:~ -'!{}\xc3\xa9";  // é and the word-sort hyphen and apostrophe too
  for (int round = 0; round < 20000; ++round) {
    std::string a, b;
    for (std::string* text : {&a, &b}) {
      size_t length = random() % 6;
      for (size_t i = 0; i < length; ++i) {
        size_t pick = random() % (alphabet.size() - 1);
        *text += pick == alphabet.size() - 2 ? alphabet.substr(pick, 2) : alphabet.substr(pick, 1);
      }
    }
    if (random() % 4 == 0) b = a + b;
    ASSERT_EQ(Sign(collator.Compare(a, b)), Sign(Platform(a, b))) << "'" << a << "' '" << b << "'";
    ASSERT_EQ(collator.EqualityKey(a) == collator.EqualityKey(b), Platform(a, b) == 0) << "'" << a << "' '" << b << "'";
  }
}

// A long list is sorted by its first weights, the rest of the texts deciding
// only between equal ones: the order must be the comparison's, equal texts
// by position, also with a text the quick path does not cover among them.
TEST(Collator, SortsALongListAsItsComparisonDoes) {
  Win32Collator collator;
  std::mt19937 random(5);
  const std::vector<std::string> stems = {"", "file", "FILE", "file_name_longer_than_sixteen", "a", "Z0", "~"};
  std::vector<std::string> texts;
  for (int i = 0; i < 6000; ++i)
    texts.push_back(stems[random() % stems.size()] + std::to_string(random() % 300) + (random() % 2 ? "" : ".txt"));
  for (const char* odd : {"", "-\xc3\xa9"}) {
    texts.back() += odd;
    std::vector<std::uint32_t> positions(texts.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::vector<std::uint32_t> expected = positions;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return collator.Compare(texts[a], texts[b]) < 0; });
    std::shuffle(positions.begin(), positions.end(), random);
    collator.SortPositions(positions, [&](std::uint32_t position) { return std::string_view(texts[position]); });
    ASSERT_EQ(positions, expected) << "with '" << odd << "'";
  }
}

// A name can blur where a line's size begins only with a character that
// weighs like a ";": the platform's comparison at the level of base weights
// says which do. Each is asked twice, the second answer coming from what
// was learnt the first time.
TEST(Collator, TellsWhichTextsMayWeighLikeASemicolon) {
  Win32Collator collator;
  auto baseAlike = [](const std::string& a, const std::string& b) {
    std::wstring x = Widen(a), y = Widen(b);
    return CompareStringEx(LOCALE_NAME_USER_DEFAULT,
                           NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNOREWIDTH | NORM_IGNOREKANATYPE, x.c_str(),
                           static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), nullptr, nullptr,
                           0) == CSTR_EQUAL;
  };
  // Full-width and small semicolons, the Greek question mark, letters, an
  // ideograph, an emoji beyond the first 65,536, and ASCII.
  const char* characters[] = {"\xef\xbc\x9b", "\xef\xb9\x94", "\xcd\xbe", "\xc3\xa9", "\xc3\xb6",
                              "\xe6\x97\xa5", "\xf0\x9f\x98\x80", "-", "1", ";"};
  for (int round = 0; round < 2; ++round)
    for (const char* c : characters)
      EXPECT_EQ(collator.MayWeighLikeASemicolon(std::string("R\xc3\xa9sum\xc3\xa9 ") + c + ".txt"),
                baseAlike(std::string("a") + c + "b", "a;b"))
          << c;
  EXPECT_TRUE(collator.MayWeighLikeASemicolon("\xef\xbc\x9b"));
}

}  // namespace
}  // namespace nx::test
