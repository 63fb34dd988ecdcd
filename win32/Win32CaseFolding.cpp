/*
 * Upper-cases through UpperInLocale with the user's default locale, so the letters follow the
 * user's regional settings.
 */
#include "win32/Win32CaseFolding.h"

#include <windows.h>

#include "win32/LocaleCase.h"

namespace nx {

std::string Win32CaseFolding::Upper(std::string_view utf8) const {
  return UpperInLocale(LOCALE_NAME_USER_DEFAULT, utf8);
}

}  // namespace nx
