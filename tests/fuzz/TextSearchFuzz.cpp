// Fuzzes the keyword's search through a file's text: read in small pieces it
// answers as it does for the whole file at once, so hits fall across every
// kind of block boundary in every encoding; and for an ASCII keyword in a
// file without a UTF-16 mark it agrees with a plain line-by-line search. The
// input is "keyword\0text"; the first byte of the text also sets how many
// bytes each read hands out. ANSI is Latin-1 here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Unicode.h"
#include "services/TextSearch.h"
#include "tests/fakes/LatinCaseFolding.h"

namespace {

char Fold(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SomeLineHolds(std::string_view text, std::string_view part) {
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (!part.empty() && std::search(line.begin(), line.end(), part.begin(), part.end(), [](char a, char b) {
                           return Fold(a) == Fold(b);
                         }) != line.end())
      return true;
    start = end + 1;
  }
  return false;
}

class ChunkReader : public nx::FileReader {
public:
  ChunkReader(std::string_view bytes, size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t count = std::min({size, chunk_, bytes_.size()});
    std::copy_n(bytes_.data(), count, buffer);
    bytes_.remove_prefix(count);
    return count;
  }

private:
  std::string_view bytes_;
  size_t chunk_;
};

class Latin1 : public nx::AnsiCodec {
public:
  std::string ToAnsi(std::string_view utf8) const override { return std::string(utf8); }
  std::string FromAnsi(std::string ansi) const override {
    std::string utf8;
    for (char c : ansi) nx::AppendUtf8(utf8, static_cast<unsigned char>(c));
    return utf8;
  }
  std::optional<std::string> ToAnsiExactly(std::string_view utf8) const override { return std::string(utf8); }
};

class OneFile : public nx::FileSystem {
public:
  OneFile(std::string_view bytes, size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  std::unique_ptr<nx::FileReader> OpenForReading(std::string_view) override {
    return std::make_unique<ChunkReader>(bytes_, chunk_);
  }
  bool DirectoryExists(std::string_view) override { return false; }
  bool FileExists(std::string_view) override { return true; }
  bool MakeDirectory(std::string_view) override { return false; }
  bool AppendToFile(std::string_view, std::string_view) override { return false; }
  std::optional<std::string> ReadFile(std::string_view, size_t) override { return std::nullopt; }
  bool WriteWholeFile(std::string_view, std::string_view) override { return false; }

private:
  std::string_view bytes_;
  size_t chunk_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  if (split == std::string_view::npos) return 0;
  const std::string_view keyword = input.substr(0, split), text = input.substr(split + 1);
  const size_t chunk = text.empty() ? 1 : 1 + static_cast<unsigned char>(text[0]) % 97;
  const nx::test::LatinCaseFolding folding;
  const nx::KeywordMatch match(keyword, folding);
  const Latin1 codec;
  OneFile pieces(text, chunk), whole(text, SIZE_MAX);
  const bool found = nx::FileTextHolds(pieces, codec, "file", match);
  if (found != nx::FileTextHolds(whole, codec, "file", match)) std::abort();
  const bool wide = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
  if (match.IsAscii() && !wide && found != SomeLineHolds(text, keyword)) std::abort();
  return 0;
}
