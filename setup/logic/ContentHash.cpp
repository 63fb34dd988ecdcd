/*
 * Computes FNV-1a over the bytes and prints the 64-bit result as 16 lower-case hex digits, most
 * significant digit first.
 */
#include "setup/logic/ContentHash.h"

#include <cstdint>

namespace nx {

std::string ContentHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  }
  std::string text(16, '0');
  // Each pass puts the lowest nibble into the rightmost digit not yet filled and then shifts right
  // by four bits.
  for (int digit = 15; digit >= 0; --digit, hash >>= 4) text[digit] = "0123456789abcdef"[hash & 0xf];
  return text;
}

}  // namespace nx
