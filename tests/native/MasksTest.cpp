/*
 * Pins Mask, the wildcard matcher, and TMaskList, built from stored slots. A Mask is compiled once
 * from its text and throws MaskError with a character position when the text is malformed. It is
 * then matched against whole names with a case fold that can be swapped and defaults to ASCII. The
 * list keeps usable masks in slot order, stops at the first empty slot, and sets aside masks that
 * would match every name or that hold a character no name can.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/Masks.h"

namespace nx {
namespace {

struct MatchCase {
  const char* mask;
  const char* name;
  bool matches;
};

// Each case compiles its mask with the given fold and reports the mask and the name when it fails.
void ExpectMatches(std::initializer_list<MatchCase> cases, CaseFold fold = FoldAscii) {
  for (const MatchCase& c : cases)
    EXPECT_EQ(Mask(c.mask, fold).Matches(c.name), c.matches) << "mask " << c.mask << " name " << c.name;
}

TEST(MaskMatch, WholeNameWithoutRegardToCase) {
  // The mask must cover the whole name, not just a prefix or suffix, and letters compare without
  // regard to case. Here "*.*" needs a real dot, so README fails, although the folder search's
  // platform-style pattern accepts it. An empty mask matches only the empty name.
  ExpectMatches({{"*.tmp", "report.tmp", true},
                 {"*.TMP", "report.tmp", true},
                 {"*.tmp", "REPORT.Tmp", true},
                 {"*.tmp", "report.tmp.txt", false},
                 {"*.tmp", "report.tmpx", false},
                 {"*.tmp", "xreport.tm", false},
                 {"*.tmp", ".tmp", true},
                 {"report", "report.tmp", false},
                 {"*.*", "README", false},  // "." matches only itself
                 {"*.*", "README.", true},
                 {"*.*", ".profile", true},
                 {"*", "", true},
                 {"", "", true},
                 {"", "a", false},
                 {"*a*b", "xaxxb", true},
                 {"*a*b", "xbxa", false},
                 {"*ab*ab", "abaabab", true},
                 {"a*b*c", "abbbc", true},
                 {"a*b*c", "acb", false},
                 {"*.*~*", "file.txt~1", true},
                 {"*.*~*", "file~.txt", false},
                 {"x**y", "xy", true}});
}

TEST(MaskMatch, QuestionMarkIsExactlyOneCharacter) {
  ExpectMatches({{"???", "abc", true},
                 {"???", "ab", false},
                 {"???", "abcd", false},
                 {"a?c", "ac", false},
                 {"?*", "", false},
                 {"?*", "a", true},
                 {"?", "\xc3\xa5", true},  // one character in two bytes
                 {"??", "\xc3\xa5", false},
                 {"?", "\xff", true},  // a stray byte is one character
                 {"??", "\xc3", false},
                 // A "?" right after a "*" adds nothing.
                 {"a*?", "a", true},
                 {"*??", "", true},
                 {"a?*", "a", false}});
}

TEST(MaskMatch, Sets) {
  // A set takes one character and honours ranges and case folding, and "!" negates only as its
  // first member. Inside a set, "*", "?" and "[" are plain members, and a "]" outside any set is
  // literal.
  ExpectMatches({{"[abc].txt", "b.txt", true},
                 {"[abc].txt", "B.TXT", true},
                 {"[abc].txt", "d.txt", false},
                 {"[abc].txt", ".txt", false},
                 {"[a-c]x", "Bx", true},
                 {"[a-c]x", "dx", false},
                 {"[A-Z]", "m", true},
                 {"[a-c0-9]", "5", true},
                 {"[a-c0-9]", "-", false},
                 {"[!a-c]x", "dx", true},
                 {"[!a-c]x", "Ax", false},
                 {"[!a-c]x", "x", false},  // a negated set still takes one character
                 {"[!!]", "!", false},
                 {"[a!]", "!", true},
                 {"[*?]", "*", true},
                 {"[*?]", "a", false},
                 {"[[]", "[", true},
                 {"a]", "a]", true},
                 {"[z-ab]", "b", true},  // the reversed range names nothing
                 {"[z-ab]", "m", false},
                 {"[\xc3\xa4-\xc3\xb6]", "\xc3\xa5", true}});
}

TEST(MaskMatch, LettersBeyondAsciiCompareExactlyUnlessTheFoldingSaysOtherwise) {
  ExpectMatches({{"*.\xc3\x85", "FIL.\xc3\x85", true}, {"*.\xc3\x85", "fil.\xc3\xa5", false}});
  auto swedish = [](char32_t c) -> char32_t { return c == U'\u00e5' ? U'\u00c5' : FoldAscii(c); };
  // A fold function maps characters before they are compared. This one adds one pair beyond ASCII
  // and leaves everything else to FoldAscii, which is why the same masks now match.
  ExpectMatches({{"*.\xc3\x85", "fil.\xc3\xa5", true}, {"[\xc3\xa5]", "\xc3\x85", true}}, swedish);
  // A name's last character beyond ASCII may still fold onto a mask's last
  // letter: the Kelvin sign onto K.
  auto kelvin = [](char32_t c) -> char32_t { return c == U'\u212a' ? U'K' : FoldAscii(c); };
  ExpectMatches({{"*.k", "x.\xe2\x84\xaa", true}, {"*.k", "x.j", false}, {"*.k", "", false}}, kelvin);
}

TEST(MaskErrors, InvalidMasksNameTheirPosition) {
  const std::string stars30(30, '*');
  struct Case {
    std::string mask;
    int position;
  };
  // Reported positions count characters from 1. The last mask has 31 letters, each followed by a
  // star, and fails at 62, the 31st star, just as 31 bare stars fail at 31. Thirty stars are
  // accepted.
  for (const Case& c : {Case{"[abc", 5},  // open sets fail one past the end
                        {"*.[", 4},
                        {"[!", 3},
                        {"[a-", 4},
                        {"[]", 2},  // empty sets fail at the "]"
                        {"[!]", 3},
                        {"[z-a]", 5},
                        {"[-a]", 2},  // a "-" needs a character on both sides
                        {"[!-a]", 3},
                        {"[a-]", 3},
                        {"[a-c-e]", 5},
                        {"\xc3\xa5\xc3\xa4[", 4},  // positions count characters, not bytes
                        {stars30 + "*", 31},
                        {"a*b*c*d*e*f*g*h*i*j*k*l*m*n*o*p*q*r*s*t*u*v*w*x*y*z*A*B*C*D*E*", 62}}) {
    // Construction alone must throw; reaching the next line means the mask was accepted.
    try {
      Mask mask(c.mask);
      ADD_FAILURE() << c.mask << " was accepted";
    } catch (const MaskError& e) {
      EXPECT_EQ(e.what(), "'" + c.mask + "' is an invalid mask at (" + std::to_string(c.position) + ")");
    }
  }
  EXPECT_NO_THROW(Mask(stars30 + ".tmp"));
  EXPECT_TRUE(Mask(stars30).Matches("anything"));
}

TEST(MaskList, DefaultMasksInOrder) {
  // IndexOfMatch gives the slot of the first mask that matches, or -1 when none does, and Matches
  // agrees with it.
  std::array<std::string, kTempMaskSlots> slots{"*.BAK", "*.OLD", "*.TMP", "*.*~*"};
  TMaskList list(slots);
  EXPECT_EQ(list.Count(), 4);
  struct Case {
    const char* name;
    int index;
  };
  for (const Case& c : {Case{"a.bak", 0},
                        {"A.BAK", 0},
                        {"x.old", 1},
                        {"b.tmp", 2},
                        {"file.txt~1", 3},
                        {"a.b~.bak", 0},  // the first match counts
                        {"old.bak~", 3},
                        {"x.tmp.txt", -1},
                        {"backup~", -1},
                        {"bak", -1}}) {
    EXPECT_EQ(list.IndexOfMatch(c.name), c.index) << c.name;
    EXPECT_EQ(list.Matches(c.name), c.index != -1) << c.name;
  }
}

TEST(MaskList, FirstEmptySlotEndsTheList) {
  // The empty second slot ends the list, so *.TMP in the third slot is never read. An all-empty
  // array gives a list that matches nothing.
  std::array<std::string, kTempMaskSlots> slots{"*.BAK", "", "*.TMP"};
  TMaskList list(slots);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.IndexOfMatch("x.tmp"), -1);
  EXPECT_EQ(TMaskList(std::array<std::string, kTempMaskSlots>{}).IndexOfMatch("a"), -1);
}

// A mask for all files would turn every file of the drives into a temporary
// one: refused when typed, skipped when stored.
TEST(MaskRules, MasksThatEveryNameMatches) {
  // Spaces around a mask do not change the verdict, and stars, dots and a "?" beside a star still
  // take every name. A mask that fixes a character, such as ".*" or "*~", or that uses a set, does
  // not.
  for (const char* every :
       {"", " ", "   ", "*", "**", "*.*", "*.**", "**.*", "*.", "*..", " *.* ", "?*", "*?", "*?*", "*.*.*", "."})
    EXPECT_TRUE(MatchesEveryName(every)) << "'" << every << "'";
  for (const char* some :
       {"*.TMP", "?", "??*", "*??", "?*?", ".*", "?.*", "*.?*", "*~", "~*", "[!A]*", "* *", "*.*~*", "a*", "*.* x"})
    EXPECT_FALSE(MatchesEveryName(some)) << "'" << some << "'";
}

TEST(MaskRules, CharactersNoFileNameHolds) {
  // Angle brackets, colon, double quote, both slashes, the pipe and control characters such as
  // tab, CR and LF are refused. "?", "*", sets, semicolons and non-ASCII letters pass.
  for (const char* bad : {"a<b", "a>b", "c:*", "\"*.x\"", "a/b", "a\\b", "a|b", "a\tb", "\x01*", "*.tmp\r\n"})
    EXPECT_TRUE(HoldsCharacterNoNameCan(bad)) << bad;
  for (const char* fine : {"*.TMP", "a?b", "[a-z]*", "~$*.doc", "r\xC3\xA9sum\xC3\xA9.*", "a;b", "", "#*.$$$"})
    EXPECT_FALSE(HoldsCharacterNoNameCan(fine)) << fine;
}

TEST(MaskList, StoredMasksForEveryFileOrNoneAreSkipped) {
  std::array<std::string, kTempMaskSlots> slots{"*.*", "*.TMP", "A|B", "*", " ", "?*", "*.BAK"};
  // Skipped masks leave no gap: *.TMP becomes index 0 and *.BAK index 1, and Skipped lists the
  // five refused texts in slot order.
  TMaskList list(slots);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Skipped(), (std::vector<std::string>{"*.*", "A|B", "*", " ", "?*"}));
  EXPECT_EQ(list.IndexOfMatch("report.tmp"), 0);
  EXPECT_EQ(list.IndexOfMatch("old.bak"), 1);
  // No skipped mask takes effect, so even a file literally named "A|B" is kept.
  for (const char* kept : {"README", "letter.doc", "photo.jpg", "A|B"}) EXPECT_FALSE(list.Matches(kept)) << kept;
}

TEST(MaskList, InvalidSlotThrows) {
  // A malformed slot makes the constructor itself throw, rather than being skipped like the masks
  // above.
  std::array<std::string, kTempMaskSlots> slots{"*.BAK", "*.[TMP"};
  EXPECT_THROW(TMaskList list(slots), MaskError);
}

}  // namespace
}  // namespace nx
