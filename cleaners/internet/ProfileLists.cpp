/*
 * Turns browser profile lists into folder paths. A small JSON reader walks Chromium's Local State
 * down to profile.info_cache and returns that object's keys; a line parser reads Firefox's
 * profiles.ini section by section. Every result is checked part by part so it is one plain folder
 * name, a relative path of plain names, or a path rooted at a drive letter, and anything else is
 * dropped. Results keep the file's order, and a repeated Chromium key is kept once.
 */
#include "cleaners/internet/ProfileLists.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/TextUtil.h"

namespace nx {
namespace {

// Just enough JSON to walk down to one object and list its keys. Depth and
// size are bounded by the text itself; a nesting deeper than kMaxDepth is
// refused, so a hostile file cannot exhaust the stack.
class JsonReader {
public:
  // Holds a view, so the text must outlive the reader; reading only moves forward, so each reader
  // serves one KeysAt call.
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The keys of the object at this path of object keys from the top.
  std::optional<std::vector<std::string>> KeysAt(const std::vector<std::string_view>& path) {
    // After each step the position sits at that member's value, which the next step must find to
    // be an object: {"profile":{"info_cache":{"Default":{},"Profile 1":{}}}} with path profile,
    // info_cache gives "Default" and "Profile 1".
    for (std::string_view step : path)
      if (!EnterMember(step)) return std::nullopt;
    std::vector<std::string> keys;
    if (!Expect('{')) return std::nullopt;
    if (Peek() == '}') return keys;
    do {
      std::optional<std::string> key = String();
      if (!key || !Expect(':') || !SkipValue(0)) return std::nullopt;
      keys.push_back(std::move(*key));
    } while (Expect(','));
    // A trailing comma, as in {"a":1,}, fails at the missing key and gives nullopt.
    return Expect('}') ? std::optional(std::move(keys)) : std::nullopt;
  }

private:
  static constexpr int kMaxDepth = 64;

  char Peek() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
    // Whitespace is skipped first; at the end '\0' is returned, which matches no expected
    // character.
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  bool Expect(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // Within the object that starts here, moves to the value of that key.
  bool EnterMember(std::string_view wanted) {
    if (!Expect('{')) return false;
    if (Peek() == '}') return false;
    do {
      std::optional<std::string> key = String();
      if (!key || !Expect(':')) return false;
      // The first member with that key wins; a missing key fails the walk.
      if (*key == wanted) return true;
      if (!SkipValue(0)) return false;
    } while (Expect(','));
    return false;
  }

  // U+00E9 becomes the bytes C3 A9.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::optional<unsigned> Hex4() {
    if (text_.size() - pos_ < 4) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    return value;
  }

