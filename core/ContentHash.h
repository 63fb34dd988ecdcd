#pragma once
// A 128-bit digest of bytes fed a block at a time (XXH3-128): equal files
// have equal digests, and different ones practically never do.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace nx {

struct ContentDigest {
  std::uint64_t low = 0, high = 0;
  auto operator<=>(const ContentDigest&) const = default;
};

class ContentHasher {
public:
  ContentHasher();
  ~ContentHasher();
  ContentHasher(const ContentHasher&) = delete;
  ContentHasher& operator=(const ContentHasher&) = delete;
  void Add(const char* bytes, size_t size);
  // Of everything added so far.
  ContentDigest Digest() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace nx
