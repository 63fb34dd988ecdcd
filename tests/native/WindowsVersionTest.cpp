// The version names by which the auto-complete and recycle-bin sections
// choose their paths.
#include <gtest/gtest.h>

#include "core/WindowsVersion.h"

namespace nx {
namespace {

TEST(WindowsVersionName, NamesOnlyTheVersionsItKnows) {
  struct Case {
    PlatformFamily family;
    unsigned major, minor;
    const char* name;
  } cases[] = {
      {PlatformFamily::Windows9x, 4, 0, "WIN95"},  {PlatformFamily::Windows9x, 4, 10, "WIN98"},
      {PlatformFamily::Windows9x, 4, 90, "WINME"}, {PlatformFamily::Windows9x, 4, 3, ""},
      {PlatformFamily::WindowsNT, 4, 0, "WINNT4"}, {PlatformFamily::WindowsNT, 5, 0, "WIN2K"},
      {PlatformFamily::WindowsNT, 5, 1, "WINXP"},  {PlatformFamily::WindowsNT, 5, 2, ""},
      {PlatformFamily::WindowsNT, 10, 0, ""},      {PlatformFamily::WindowsNT, 4, 10, ""},
      {PlatformFamily::WindowsNT, 3, 51, ""},      {PlatformFamily::Other, 5, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowsVersionName(c.family, c.major, c.minor), c.name) << c.major << "." << c.minor;
}

}  // namespace
}  // namespace nx
