#pragma once
// The order in which lists are sorted for the user: the user's locale,
// without regard to case. The sections never compare such texts themselves,
// so a test can swap the locale's rules for plain ones.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

class TextCollator {
public:
  virtual ~TextCollator() = default;
  // Negative, zero or positive, as a comes before, with or after b.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // Equal keys exactly for the texts that compare as equal, so that equal
  // texts can be found by hashing.
  virtual std::string EqualityKey(std::string_view text) const = 0;
  // The positions of the texts in sorted order; equal texts keep their order.
  virtual std::vector<size_t> StableOrder(const std::vector<std::string_view>& texts) const;
  // Sorts positions in place by the texts textOf gives for them, equal texts
  // by position: for lists too long to copy their texts.
  using TextOf = std::function<std::string_view(std::uint32_t position)>;
  virtual void SortPositions(std::span<std::uint32_t> positions, const TextOf& textOf) const;
  // Whether some character of the text may weigh, wholly or in part, like a
  // ";". Unless the rules say otherwise, any character outside ASCII may.
  virtual bool MayWeighLikeASemicolon(std::string_view text) const;
};

// A to Z without case, every other byte as it is: the native build's order.
class AsciiCollator : public TextCollator {
public:
  int Compare(std::string_view a, std::string_view b) const override;
  std::string EqualityKey(std::string_view text) const override;
  bool MayWeighLikeASemicolon(std::string_view text) const override;
};

}  // namespace nx
