#pragma once
// Upper-casing through LCMapStringEx, for the locale that each caller names.
#include <string>
#include <string_view>

namespace nx {

// The text as it is when the locale cannot map it.
std::string UpperInLocale(const wchar_t* locale, std::string_view utf8);

}  // namespace nx
