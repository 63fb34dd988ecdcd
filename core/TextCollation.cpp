/*
 * Orders texts through a collator's Compare. StableOrder and SortPositions sort indices rather
 * than the texts themselves. AsciiCollator compares bytes, folding only ASCII letters to upper
 * case.
 */
#include "core/TextCollation.h"

#include <algorithm>
#include <numeric>

#include "core/TextUtil.h"

namespace nx {
namespace {

unsigned char Fold(char c) {
  // Bytes outside a to z, non-ASCII ones included, stay as they are.
  return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

std::vector<size_t> TextCollator::StableOrder(const std::vector<std::string_view>& texts) const {
  std::vector<size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps texts that compare equal in their input order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Compare(texts[a], texts[b]) < 0; });
  return order;
}

void TextCollator::SortPositions(std::span<std::uint32_t> positions, const TextOf& textOf) const {
  std::sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
    int order = Compare(textOf(a), textOf(b));
    // Equal texts fall back to position order, since std::sort alone leaves their order
    // unspecified.
    return order != 0 ? order < 0 : a < b;
  });
}

bool TextCollator::MayWeighLikeASemicolon(std::string_view text) const {
  // Besides ';' itself, any non-ASCII byte counts as possibly weighing like a semicolon.
  return std::any_of(text.begin(), text.end(), [](char c) { return c == ';' || (c & 0x80) != 0; });
}

int AsciiCollator::Compare(std::string_view a, std::string_view b) const {
  size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    unsigned char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // A shorter text that is a prefix of the other sorts first: "ab" comes before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string AsciiCollator::EqualityKey(std::string_view text) const {
  return UpperAscii(text);
}

bool AsciiCollator::MayWeighLikeASemicolon(std::string_view text) const {
  // Here only a literal ';' counts, since Compare weighs each byte by its folded value alone.
  return text.find(';') != std::string_view::npos;
}

}  // namespace nx
