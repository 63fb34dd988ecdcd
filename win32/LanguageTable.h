#pragma once
// One language's string table among several in one module, for the programs
// that carry both languages and switch between them while they run.
#include <windows.h>

#include "core/Texts.h"

namespace nx {

class LanguageTable : public TextSource {
public:
  LanguageTable(HMODULE module, LANGID language) : module_(module), language_(language) {}
  std::string Get(Str id) const override;

private:
  HMODULE module_;
  LANGID language_;
};

inline constexpr LANGID kEnglishTable = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
inline constexpr LANGID kSwedishTable = MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH);

}  // namespace nx
