// The ".reg" file that writes values back: the registry editor's own
// spelling of each type, and refusal of whatever would not come back exactly.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/RegFileText.h"

namespace nx {
namespace {

// Latin-1 as a stand-in for the system code page: é is one byte, anything
// above U+00FF has no place.
class Latin1 : public AnsiCodec {
public:
  // A UTF-8 string that has no exact Latin-1 form becomes a single "?" as a whole, not "?" per
  // character.
  std::string ToAnsi(std::string_view utf8) const override { return ToAnsiExactly(utf8).value_or("?"); }
  std::string FromAnsi(std::string ansi) const override { return ansi; }
  // Accepts ASCII and the two-byte UTF-8 forms led by 0xC2 or 0xC3. For é (C3 A9),
  // ((0xC3&3)<<6)|(0xA9&0x3F) = 0xE9. Any other byte, or a lead byte at the end, yields nullopt.
  std::optional<std::string> ToAnsiExactly(std::string_view utf8) const override {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
      auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
        out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
      } else {
        return std::nullopt;
      }
    }
    return out;
  }
};

NamedValue Plain(std::string name, std::string text) {
  return {std::move(name), {.type = kRegText, .text = std::move(text)}};
}
NamedValue Expandable(std::string name, std::string text) {
  return {std::move(name), {.type = kRegExpandableText, .text = std::move(text)}};
}

TEST(RegFileTextTest, EachTypeAsTheRegistryEditorWritesIt) {
  const std::vector<RegFileKey> keys{
      {"HKEY_LOCAL_MACHINE",
       "\\Software\\Microsoft\\Windows\\Currentversion\\Run",
       {Plain("Tray \"tool\"", "\"C:\\Program Files\\t.exe\" /min"), Expandable("Env", "%SystemRoot%\\é.exe")}},
      {"HKEY_CURRENT_USER",
       "\\Software\\Microsoft\\Windows\\Currentversion\\Run\\",
       {Plain("", "C:\\x"), {"Count", {.type = kRegInteger, .bytes = {0xfe, 0xff, 0xff, 0xff}}}}}};
  // RegFileText returns an optional that is empty when any value cannot be written exactly, so the
  // result is checked before it is read.
  auto text = RegFileText(keys, Latin1());
  ASSERT_TRUE(text);
  // Quotes and backslashes are escaped, and the second key's trailing backslash is dropped. The
  // unnamed value is written as @, and the bytes fe ff ff ff read little-endian as dword:fffffffe.
  // é becomes e9, expandable data ends in 00, and a blank line follows each key.
  EXPECT_EQ(*text,
            "REGEDIT4\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\Currentversion\\Run]\r\n"
            "\"Tray \\\"tool\\\"\"=\"\\\"C:\\\\Program Files\\\\t.exe\\\" /min\"\r\n"
            "\"Env\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,e9,2e,65,78,65,00\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Currentversion\\Run]\r\n"
            "@=\"C:\\\\x\"\r\n"
            "\"Count\"=dword:fffffffe\r\n\r\n");
}

// Lines stay under 80 characters: a "\" ends a continued line and two
// blanks begin the next.
TEST(RegFileTextTest, LongExpandableDataWrapsAsTheRegistryEditorWrapsIt) {
  // Forty "a" bytes plus the NUL make 41 entries.
  auto text = RegFileText({{"HKEY_CURRENT_USER", "\\K", {Expandable("V", std::string(40, 'a'))}}}, Latin1());
  auto repeat = [](int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += "61,";
    return bytes;
  };
  // The first line holds the 11-character prefix and 22 entries, 77 characters before the
  // backslash. After two blanks come 18 entries and the closing 00, so 22 + 18 + 1 = 41.
  EXPECT_EQ(text, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"V\"=hex(2):" + repeat(22) + "\\\r\n  " + repeat(18) +
                      "00\r\n\r\n");
}

