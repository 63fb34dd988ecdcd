/*
 * Reads the target of a *.url file. The file is read up to a size limit and decoded from UTF-8
 * after a byte-order mark, or from the ANSI code page otherwise. Its lines are then scanned for
 * the URL key of the [InternetShortcut] section.
 */
#include "services/InternetShortcut.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

// Far beyond any real shortcut; a huge file named *.url costs no more.
constexpr size_t kReadLimit = 1 << 20;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::string InternetShortcutUrl(std::string_view text) {
  bool inSection = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.starts_with('[')) {
      size_t close = line.find(']');
      // Without "]" the rest of the line is taken as the section name. "[InternetShortcut]" has
      // its "]" at 17, giving the 16 letters between the brackets.
      inSection = EqualsIgnoreCaseAscii(Trim(line.substr(1, close == std::string_view::npos ? close : close - 1)),
                                        "InternetShortcut");
      continue;
    }
    size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos || !EqualsIgnoreCaseAscii(Trim(line.substr(0, equals)), "URL"))
      continue;
    // The first URL key of a matching section wins; its value loses blanks and one pair of like
    // quotes before it is cut.
    return CutToCharacters(Unquoted(Trim(line.substr(equals + 1))), kInternetShortcutUrlLimit);
  }
  return {};
}

InternetShortcutRow ReadInternetShortcut(FileSystem& files, const AnsiCodec& codec, std::string_view path) {
  InternetShortcutRow row;
  size_t slash = path.rfind('\\') + 1;  // 0 without one
  row.folder = std::string(path.substr(0, slash));
  std::string name(path.substr(slash));
  // Cut at the first ".URL" in any case; a name without it stays whole. A file ReadFile returns
  // nothing for leaves url empty.
  row.name = name.substr(0, UpperAscii(name).find(".URL"));
  if (std::optional<std::string> bytes = files.ReadFile(path, kReadLimit)) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    row.url = InternetShortcutUrl(bytes->starts_with(kUtf8Mark) ? bytes->substr(kUtf8Mark.size())
                                                                 : codec.FromAnsi(std::move(*bytes)));
  }
  return row;
}

}  // namespace nx
