/*
 * Finds the lines of one file's bytes and builds its edited copy for "DEL" or "REW". A file that
 * begins with a UTF-16 or UTF-32 byte order mark, or that holds any NUL byte, is refused whole.
 * Otherwise each line is copied as it is, dropped, or cut back to its entry, keeping its own line
 * end. The new text is kept only when some line really changed.
 */
#include "plugins/TextInFileEdit.h"

#include <algorithm>

#include "plugins/PluginRules.h"

namespace nx {
namespace {

using namespace std::string_view_literals;

std::optional<NotPlainText> NotPlainTextIn(std::string_view bytes) {
  // UTF-32 LE begins like UTF-16 LE, so it is asked first.
  if (bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv)) return NotPlainText::Utf32;
  if (bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv)) return NotPlainText::Utf16;
  if (bytes.find('\0') != std::string_view::npos) return NotPlainText::NulBytes;
  return std::nullopt;
}

}  // namespace

TextInFileEdit EditTextInFile(std::string_view bytes, const std::vector<std::string>& entries,
                              std::string_view action) {
  TextInFileEdit edit;
  edit.skipped = NotPlainTextIn(bytes);
  if (edit.skipped) return edit;
  const bool remove = action == "DEL", cut = action == "REW";
  std::string out;
  bool changed = false;
  // For "ab\r\ncd": the first line ends at 2 and the next starts at 4; the last ends at the size
  // (6) without a line end.
  for (size_t from = 0; from < bytes.size();) {
    const size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
    size_t next = end;
    // CR LF counts as one end of two bytes; a lone CR or LF is one byte.
    if (bytes.substr(end).starts_with("\r\n"))
      next += 2;
    else if (end < bytes.size())
      next += 1;
    const std::string_view line = bytes.substr(from, end - from);
    const std::optional<size_t> match = MatchingEntry(line, entries);
    edit.matched += match ? 1 : 0;
    if (match && remove) {
      changed = true;
    } else if (match && cut) {
      // A line that already equals its entry changes nothing.
      changed = changed || line != entries[*match];
      out.append(entries[*match]).append(bytes.substr(end, next - end));
    } else {
      out.append(bytes.substr(from, next - from));
    }
    from = next;
  }
  // Without a change the text stays empty even when lines matched.
  if (changed) edit.text = std::move(out);
  return edit;
}

}  // namespace nx