TEST(RegFileTextTest, RegeditDataGivesEveryTypeBack) {
  const Latin1 codec;
  auto bytes = [](std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
  };
  struct Case {
    StoredValue value;
    std::optional<std::string> data;
  } cases[] = {
      {{.type = kRegText, .text = "C:\\a \"b\""}, "\"C:\\\\a \\\"b\\\"\""},
      {{.type = kRegText, .text = "one\r\ntwo"}, std::nullopt},
      {{.type = kRegInteger, .bytes = bytes({0xfe, 0xff, 0xff, 0xff})}, "dword:fffffffe"},
      // The registry's NUL stays with expandable text, and an empty one is that NUL.
      {{.type = kRegExpandableText, .text = "%W%\\a"}, "hex(2):25,57,25,5c,61,00"},
      {{.type = kRegExpandableText, .text = ""}, "hex(2):00"},
      {{.type = kRegMultiText, .text = std::string("a\0b\0", 4)}, "hex(7):61,00,62,00,00"},
      {{.type = kRegBinary, .bytes = bytes({0x01, 0xff})}, "hex:01,ff"},
      {{.type = kRegBinary}, "hex:"},
      {{.type = kRegInteger, .bytes = bytes({1, 2})}, "hex(4):01,02"},
      {{.type = 0xb, .bytes = bytes({1, 0, 0, 0, 0, 0, 0, 0})}, "hex(b):01,00,00,00,00,00,00,00"},
  };
  // Each case gives the data part alone. A text with a line break gives nullopt, an integer that
  // is not four bytes falls back to hex(4), and type 0xb is written as hex(b).
  for (const Case& c : cases) EXPECT_EQ(RegeditData(c.value, codec), c.data) << c.value.type << " " << c.value.text;

  // Long lists go on over lines as the editor wraps them.
  const std::string wrapped = *RegeditData({.type = kRegBinary, .bytes = std::vector<std::uint8_t>(40, 0xab)}, codec);
  EXPECT_EQ(wrapped.substr(0, 4), "hex:");
  // Walks the pieces between CRLFs: each must fit in 80 characters, and every piece but the last
  // must end in a backslash. Start moves two past each CRLF, and the loop ends once start passes
  // the end.
  size_t lines = 0;
  for (size_t start = 0, end; start <= wrapped.size(); start = end + 2, ++lines) {
    end = std::min(wrapped.find("\r\n", start), wrapped.size());
    EXPECT_LE(end - start, 80u);
    if (end != wrapped.size()) {
      EXPECT_EQ(wrapped[end - 1], '\\');
    }
  }
  EXPECT_EQ(lines, 2u);
  std::string joined;
  // Dropping the backslashes, line ends and indent must leave all 40 bytes, 39 commas apart, so
  // wrapping neither adds nor loses an entry.
  for (char c : wrapped)
    if (c != '\\' && c != '\r' && c != '\n' && c != ' ') joined += c;
  EXPECT_EQ(std::count(joined.begin(), joined.end(), ','), 39);
}

TEST(RegFileTextTest, AValueThatWouldNotComeBackExactlyRefusesTheFile) {
  // A newline in a name, a CRLF in data, and a character outside Latin-1 in plain, expandable or
  // multi-text data each have no exact form.
  const NamedValue cases[] = {Plain("Two\nlines", "x"), Plain("x", "C:\\a\r\nb"), Plain("x", "C:\\\xE2\x82\xAC.exe"),
                              Expandable("x", "%A%\\\xE2\x82\xAC"),
                              {"x", {.type = kRegMultiText, .text = std::string("a\0\xE2\x82\xAC\0", 6)}}};
  for (const NamedValue& value : cases) {
    SCOPED_TRACE(value.name + " " + value.value.text);
    // Each bad value sits beside a fine one, and the whole file is refused rather than just the
    // bad value.
    EXPECT_FALSE(RegFileText({{"HKEY_CURRENT_USER", "\\K", {Plain("fine", "ok"), value}}}, Latin1()));
  }
}

}  // namespace
}  // namespace nx
