#include "win32/Win32Collator.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <numeric>
#include <optional>
#include <vector>

namespace nx {
namespace {

// Sorting a disk's files compares millions of texts; converting into buffers
// kept for the thread spares an allocation per comparison.
void WidenInto(std::string_view utf8, std::vector<wchar_t>& out) {
  out.resize(utf8.size() + 1);
  size_t i = 0;
  for (; i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80; ++i) out[i] = static_cast<wchar_t>(utf8[i]);
  if (i == utf8.size()) {
    out.resize(i);
    return;
  }
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                   static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(length > 0 ? length : 0));
}

constexpr DWORD kSortKey = LCMAP_SORTKEY | NORM_IGNORECASE;
// What ends the sort key of a text that has nothing but base weights.
constexpr unsigned char kPlainEnd[] = {1, 1, 1, 1, 0};

std::string SortKey(const std::wstring& text) {
  int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kSortKey, text.data(), static_cast<int>(text.size()), nullptr, 0,
                           nullptr, nullptr, 0);
  std::string key(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kSortKey, text.data(), static_cast<int>(text.size()),
                  reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0);
  return key;
}

// The sort key a text of plain characters has: their base weights in order.
std::string PlainKey(const std::array<std::uint16_t, 128>& weights, std::string_view text) {
  std::string key;
  key.reserve(text.size() * 2 + sizeof kPlainEnd);
  for (char c : text) {
    std::uint16_t weight = weights[static_cast<unsigned char>(c)];
    key += static_cast<char>(weight >> 8);
    key += static_cast<char>(weight & 0xFF);
  }
  key.append(reinterpret_cast<const char*>(kPlainEnd), sizeof kPlainEnd);
  return key;
}

// The platform's comparison costs the same for every text, however short, so
// the common case is answered from a table: printable ASCII characters whose
// sort keys are nothing but one base weight each, which no neighbour joins
// into a contraction, and which no other character (case aside) shares. A
// text of such characters sorts exactly as the sequence of their weights.
// The table is made from the platform's own keys, so it follows the locale.
class PlainCharacters {
public:
  PlainCharacters() {
    for (unsigned c = 0x20; c < 0x7F; ++c) {
      std::string key = SortKey(std::wstring(1, static_cast<wchar_t>(c)));
      if (key.size() == 2 + sizeof kPlainEnd && static_cast<unsigned char>(key[0]) > 1 &&
          key.compare(2, std::string::npos, reinterpret_cast<const char*>(kPlainEnd), sizeof kPlainEnd) == 0)
        weights_[c] = static_cast<std::uint16_t>(static_cast<unsigned char>(key[0]) << 8 |
                                                 static_cast<unsigned char>(key[1]));
    }
    for (unsigned a = 0x20; a < 0x7F; ++a)
      for (unsigned b = a + 1; b < 0x7F; ++b)
        if (weights_[a] && weights_[a] == weights_[b] && Fold(a) != Fold(b)) weights_[a] = weights_[b] = 0;
    // Contractions such as a locale's "ch" or "dzs".
    std::vector<unsigned> plain;
    for (unsigned c = 0x20; c < 0x7F; ++c)
      if (weights_[c] && !(c >= 'A' && c <= 'Z')) plain.push_back(c);
    auto joins = [&](const std::wstring& text) {
      std::string narrow(text.begin(), text.end());
      return SortKey(text) != PlainKey(weights_, narrow);
    };
    std::vector<unsigned> spoiled;
    for (unsigned a : plain)
      for (unsigned b : plain)
        if (joins({static_cast<wchar_t>(a), static_cast<wchar_t>(b)})) spoiled.insert(spoiled.end(), {a, b});
    for (unsigned a = 'a'; a <= 'z'; ++a)
      for (unsigned b = 'a'; b <= 'z'; ++b)
        for (unsigned c = 'a'; c <= 'z'; ++c)
          if (joins({static_cast<wchar_t>(a), static_cast<wchar_t>(b), static_cast<wchar_t>(c)}))
            spoiled.insert(spoiled.end(), {a, b, c});
    for (unsigned c : spoiled) weights_[c] = weights_[Upper(c)] = 0;
    // Fewer than 256 weights in all, so each fits a byte in the order of
    // the weights themselves.
    for (unsigned c = 0; c < 128; ++c)
      if (weights_[c])
        for (unsigned d = 0; d < 128; ++d) ranks_[c] += weights_[d] && weights_[d] <= weights_[c] && Fold(d) == d;
  }