  std::optional<std::string> String() {
    if (!Expect('"')) return std::nullopt;
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return std::nullopt;
      const char escaped = text_[pos_++];
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::optional<unsigned> code = Hex4();
          if (!code) return std::nullopt;
          // A lone or broken surrogate becomes U+FFFD rather than bad UTF-8.
          if (*code >= 0xD800 && *code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            std::optional<unsigned> low = Hex4();
            if (!low) return std::nullopt;
            code = *low >= 0xDC00 && *low < 0xE000 ? 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00) : 0xFFFD;
          } else if (*code >= 0xD800 && *code < 0xE000) {
            code = 0xFFFD;
          }
          AppendUtf8(out, *code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  bool SkipValue(int depth) {
    // Each nested container adds one level below the value being skipped; going past kMaxDepth
    // fails the whole read.
    if (depth > kMaxDepth) return false;
    const char c = Peek();
    if (c == '"') return String().has_value();
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++pos_;
      if (Expect(close)) return true;
      do {
        // Object members need a key and a colon before their value; arrays hold bare values.
        if (c == '{' && (!String() || !Expect(':'))) return false;
        if (!SkipValue(depth + 1)) return false;
      } while (Expect(','));
      return Expect(close);
    }
    // Numbers, true, false, null: the run of their characters.
    const size_t start = pos_;
    // Any non-empty run of these characters passes, its form unchecked.
    while (pos_ < text_.size() &&
           std::string_view("+-.0123456789eEtrufalsn").find(text_[pos_]) != std::string_view::npos)
      ++pos_;
    return pos_ > start;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// One folder name, nothing that could name another place.
bool IsPlainFolderName(std::string_view name) {
  // Rejects empty, "." and "..", separators, the drive colon, wildcard and quote characters, the
  // pipe and control characters.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Also drops a trailing CR, so CR LF lines come out clean when split at LF.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// "Profiles/abcd.default" as "Profiles\abcd.default"; nullopt when a part
// is empty, "." or "..", or names a drive or stream.
std::optional<std::string> SafeRelativePath(std::string_view path) {
  std::string out;
  // "a/b" and "a\b" both give "a\b"; "/a" or "a//b" hold an empty part and give nullopt, while a
  // single trailing separator is dropped.
  while (!path.empty()) {
    const size_t end = path.find_first_of("/\\");
    const std::string_view part = path.substr(0, end);
    if (!IsPlainFolderName(part)) return std::nullopt;
    if (!out.empty()) out += '\\';
    out += part;
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace

std::vector<std::string> ChromiumProfileFolders(std::string_view localState) {
  std::vector<std::string> folders;
  // Malformed JSON or a missing object gives an empty list; keys that are not plain folder names
  // are dropped.
  if (auto keys = JsonReader(localState).KeysAt({"profile", "info_cache"}))
    for (std::string& key : *keys)
      if (IsPlainFolderName(key) && std::find(folders.begin(), folders.end(), key) == folders.end())
        folders.push_back(std::move(key));
  return folders;
}

std::vector<FirefoxProfile> FirefoxProfiles(std::string_view profilesIni) {
  std::vector<FirefoxProfile> profiles;
  // A UTF-8 byte order mark at the start is skipped.
  if (profilesIni.starts_with("\xEF\xBB\xBF")) profilesIni.remove_prefix(3);
  bool inProfile = false;
  std::string path;
  bool relative = true;
  // Runs at each section header and once at the end, so the last section counts; Path and
  // IsRelative are reset for the next section, and IsRelative defaults to relative.
  auto finish = [&] {
    if (inProfile && !path.empty()) {
      if (!relative) {
        // Only "X:\folder\...", never a share, a device or a way back up.
        const bool drive = path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                           (path[2] == '\\' || path[2] == '/');
        if (drive)
          if (std::optional<std::string> rest = SafeRelativePath(std::string_view(path).substr(3)))
            profiles.push_back({path.substr(0, 2) + "\\" + *rest, false});
      } else if (std::optional<std::string> safe = SafeRelativePath(path)) {
        profiles.push_back({*safe, true});
      }
    }
    path.clear();
    relative = true;
  };
  while (!profilesIni.empty()) {
    const size_t end = profilesIni.find('\n');
    const std::string_view line = Trimmed(profilesIni.substr(0, end));
    profilesIni.remove_prefix(end == std::string_view::npos ? profilesIni.size() : end + 1);
    if (line.starts_with('[')) {
      finish();
      // Any section whose name starts with "[Profile", in any case, is a profile section.
      inProfile = UpperAscii(std::string(line)).starts_with("[PROFILE");
      continue;
    }
    const size_t equals = line.find('=');
    // Lines outside profile sections or without "=" are ignored.
    if (!inProfile || equals == std::string_view::npos) continue;
    const std::string key = UpperAscii(std::string(Trimmed(line.substr(0, equals))));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    // A later Path in the same section replaces an earlier one.
    if (key == "PATH") path = std::string(value);
    // Anything but "0" means relative.
    if (key == "ISRELATIVE") relative = value != "0";
  }
  finish();
  return profiles;
}

}  // namespace nx
