#include "services/RegFileText.h"

#include <cstdio>

namespace nx {
namespace {

std::optional<std::string> Quoted(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// As the registry editor wraps long data: a "\" at the end of a line and two
// blanks before the next.
std::string HexData(std::string line, std::string_view bytes) {
  char digits[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
    line += digits;
    if (i + 1 == bytes.size()) break;
    line += ',';
    if (line.size() - line.rfind('\n') > 76) line += "\\\r\n  ";
  }
  return line;
}

std::optional<std::string> ValueLine(const RegistryValue& value, const AnsiCodec& codec) {
  std::optional<std::string> name = value.name.empty() ? std::optional<std::string>("@") : Quoted(value.name);
  if (!name) return std::nullopt;
  switch (value.type) {
    case ValueType::Text: {
      std::optional<std::string> data = Quoted(value.text);
      return data ? *name + "=" + *data : std::optional<std::string>();
    }
    case ValueType::ExpandableText: {
      std::optional<std::string> bytes = codec.ToAnsiExactly(value.text);
      return bytes ? HexData(*name + "=hex(2):", *bytes + '\0') : std::optional<std::string>();
    }
    case ValueType::Integer: {
      char number[16];
      std::snprintf(number, sizeof number, "%08x", static_cast<unsigned>(value.integer));
      return *name + "=dword:" + number;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> RegFileText(const std::vector<RegFileKey>& keys, const AnsiCodec& codec) {
  std::string text = "REGEDIT4\r\n";
  for (const RegFileKey& key : keys) {
    std::string_view path = key.keyPath;
    if (path.ends_with('\\')) path.remove_suffix(1);
    text += "\r\n[" + key.rootName + std::string(path) + "]\r\n";
    for (const RegistryValue& value : key.values) {
      std::optional<std::string> line = ValueLine(value, codec);
      if (!line) return std::nullopt;
      text += *line + "\r\n";
    }
  }
  return codec.ToAnsiExactly(text + "\r\n");
}

}  // namespace nx
