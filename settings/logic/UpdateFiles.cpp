/*
 * Reads the one-line text files the update server publishes and builds the numbers and names
 * derived from them. Each parser looks only at the text before the first CR or LF.
 */
#include "settings/logic/UpdateFiles.h"

#include <algorithm>
#include <charconv>

namespace nx {
namespace {

std::string_view FirstLine(std::string_view bytes) {
  return bytes.substr(0, bytes.find_first_of("\r\n"));
}

}  // namespace

std::optional<int> ParseVersionInfo(std::string_view bytes) {
  const std::string_view line = FirstLine(bytes);
  // Exactly four digits: "2520" gives 2520 and "0999" gives 999, while a sign, a blank or a fifth
  // digit is refused.
  if (line.size() != 4) return std::nullopt;
  int version = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    version = version * 10 + (c - '0');
  }
  return version;
}

std::optional<std::uint64_t> ParseSizeInfo(std::string_view bytes) {
  const std::string_view line = FirstLine(bytes);
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), size);
  // from_chars refuses a sign or leading blank, and must consume the whole line. An overflowing
  // value sets the error; an empty line is refused.
  if (error != std::errc() || end != line.data() + line.size() || line.empty()) return std::nullopt;
  return size;
}

std::optional<Sha256Digest> ParseSha256Info(std::string_view bytes) {
  const std::string_view line = FirstLine(bytes);
  const std::string_view after = line.substr(std::min<size_t>(line.size(), 64));
  // After 64 characters, the next one must be a blank or a tab, or there must be none; a 65th hex
  // digit is refused. A shorter line is passed on whole to Sha256FromHex.
  if (!after.empty() && after.front() != ' ' && after.front() != '\t') return std::nullopt;
  return Sha256FromHex(line.substr(0, 64));
}

std::string GroupedByThrees(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A blank goes before a digit when the count of digits left is a multiple of three: 1234567
    // gives "1 234 567", and 999 stays "999".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::string InstallerName(int version) {
  return "neatrix" + std::to_string(version) + "installer.exe";
}

}  // namespace nx
