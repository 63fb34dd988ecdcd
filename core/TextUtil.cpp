/*
 * Byte-level text helpers in which only the ASCII letters have case, so bytes above 0x7F pass
 * through unchanged and lengths stay the same. They fold, search, reshape line breaks and lists,
 * test for ASCII and cut UTF-8 at character boundaries.
 */
#include "core/TextUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace nx {

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  // Only a to z change, so the result is as long as the text and every UTF-8 sequence stays whole.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

// Every path of a scan and every byte of a text search passes through here:
// a cheap test of the first character before comparing the rest.
bool ContainsIgnoreCaseAscii(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  if (text.size() < part.size()) return false;
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  const char first = fold(part[0]);
  const bool letter = first >= 'A' && first <= 'Z';
  const std::string_view rest = part.substr(1);
  const size_t last = text.size() - part.size();
  for (size_t i = 0; i <= last; ++i) {
    const char c = text[i];
    // For a letter, setting bit 0x20 on both sides joins the two cases: 'A' 0x41 and 'a' 0x61 both
    // give 0x61. Any other first character must match exactly.
    if (letter ? (c | 0x20) != (first | 0x20) : c != first) continue;
    if (std::equal(rest.begin(), rest.end(), text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   [&](char a, char b) { return fold(a) == fold(b); }))
      return true;
  }
  return false;
}

std::string ReplaceChar(std::string_view text, char character, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == character)
      out += replacement;
    else
      out += c;
  }
  return out;
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out += text[i];
    } else if (i == 0 || (text[i - 1] != '\r' && text[i - 1] != '\n')) {
      out += ' ';
    }
  }
  return out;
}

std::vector<std::string> SplitAtSemicolons(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const size_t end = list.find(';');
    items.emplace_back(list.substr(0, end));
    // A trailing ";" ends the loop without adding an empty item, but ";;" in the middle yields
    // one: "a;;b;" gives "a", "" and "b".
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return items;
}

std::string WithTrailingBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string WithCrLf(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A "\n" that already follows "\r" is left alone, so "\r\n" is not doubled. A lone "\r" stays
    // as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

// Eight bytes at a time: whole snapshots and file texts pass through here.
bool IsAscii(std::string_view text) {
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    // memcpy reads the eight bytes without needing an aligned load, and the mask tests the top bit
    // of each byte at once.
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080u) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

std::string CutToCharacters(std::string_view utf8, size_t count) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    bool continuation = (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
    // Each lead byte uses up one of count, and the text is cut just before the lead byte that
    // finds count at zero: count 2 on "aé!" cuts before "!".
    if (!continuation && count-- == 0) return std::string(utf8.substr(0, i));
  }
  return std::string(utf8);
}

std::string CodePointMarker(char32_t codePoint) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "<U+%04X>", static_cast<unsigned>(codePoint));
  return buffer;
}

}  // namespace nx
