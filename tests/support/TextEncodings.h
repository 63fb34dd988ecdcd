#pragma once
// A text as each kind of text file holds it: "ANSI" (the system's code
// page), "UTF-8", "UTF-8 BOM", "UTF-16 LE" and "UTF-16 BE" (both with BOM).
#include <string>
#include <string_view>

#include "core/FileSystem.h"
#include "core/Unicode.h"

namespace nx::test {

inline const char* const kTextEncodings[] = {"ANSI", "UTF-8", "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE"};

inline std::string Encoded(const AnsiCodec& codec, std::string_view encoding, std::u16string_view text) {
  if (encoding == "ANSI") return codec.ToAnsi(Utf16ToUtf8(text));
  if (encoding == "UTF-8") return Utf16ToUtf8(text);
  if (encoding == "UTF-8 BOM") return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
  const bool big = encoding == "UTF-16 BE";
  std::string utf16 = big ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    utf16 += static_cast<char>(big ? unit >> 8 : unit & 0xFF);
    utf16 += static_cast<char>(big ? unit & 0xFF : unit >> 8);
  }
  return utf16;
}

}  // namespace nx::test
