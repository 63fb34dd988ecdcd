// The ".reg" file that writes values back: the registry editor's own
// spelling of each type, and refusal of whatever would not come back exactly.
#include <gtest/gtest.h>

#include "services/RegFileText.h"

namespace nx {
namespace {

// Latin-1 as a stand-in for the system code page: é is one byte, anything
// above U+00FF has no place.
class Latin1 : public AnsiCodec {
public:
  std::string ToAnsi(std::string_view utf8) const override { return ToAnsiExactly(utf8).value_or("?"); }
  std::string FromAnsi(std::string ansi) const override { return ansi; }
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

RegistryValue Plain(std::string name, std::string text) {
  return {std::move(name), ValueType::Text, std::move(text), 0};
}
RegistryValue Expandable(std::string name, std::string text) {
  return {std::move(name), ValueType::ExpandableText, std::move(text), 0};
}

TEST(RegFileTextTest, EachTypeAsTheRegistryEditorWritesIt) {
  const std::vector<RegFileKey> keys{
      {"HKEY_LOCAL_MACHINE",
       "\\Software\\Microsoft\\Windows\\Currentversion\\Run",
       {Plain("Tray \"tool\"", "\"C:\\Program Files\\t.exe\" /min"), Expandable("Env", "%SystemRoot%\\é.exe")}},
      {"HKEY_CURRENT_USER",
       "\\Software\\Microsoft\\Windows\\Currentversion\\Run\\",
       {Plain("", "C:\\x"), {"Count", ValueType::Integer, "", -2}}}};
  auto text = RegFileText(keys, Latin1());
  ASSERT_TRUE(text);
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
  auto text = RegFileText({{"HKEY_CURRENT_USER", "\\K", {Expandable("V", std::string(40, 'a'))}}}, Latin1());
  auto repeat = [](int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += "61,";
    return bytes;
  };
  EXPECT_EQ(text, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"V\"=hex(2):" + repeat(22) + "\\\r\n  " + repeat(18) +
                      "00\r\n\r\n");
}

TEST(RegFileTextTest, AValueThatWouldNotComeBackExactlyRefusesTheFile) {
  const RegistryValue cases[] = {Plain("Two\nlines", "x"),
                                 Plain("x", "C:\\a\r\nb"),
                                 Plain("x", "C:\\\xE2\x82\xAC.exe"),
                                 Expandable("x", "%A%\\\xE2\x82\xAC"),
                                 {"Bytes", ValueType::Binary, "", 0}};
  for (const RegistryValue& value : cases) {
    SCOPED_TRACE(value.name + " " + value.text);
    EXPECT_FALSE(RegFileText({{"HKEY_CURRENT_USER", "\\K", {Plain("fine", "ok"), value}}}, Latin1()));
  }
}

}  // namespace
}  // namespace nx
