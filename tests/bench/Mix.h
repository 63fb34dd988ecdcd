#pragma once
// A cheap, well-spread hash of a number, so that the benchmarks' generated
// trees and lines are the same on every run without a random generator.
#include <cstdint>

inline std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352d;
  x ^= x >> 15;
  x *= 0x846ca68b;
  return x ^ (x >> 16);
}