  bool Covers(std::string_view text) const {
    for (char c : text)
      if (!Weight(c)) return false;
    return true;
  }

  // For texts known to be covered.
  int CompareCovered(std::string_view a, std::string_view b) const {
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
      std::uint16_t x = Weight(a[i]), y = Weight(b[i]);
      if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }

  // nullopt unless both texts are covered. One pass over the common part,
  // then the rest of each.
  std::optional<int> Compare(std::string_view a, std::string_view b) const {
    size_t common = a.size() < b.size() ? a.size() : b.size();
    int order = a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    size_t i = 0;
    for (; i < common; ++i) {
      std::uint16_t x = Weight(a[i]), y = Weight(b[i]);
      if (!x || !y) return std::nullopt;
      if (x != y) {
        order = x < y ? -1 : 1;
        break;
      }
    }
    if (!Covers(a.substr(i)) || !Covers(b.substr(i))) return std::nullopt;
    return order;
  }

  std::string Key(std::string_view text) const { return PlainKey(weights_, text); }

  // For texts known to be covered: eight weights from `from` on as one
  // number, a shorter text's filled with what weighs less than every
  // character.
  std::uint64_t Weights(std::string_view text, size_t from) const {
    std::uint64_t weights = 0;
    for (size_t i = from; i < from + 8; ++i)
      weights = weights << 8 | (i < text.size() ? ranks_[static_cast<unsigned char>(text[i])] : 0u);
    return weights;
  }

private:
  std::uint16_t Weight(char c) const {
    return static_cast<unsigned char>(c) < 0x80 ? weights_[static_cast<unsigned char>(c)] : 0;
  }
  static unsigned Fold(unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
  static unsigned Upper(unsigned c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
  std::array<std::uint16_t, 128> weights_{};
  std::array<std::uint8_t, 128> ranks_{};
};

const PlainCharacters& Plain() {
  static const PlainCharacters plain;
  return plain;
}

// Looks for the base weight of ";" anywhere in the text's sort key: where
// it stands in a later level, the answer is merely a careful yes.
bool WeighsPartlyLikeASemicolon(const std::wstring& text) {
  static const std::string semicolon = [] {
    std::string key = SortKey(L";");
    return key.substr(0, key.find('\x01'));
  }();
  return semicolon.empty() || SortKey(text).find(semicolon) != std::string::npos;
}

}  // namespace

int Win32Collator::Compare(std::string_view a, std::string_view b) const {
  // The same bytes are the same text in any order; snapshots are mostly that.
  if (a == b) return 0;
  if (std::optional<int> order = Plain().Compare(a, b)) return *order;
  return PlatformCompare(a, b);
}

std::vector<size_t> Win32Collator::StableOrder(const std::vector<std::string_view>& texts) const {
  // Each text is looked at once here rather than in every comparison.
  const PlainCharacters& plain = Plain();
  std::vector<bool> covered(texts.size());
  for (size_t k = 0; k < texts.size(); ++k) covered[k] = plain.Covers(texts[k]);
  std::vector<size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int result = covered[a] && covered[b] ? plain.CompareCovered(texts[a], texts[b]) : PlatformCompare(texts[a], texts[b]);
    return result < 0;
  });
  return order;
}

