// What the platform reports about the system and the user.
#include <gtest/gtest.h>

#include "win32/SystemIdentity.h"

namespace nx::test {
namespace {

TEST(SystemIdentity, ModernSystemHasNoVersionNameAndTheUserHasAName) {
  EXPECT_EQ(SystemWindowsVersionName(), "") << "Wine reports a version from Windows 7 on";
  EXPECT_FALSE(LogonUserName().empty());
}

}  // namespace
}  // namespace nx::test
