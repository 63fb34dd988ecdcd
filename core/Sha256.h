#pragma once
// SHA-256, kept in the program so that it works on every Windows it runs on,
// including those whose system has no SHA-256 of its own.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nx {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
  // Bytes may come in pieces of any size.
  void Add(std::string_view bytes);
  // The digest of everything added; the object is spent afterwards.
  Sha256Digest Finish();

private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<std::uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  std::uint64_t total_ = 0;
};

// Exactly 64 hexadecimal digits of either case.
std::optional<Sha256Digest> Sha256FromHex(std::string_view hex);

}  // namespace nx
