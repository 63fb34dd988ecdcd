/*
 * Converts between UTF-16 and UTF-8 by hand and measures UTF-8 byte runs, writing U+FFFD for
 * unpaired surrogates and out-of-range values. The anonymous helpers classify surrogate units and
 * UTF-8 lead and second bytes. ValidUtf8Length uses them to find where well-formed text ends, and
 * WholeUtf8Length to find where a text can be cut.
 */
#include "core/Unicode.h"

namespace nx {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The length a lead byte announces, 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the second byte must lie in, which rules out overlong forms,
// surrogates and values beyond U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  // After E0 and F0 the second byte must be higher, which rules out overlong forms. After ED it
  // must be lower, which rules out surrogates, and after F4 lower, which stays within U+10FFFF. So
  // ED A0 80 fails and ED 9F BF passes.
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  return second >= low && second <= high;
}

}  // namespace

void AppendUtf8(std::string& text, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
  auto add = [&text](char32_t byte) { text += static_cast<char>(byte); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    // U+00E9 gives 0xC0|0x03 and 0x80|0x29, the bytes C3 A9.
    add(0xC0 | c >> 6);
    add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | c >> 12);
    add(0x80 | (c >> 6 & 0x3F));
    add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | c >> 18);
    add(0x80 | (c >> 12 & 0x3F));
    add(0x80 | (c >> 6 & 0x3F));
    add(0x80 | (c & 0x3F));
  }
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string text;
  text.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600; the ++i consumes the low
      // surrogate so it is not read again.
      AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else {
      AppendUtf8(text, unit);  // a lone surrogate becomes U+FFFD there
    }
  }
  return text;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return units;
}

size_t ValidUtf8Length(std::string_view bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const size_t length = SequenceLength(lead);
    // A bad or truncated sequence returns its own offset, so every byte before it belongs to
    // whole, valid sequences.
    if (length == 0 || bytes.size() - at < length) return at;
    if (length > 1 && !SecondByteFits(lead, static_cast<unsigned char>(bytes[at + 1]))) return at;
    for (size_t i = 2; i < length; ++i)
      if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return at;
    at += length;
  }
  return at;
}

size_t WholeUtf8Length(std::string_view bytes) {
  // A sequence is at most 4 bytes, so only the last 3 can start one unfinished.
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const size_t length = SequenceLength(byte);
    // The first non-continuation byte from the end decides. For a text ending "E2 82" it is E2 at
    // back 2, which announces 3 bytes, so the last 2 are cut. Three trailing continuation bytes
    // leave the size as it is.
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

}  // namespace nx
