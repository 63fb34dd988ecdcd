// Fuzzes the keyword's search through a file's text against a plain
// line-by-line search. The input is "keyword\0text"; the first byte of the
// text also sets how many bytes each read hands out, so that hits fall across
// every kind of block boundary.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/TextSearch.h"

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
  OneFile file(text, chunk);
  if (nx::FileTextHolds(file, "file", keyword, nullptr) != SomeLineHolds(text, keyword)) std::abort();
  return 0;
}
