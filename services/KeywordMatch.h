#pragma once
// The keyword as the search compares it: without regard to case for the
// letters of every script, as the user's locale pairs them.
#include <string>
#include <string_view>

#include "core/CaseFolding.h"

namespace nx {

class KeywordMatch {
public:
  KeywordMatch(std::string_view keyword, const CaseFolding& folding);

  // Whether the UTF-8 text holds the keyword.
  bool In(std::string_view text) const;
  // For texts already upper-cased by Upper.
  bool InUpper(std::string_view upper) const { return upper.find(upper_) != std::string_view::npos; }
  std::string Upper(std::string_view text) const { return folding_.Upper(text); }

  const std::string& keyword() const { return keyword_; }
  const std::string& upper() const { return upper_; }
  // An ASCII keyword in ASCII text needs no locale: A-Z fold on their own.
  bool IsAscii() const { return ascii_; }

private:
  const CaseFolding& folding_;
  std::string keyword_;
  std::string upper_;
  bool ascii_;
};

}  // namespace nx
