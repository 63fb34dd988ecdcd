// UTF-16 to UTF-8 and the checks that tell UTF-8 from other bytes.
#include <gtest/gtest.h>

#include "core/Unicode.h"

namespace nx::test {
namespace {

TEST(Unicode, Utf16ToUtf8) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"C:\\a.txt", "C:\\a.txt"},
      {u"åÄöß", "åÄöß"},
      {u"Отчёт", "Отчёт"},
      {u"\u20AC\uFFFF", "\u20AC\uFFFF"},
      {u"\U0001D11E", "\U0001D11E"},
      {u"a\xD834", "a\uFFFD"},
      {u"\xDD1E" u"b", "\uFFFDb"},
      {u"\xD834\xD834\xDD1E", "\uFFFD\U0001D11E"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  EXPECT_EQ(Utf16ToUtf8(Utf16FromBytes(std::string("\x41\x00\xE5\x00\x3A", 5), false)), "Aå") << "an odd last byte is left out";
  EXPECT_EQ(Utf16ToUtf8(Utf16FromBytes(std::string("\x00\x41\x04\x1E", 4), true)), "AО");
}

TEST(Unicode, Utf8Checks) {
  struct Case {
    std::string bytes;
    size_t valid, whole;
  } cases[] = {
      {"plain", 5, 5},
      {"V\xC3\xA4lj", 5, 5},
      {"V\xE4lj", 1, 4},                  // ANSI ä: a lead byte without its followers
      {"\xC0\x80", 0, 2},                 // overlong
      {"\xED\xA0\x80", 0, 3},             // a surrogate
      {"\xF4\x90\x80\x80", 0, 4},         // beyond U+10FFFF
      {"\x80", 0, 1},
      {"ab\xF0\x9D\x84", 2, 2},           // cut inside a four-byte character
      {"ab\xF0\x9D\x84\x9E", 6, 6},
      {"ab\xC3", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8Length(c.bytes), c.valid) << c.bytes;
    EXPECT_EQ(WholeUtf8Length(c.bytes), c.whole) << c.bytes;
  }
}

}  // namespace
}  // namespace nx::test
