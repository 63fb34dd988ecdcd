// Fuzzes the text-in-file edit on whatever bytes a found file holds. The
// first byte picks the action, the text up to the first LF is the Values,
// the rest is the file. A file that is not single-byte text stays unread;
// a rewrite keeps every line end ("REW") or only drops whole lines ("DEL").
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plugins/PluginRules.h"
#include "plugins/TextInFileEdit.h"

namespace {

size_t LineBreaks(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
}

// Every byte of part, in order, somewhere in whole.
bool IsSubsequence(std::string_view part, std::string_view whole) {
  size_t at = 0;
  for (char c : whole)
    if (at < part.size() && part[at] == c) ++at;
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr std::string_view kActions[] = {"DEL", "REW", "del", ""};
  const std::string_view action = kActions[data[0] % 4];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = std::min(rest.find('\n'), rest.size());
  const std::vector<std::string> entries = nx::SplitPluginValues(rest.substr(0, split));
  const std::string_view bytes = rest.substr(std::min(split + 1, rest.size()));

  const nx::TextInFileEdit edit = nx::EditTextInFile(bytes, entries, action);
  const bool unicodeMark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
                           bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4));
  if (edit.skipped.has_value() != (unicodeMark || bytes.find('\0') != std::string_view::npos)) std::abort();
  if (edit.skipped && (edit.text || edit.matched != 0)) std::abort();
  if (!edit.text) return 0;
  if (*edit.text == bytes || edit.matched == 0 || (action != "DEL" && action != "REW")) std::abort();
  if (action == "DEL" && !IsSubsequence(*edit.text, bytes)) std::abort();
  const bool entriesOnOneLine = std::none_of(entries.begin(), entries.end(), [](const std::string& entry) {
    return entry.find_first_of("\r\n") != std::string::npos;
  });
  if (action == "REW" && entriesOnOneLine && LineBreaks(*edit.text) != LineBreaks(bytes)) std::abort();
  return 0;
}
