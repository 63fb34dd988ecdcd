#include "services/RegFileText.h"

#include <algorithm>
#include <cstdio>

namespace nx {
namespace {

constexpr size_t kHexLineWidth = 76;  // where the registry editor wraps its hex lists

// As the registry editor writes text: "\" and the quote escaped, so that the
// import gives back the very same characters.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// "hex(n):" and the bytes, wrapped as the registry editor wraps them; prefix
// is the start of the line the list continues.
std::string HexList(std::string_view type, const std::string& bytes, size_t prefix) {
  std::string out(type);
  size_t line = prefix + out.size();
  for (size_t i = 0; i < bytes.size(); ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
    out += pair;
    line += 2;
    if (i + 1 == bytes.size()) break;
    out += ',';
    if (++line >= kHexLineWidth) {
      out += "\\\r\n  ";
      line = 2;
    }
  }
  return out;
}

// The code page's bytes of each part with its NUL.
std::optional<std::string> AnsiParts(const std::string& text, const AnsiCodec& codec) {
  std::string bytes;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    std::optional<std::string> part = codec.ToAnsiExactly(std::string_view(text).substr(start, end - start));
    if (!part || part->find('\0') != std::string::npos) return std::nullopt;
    bytes += *part + '\0';
    start = end + 1;
  }
  return bytes;
}

std::string TypeText(std::uint32_t type) {
  if (type == kRegBinary) return "hex:";
  char text[16];
  std::snprintf(text, sizeof text, "hex(%x):", type);
  return text;
}

std::string ValueLineStart(std::string_view name) {
  return (name.empty() ? std::string("@") : Quoted(name)) + "=";
}

std::optional<std::string> ValueLine(const NamedValue& named, const AnsiCodec& codec) {
  if (HoldsLineBreak(named.name)) return std::nullopt;
  const std::string start = ValueLineStart(named.name);
  const StoredValue& value = named.value;
  if (value.type == kRegText) {
    if (HoldsLineBreak(value.text)) return std::nullopt;
    return start + Quoted(value.text);
  }
  if (std::optional<std::int32_t> number = StoredInteger(value)) {
    char data[16];
    std::snprintf(data, sizeof data, "dword:%08x", static_cast<std::uint32_t>(*number));
    return start + data;
  }
  // The name goes through the code page with the rest of the file; its
  // length there is its length here for every character it can hold.
  const size_t prefix = codec.ToAnsiExactly(start).value_or(start).size();
  if (value.type == kRegExpandableText || value.type == kRegMultiText) {
    std::optional<std::string> bytes = AnsiParts(value.text, codec);
    if (!bytes) return std::nullopt;
    // The list's own end, or the one NUL of an empty text.
    if (value.type == kRegMultiText || bytes->empty()) *bytes += '\0';
    return start + HexList(TypeText(value.type), *bytes, prefix);
  }
  return start + HexList(TypeText(value.type), std::string(value.bytes.begin(), value.bytes.end()), prefix);
}

}  // namespace

std::optional<std::string> RegeditData(const StoredValue& value, const AnsiCodec& codec) {
  std::optional<std::string> line = ValueLine({"", value}, codec);
  if (line) line->erase(0, ValueLineStart("").size());
  return line;
}

std::optional<std::string> RegFileText(const std::vector<RegFileKey>& keys, const AnsiCodec& codec) {
  std::string text = "REGEDIT4\r\n";
  for (const RegFileKey& key : keys) {
    std::string_view path = key.keyPath;
    if (path.ends_with('\\')) path.remove_suffix(1);
    if (HoldsLineBreak(key.rootName) || HoldsLineBreak(path)) return std::nullopt;
    text += "\r\n[" + key.rootName + std::string(path) + "]\r\n";
    for (const NamedValue& value : key.values) {
      std::optional<std::string> line = ValueLine(value, codec);
      if (!line) return std::nullopt;
      text += *line + "\r\n";
    }
  }
  return codec.ToAnsiExactly(text + "\r\n");
}

}  // namespace nx
