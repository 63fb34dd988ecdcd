/*
 * Finds a keyword in text: a plain ASCII case-blind search when keyword and text are both ASCII,
 * else a search of the locale's upper-cased forms.
 */
#include "services/KeywordMatch.h"

#include "core/TextUtil.h"

namespace nx {

KeywordMatch::KeywordMatch(std::string_view keyword, const CaseFolding& folding)
    : folding_(folding), keyword_(keyword), upper_(folding.Upper(keyword)), ascii_(nx::IsAscii(keyword)) {}

bool KeywordMatch::In(std::string_view text) const {
  if (ascii_ && nx::IsAscii(text)) return ContainsIgnoreCaseAscii(text, keyword_);
  return InUpper(Upper(text));
}

}  // namespace nx
