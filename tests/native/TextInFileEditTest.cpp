// What a text-in-file plugin makes of a file's bytes: only the matching lines
// change, every line end stays as found, and text it cannot read safely is
// left alone.
#include <gtest/gtest.h>

#include "plugins/PluginRules.h"
#include "plugins/TextInFileEdit.h"

namespace nx {
namespace {

using namespace std::string_literals;

struct Case {
  std::string bytes, values, action;
  std::optional<std::string> text;  // none: the file is not to be rewritten
  size_t matched;
};

void Check(const Case& c) {
  TextInFileEdit edit = EditTextInFile(c.bytes, SplitPluginValues(c.values), c.action);
  EXPECT_EQ(edit.skipped, std::nullopt) << testing::PrintToString(c.bytes);
  EXPECT_EQ(edit.text, c.text) << c.action << " " << c.values << " on " << testing::PrintToString(c.bytes);
  EXPECT_EQ(edit.matched, c.matched) << c.action << " " << c.values << " on " << testing::PrintToString(c.bytes);
}

TEST(TextInFileEdit, ChangesOnlyTheMatchingLinesAndKeepsEveryLineEnd) {
  const Case cases[] = {
      {"Dir1=C:\\W\\\r\nX=Dir1=\r\nDir2=abc\r\n", "Dir1=;Dir2=", "DEL", "X=Dir1=\r\n", 2},
      {"Dir1=C:\\W\\\r\nX=Dir1=\r\nDir2=abc\r\n", "Dir1=;Dir2=", "REW", "Dir1=\r\nX=Dir1=\r\nDir2=\r\n", 2},
      {"Dir1=a\nX=1\nDir2=b\n", "Dir1=;Dir2=", "DEL", "X=1\n", 2},
      {"Dir1=a\nX=1\nDir2=b\n", "Dir1=;Dir2=", "REW", "Dir1=\nX=1\nDir2=\n", 2},
      // A CR alone ends a line: the settings file that once became one line.
      {"[Paths]\rDir1=a\rX=1\rDir2=b\r", "Dir1=;Dir2=", "DEL", "[Paths]\rX=1\r", 2},
      {"[Paths]\rDir1=a\rX=1\rDir2=b\r", "Dir1=;Dir2=", "REW", "[Paths]\rDir1=\rX=1\rDir2=\r", 2},
      {"X=0\r\nDir1=a\rX=1\nDir2=b\r\n\r\nlast", "Dir1=;Dir2=", "DEL", "X=0\r\nX=1\n\r\nlast", 2},
      {"X=0\r\nDir1=a\rX=1\nDir2=b\r\n\r\nlast", "Dir1=;Dir2=", "REW", "X=0\r\nDir1=\rX=1\nDir2=\r\n\r\nlast", 2},
      {"Dir1=a\r\r\nX", "Dir1=", "DEL", "\r\nX", 1},
      // The last line keeps having no end.
      {"X=1\r\nDir1=a", "Dir1=", "DEL", "X=1\r\n", 1},
      {"X=1\r\nDir1=a", "Dir1=", "REW", "X=1\r\nDir1=", 1},
      // An empty entry matches every line.
      {"a\r\nb\rc", ";", "DEL", "", 3},
      {"a\r\nb\rc", ";", "REW", "\r\n\r", 3},
      // A UTF-8 mark is text like any other: here it stands before "Dir1=".
      {"\xEF\xBB\xBF" "Dir1=a\r\nDir1=b\r\n", "Dir1=", "DEL", "\xEF\xBB\xBF" "Dir1=a\r\n", 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST(TextInFileEdit, LeavesAFileWhereNothingChangesUnwritten) {
  const Case cases[] = {
      {"X=Dir1=\r\ndir1=a\rY\n", "Dir1=", "DEL", std::nullopt, 0},
      {"X=Dir1=\r\ndir1=a\rY\n", "", "DEL", std::nullopt, 0},
      {"", ";", "DEL", std::nullopt, 0},
      // Cut back already, or an action that is no code: matched, unchanged.
      {"Dir1=\rX\r", "Dir1=", "REW", std::nullopt, 1},
      {"Dir1=a\r\n", "Dir1=", "del", std::nullopt, 1},
      {"Dir1=a\r\n", "Dir1=", "", std::nullopt, 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST(TextInFileEdit, LeavesTextThatIsNotSingleByteAlone) {
  const struct {
    std::string bytes;
    NotPlainText why;
  } cases[] = {
      {"\xFF\xFE" "D\0i\0r\0\x31\0=\0\r\0\n\0"s, NotPlainText::Utf16},
      {"\xFE\xFF\0D\0i\0r\0\x31\0="s, NotPlainText::Utf16},
      {"\xFF\xFE"s, NotPlainText::Utf16},
      {"\xFF\xFE\0\0D\0\0\0"s, NotPlainText::Utf32},
      {"\0\0\xFE\xFF\0\0\0D"s, NotPlainText::Utf32},
      {"Dir1=a\r\nX\0Y\r\n"s, NotPlainText::NulBytes},
      {"D\0i\0r\0\x31\0=\0"s, NotPlainText::NulBytes},
  };
  for (const auto& c : cases)
    for (const char* action : {"DEL", "REW"}) {
      TextInFileEdit edit = EditTextInFile(c.bytes, SplitPluginValues(";Dir1="), action);
      EXPECT_EQ(edit.skipped, c.why) << testing::PrintToString(c.bytes);
      EXPECT_EQ(edit.text, std::nullopt) << testing::PrintToString(c.bytes);
      EXPECT_EQ(edit.matched, 0u) << testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace nx
