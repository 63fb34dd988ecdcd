#include "services/TextSearch.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/TextUtil.h"
#include "core/Unicode.h"

namespace nx {

namespace {

constexpr size_t kBlock = 64 * 1024;
// ANSI text is cut after a byte below 0x40, which no double-byte code page
// uses as a trail byte; a longer run without one is cut where it ends.
constexpr size_t kAnsiCarry = 256;

enum class Encoding { Undecided, Ansi, Utf8, Utf16Le, Utf16Be };

// The file's bytes a block at a time, each after the bytes kept from the
// block before.
class Blocks {
public:
  Blocks(FileReader& reader, size_t mostKept)
      // Left uninitialised: most files fill a sliver of it.
      : reader_(reader), buffer_(std::make_unique_for_overwrite<char[]>(mostKept + kBlock)) {}

  // Reads a whole block unless the file ends first, so that where blocks
  // begin does not depend on how the reader hands the bytes out. False at
  // the end of the file: the block is the last.
  bool Next() {
    filled_ = kept_;
    while (filled_ < kept_ + kBlock) {
      const size_t read = reader_.Read(buffer_.get() + filled_, kept_ + kBlock - filled_);
      if (read == 0) return false;
      filled_ += read;
    }
    return true;
  }
  std::string_view Filled() const { return {buffer_.get(), filled_}; }
  void Keep(size_t count) {
    kept_ = std::min(count, filled_);
    std::memmove(buffer_.get(), buffer_.get() + filled_ - kept_, kept_);
  }

private:
  FileReader& reader_;
  const std::unique_ptr<char[]> buffer_;
  size_t kept_ = 0, filled_ = 0;
};

struct Start {
  Encoding encoding;
  size_t markSize;
};

Start ByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {Encoding::Utf8, 3};
  if (bytes.starts_with("\xFF\xFE")) return {Encoding::Utf16Le, 2};
  if (bytes.starts_with("\xFE\xFF")) return {Encoding::Utf16Be, 2};
  return {Encoding::Undecided, 0};
}

// How much of the block decodes now; the rest starts a character that the
// next block finishes.
size_t WholeCharacters(Encoding encoding, std::string_view bytes) {
  switch (encoding) {
    case Encoding::Utf8:
      return WholeUtf8Length(bytes);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      const size_t even = bytes.size() & ~size_t{1};
      if (even == 0) return 0;
      const size_t high = encoding == Encoding::Utf16Le ? even - 1 : even - 2;
      const bool leadSurrogate = (static_cast<unsigned char>(bytes[high]) & 0xFC) == 0xD8;
      return leadSurrogate ? even - 2 : even;
    }
    case Encoding::Ansi:
      for (size_t back = 0; back < bytes.size() && back <= kAnsiCarry; ++back)
        if (static_cast<unsigned char>(bytes[bytes.size() - 1 - back]) < 0x40) return bytes.size() - back;
      return bytes.size();
    case Encoding::Undecided:
      break;
  }
  // Undecided text is ASCII so far; a character it starts at its end may
  // still turn out to be UTF-8.
  return WholeUtf8Length(bytes);
}

std::string Decode(Encoding encoding, std::string_view bytes, const AnsiCodec& codec) {
  switch (encoding) {
    case Encoding::Ansi:
      return codec.FromAnsi(std::string(bytes));
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      return Utf16ToUtf8(Utf16FromBytes(bytes, encoding == Encoding::Utf16Be));
    case Encoding::Utf8:
    case Encoding::Undecided:
      break;
  }
  return std::string(bytes);
}

// ASCII keywords in single-byte text, the most common case, compare bytes:
// A-Z fold on their own, and nothing is decoded.
bool BytesHold(Blocks& blocks, bool more, std::string_view part) {
  // Without a line break in `part`, a hit lies within one line, so a block
  // is searched as a whole. The tail of the block before is kept in front,
  // for a hit across the two.
  for (;;) {
    if (ContainsIgnoreCaseAscii(blocks.Filled(), part)) return true;
    if (!more) return false;
    blocks.Keep(part.size() - 1);
    more = blocks.Next();
  }
}

// Every other search decodes each block to UTF-8 and upper-cases it; the
// tail of the text before is kept in front, for a hit across the two.
bool TextHolds(Blocks& blocks, bool more, Start start, const AnsiCodec& codec, const KeywordMatch& keyword) {
  Encoding encoding = start.encoding;
  std::string tail;
  for (size_t skip = start.markSize;; skip = 0) {
    const std::string_view bytes = blocks.Filled().substr(skip);
    if (encoding == Encoding::Undecided) {
      const size_t whole = more ? WholeUtf8Length(bytes) : bytes.size();
      if (!IsAscii(bytes.substr(0, whole)))
        encoding = ValidUtf8Length(bytes) >= whole ? Encoding::Utf8 : Encoding::Ansi;
    }
    const size_t whole = more ? WholeCharacters(encoding, bytes) : bytes.size();
    std::string text = tail + keyword.Upper(Decode(encoding, bytes.substr(0, whole), codec));
    if (keyword.InUpper(text)) return true;
    if (!more) return false;
    tail = text.substr(text.size() - std::min(text.size(), keyword.upper().size() - 1));
    blocks.Keep(bytes.size() - whole);
    more = blocks.Next();
  }
}

}  // namespace

bool FileTextHolds(FileSystem& files, const AnsiCodec& codec, std::string_view path, const KeywordMatch& keyword) {
  const std::string& part = keyword.keyword();
  if (part.empty() || part.find_first_of("\r\n") != std::string::npos) return false;
  std::unique_ptr<FileReader> reader = files.OpenForReading(path);
  if (!reader) return false;
  Blocks blocks(*reader, std::max(part.size() - 1, kAnsiCarry));
  bool more = blocks.Next();
  const Start start = ByteOrderMark(blocks.Filled());
  const bool wide = start.encoding == Encoding::Utf16Le || start.encoding == Encoding::Utf16Be;
  if (keyword.IsAscii() && !wide) return BytesHold(blocks, more, part);
  return TextHolds(blocks, more, start, codec, keyword);
}

}  // namespace nx
