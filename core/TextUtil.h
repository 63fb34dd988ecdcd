#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

// ASCII-only case folding: registry names and settings texts compare this way.
std::string UpperAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
// Without allocating, for checks run once per file of a disk.
bool ContainsIgnoreCaseAscii(std::string_view text, std::string_view part);

// Every occurrence of the character replaced by the replacement text.
std::string ReplaceChar(std::string_view text, char character, std::string_view replacement);
// The text on one line: every run of line breaks becomes one space.
std::string OneLine(std::string_view text);
// The items of a list that ends each with ";"; a last one without it counts
// too.
std::vector<std::string> SplitAtSemicolons(std::string_view list);
// A folder text with one "\" at its end; the empty text stays empty.
std::string WithTrailingBackslash(std::string folder);
// Every lone "\n" as "\r\n", the only break an edit box knows.
std::string WithCrLf(std::string_view text);

// No byte of the text is beyond 0x7F.
bool IsAscii(std::string_view text);

// At most count characters (code points) of a UTF-8 text, never half of one.
std::string CutToCharacters(std::string_view utf8, size_t count);

// The trace a character leaves where a code page cannot hold it: <U+00E9>.
std::string CodePointMarker(char32_t codePoint);

}  // namespace nx
