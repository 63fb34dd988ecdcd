/*
 * Declares the TextCollator that orders UTF-8 texts by the user's default locale, ignoring case.
 */
#pragma once
#include "core/TextCollation.h"

namespace nx {

// The user's default locale through CompareStringEx, ignoring case.
class Win32Collator : public TextCollator {
public:
  int Compare(std::string_view a, std::string_view b) const override;
  std::string EqualityKey(std::string_view text) const override;
  std::vector<size_t> StableOrder(const std::vector<std::string_view>& texts) const override;
  // Sorts the positions by the text textOf gives each one, and breaks ties by position, so equal
  // texts keep a fixed order.
  void SortPositions(std::span<std::uint32_t> positions, const TextOf& textOf) const override;
  bool MayWeighLikeASemicolon(std::string_view text) const override;

private:
  // Widens both texts into thread-local buffers and returns CompareStringEx's answer shifted to
  // -1, 0 or 1.
  static int PlatformCompare(std::string_view a, std::string_view b);
};

}  // namespace nx
