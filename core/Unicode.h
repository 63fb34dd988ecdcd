#pragma once
// UTF-8 and UTF-16 without the platform: index files and text files hold
// UTF-16, everything inside the program is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace nx {

// Appends the character's UTF-8 bytes; a surrogate or a value beyond
// U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& text, char32_t codePoint);

// UTF-16 code units as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The code units of UTF-16 bytes, two bytes each in the given order; an odd
// last byte is left out.
std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian);

// How many leading bytes form well-formed UTF-8 (no overlong forms, no
// surrogates, nothing beyond U+10FFFF). A text that is whole answers its size.
size_t ValidUtf8Length(std::string_view bytes);

// Where the text can be cut without halving a character: its size, less the
// bytes of a sequence it starts but does not finish.
size_t WholeUtf8Length(std::string_view bytes);

}  // namespace nx
