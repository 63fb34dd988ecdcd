#include "core/TextCollation.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

unsigned char Fold(char c) {
  return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

int AsciiCollator::Compare(std::string_view a, std::string_view b) const {
  size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    unsigned char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string AsciiCollator::EqualityKey(std::string_view text) const {
  return UpperAscii(text);
}

}  // namespace nx
