/*
 * Maps the stored language setting to a locale and to a shown name, and lists the language module
 * file names to try.
 */
#include "services/LanguageChoice.h"

#include "core/TextUtil.h"

namespace nx {

int LanguageModuleLocale(const std::optional<std::string>& storedLanguage) {
  if (storedLanguage && EqualsIgnoreCaseAscii(*storedLanguage, "Swedish")) return kLocaleSwedish;
  return kLocaleEnglish;
}

std::string CurrentLanguageFrom(const std::optional<std::string>& storedLanguage) {
  // Case-sensitive, unlike LanguageModuleLocale: "swedish" picks the Swedish module but shows as
  // "English".
  return storedLanguage && *storedLanguage == "Swedish" ? "Swedish" : "English";
}

std::vector<std::string> LanguageModuleCandidates(std::string_view programPath, std::string_view abbreviation) {
  size_t dot = programPath.rfind('.');
  if (dot == std::string_view::npos || abbreviation.empty()) return {};
  std::string stem(programPath.substr(0, dot + 1));
  std::vector<std::string> candidates{stem + std::string(abbreviation)};
  // For example, "prog.exe" with "sve" gives "prog.sve", then "prog.sv".
  if (abbreviation.size() > 2) candidates.push_back(stem + std::string(abbreviation.substr(0, 2)));
  return candidates;
}

}  // namespace nx
