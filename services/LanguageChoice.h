#pragma once
// Which language the program speaks: the "Language" setting and the language
// module files it picks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

inline constexpr int kLocaleEnglish = 0x09;
inline constexpr int kLocaleSwedish = 0x1D;

// The stored "Language" value picks the language module without regard to
// case; nullopt means the settings key did not open.
int LanguageModuleLocale(const std::optional<std::string>& storedLanguage);
// ...while the language the settings window shows is matched exactly.
std::string CurrentLanguageFrom(const std::optional<std::string>& storedLanguage);

// The files to try for a language module, in order: the program's name with
// its ending after the last "." replaced by the abbreviation, then by the
// abbreviation's first two letters. None when there is no "." or no
// abbreviation.
std::vector<std::string> LanguageModuleCandidates(std::string_view programPath, std::string_view abbreviation);

}  // namespace nx
