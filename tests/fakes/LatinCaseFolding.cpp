#include "tests/fakes/LatinCaseFolding.h"

#include "core/Unicode.h"

namespace nx::test {
namespace {

char32_t UpperLetter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xB5) return 0x39C;    // micro sign, a Greek mu
  if (c == 0xFF) return 0x178;    // ÿ
  if (c == 0x131) return U'I';    // dotless i
  if (c == 0x17F) return U'S';    // long s
  // Latin Extended-A pairs each capital with the small letter after it; two
  // runs start one later, after the unpaired ĸ and ŉ.
  const bool pairedFromOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  const bool pairedFromEven = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  if ((pairedFromEven && c % 2 == 1) || (pairedFromOdd && c % 2 == 0)) return c - 1;
  return c;
}

}  // namespace

std::string LatinCaseFolding::Upper(std::string_view utf8) const {
  std::string upper;
  upper.reserve(utf8.size());
  while (!utf8.empty()) {
    const size_t valid = ValidUtf8Length(utf8.substr(0, 4));
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (valid < length || length > utf8.size()) {
      upper += utf8[0];  // not UTF-8: left as it is
      utf8.remove_prefix(1);
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) c = c << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    AppendUtf8(upper, UpperLetter(c));
    utf8.remove_prefix(length);
  }
  return upper;
}

}  // namespace nx::test