void Win32Collator::SortPositions(std::span<std::uint32_t> positions, const TextOf& textOf) const {
  // Each text is looked at once here rather than in every comparison: a
  // short list is sorted as copies of its texts with what the table covers,
  // a long one by its first weights when the table covers them all and the
  // list is not too long, else in place with a bit per position.
  const PlainCharacters& plain = Plain();
  if (positions.size() < 4096) {
    // Grouping sorts many short lists: the buffers are kept for the thread.
    struct Item {
      std::string_view text;
      std::uint32_t position;
      bool covered;
    };
    thread_local std::vector<Item> buffer;
    // Looked up once: each use of a thread's own variable costs a call here.
    std::vector<Item>& items = buffer;
    items.clear();
    for (std::uint32_t position : positions) {
      std::string_view text = textOf(position);
      items.push_back({text, position, plain.Covers(text)});
    }
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      int order = a.covered && b.covered ? plain.CompareCovered(a.text, b.text) : PlatformCompare(a.text, b.text);
      return order != 0 ? order < 0 : a.position < b.position;
    });
    for (size_t k = 0; k < items.size(); ++k) positions[k] = items[k].position;
    return;
  }
  // The copy of weights takes six times the positions' room, so a list of
  // a disk's every file is sorted without one.
  if (positions.size() <= (size_t{1} << 18) &&
      std::all_of(positions.begin(), positions.end(),
                  [&](std::uint32_t position) { return plain.Covers(textOf(position)); })) {
    // Most comparisons are then settled by the first sixteen weights, from a
    // list small enough for the cache, and read no text.
    struct Ranked {
      std::uint64_t first, second;
      std::uint32_t position;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(positions.size());
    for (std::uint32_t position : positions) {
      std::string_view text = textOf(position);
      ranked.push_back({plain.Weights(text, 0), plain.Weights(text, 8), position});
    }
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
      if (a.first != b.first) return a.first < b.first;
      if (a.second != b.second) return a.second < b.second;
      int order = plain.CompareCovered(textOf(a.position), textOf(b.position));
      return order != 0 ? order < 0 : a.position < b.position;
    });
    for (size_t k = 0; k < ranked.size(); ++k) positions[k] = ranked[k].position;
    return;
  }
  std::vector<bool> covered(size_t{*std::max_element(positions.begin(), positions.end())} + 1);
  for (std::uint32_t position : positions) covered[position] = plain.Covers(textOf(position));
  std::sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
    std::string_view x = textOf(a), y = textOf(b);
    int order = covered[a] && covered[b] ? plain.CompareCovered(x, y) : PlatformCompare(x, y);
    return order != 0 ? order < 0 : a < b;
  });
}

bool Win32Collator::MayWeighLikeASemicolon(std::string_view text) const {
  // Each character outside ASCII is asked about once; one beyond the first
  // 65,536 each time.
  static std::array<std::atomic<std::uint8_t>, 0x10000> known{};  // 0 not asked yet, 1 no, 2 yes
  thread_local std::vector<wchar_t> wide;
  WidenInto(text, wide);
  for (size_t k = 0; k < wide.size(); ++k) {
    const wchar_t c = wide[k];
    if (c < 0x80) {
      if (c == L';') return true;
    } else if (IS_HIGH_SURROGATE(c) && k + 1 < wide.size()) {
      if (WeighsPartlyLikeASemicolon({c, wide[++k]})) return true;
    } else {
      std::atomic<std::uint8_t>& answer = known[c];
      if (answer == 0) answer = WeighsPartlyLikeASemicolon(std::wstring(1, c)) ? 2 : 1;
      if (answer == 2) return true;
    }
  }
  return false;
}

int Win32Collator::PlatformCompare(std::string_view a, std::string_view b) {
  thread_local std::vector<wchar_t> wideA, wideB;
  WidenInto(a, wideA);
  WidenInto(b, wideB);
  int result = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()),
                               wideB.data(), static_cast<int>(wideB.size()), nullptr, nullptr, 0);
  return result - CSTR_EQUAL;
}

std::string Win32Collator::EqualityKey(std::string_view text) const {
  const PlainCharacters& plain = Plain();
  if (plain.Covers(text)) return plain.Key(text);
  thread_local std::vector<wchar_t> wide;
  WidenInto(text, wide);
  return SortKey(std::wstring(wide.begin(), wide.end()));
}

}  // namespace nx
