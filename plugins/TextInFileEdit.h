#pragma once
// What a text-in-file plugin does to the bytes of one file, apart from
// reading and writing it. Only the matching lines change; every other byte,
// line ends included, stays as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

// Why a file is not taken apart into lines at all: its lines cannot be found
// byte by byte, and a rewrite would corrupt it.
enum class NotPlainText { Utf16, Utf32, NulBytes };

struct TextInFileEdit {
  std::optional<NotPlainText> skipped;  // the file must stay as it is
  size_t matched = 0;                   // lines that begin with an entry
  std::optional<std::string> text;      // the new bytes, only when they differ
};

// Lines end at CR LF, LF or a CR alone; the last one may have no end. A line
// matches as MatchingEntry says. Action "DEL" removes a matching line together
// with its end; "REW" cuts it back to the entry and keeps its end; any other
// action changes nothing.
TextInFileEdit EditTextInFile(std::string_view bytes, const std::vector<std::string>& entries, std::string_view action);

}  // namespace nx
