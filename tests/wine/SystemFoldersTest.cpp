/*
 * Checks the folder getters against the platform itself. SystemFolders must give exactly three
 * folders: the Windows folder, then the system folder, then the profile folder. Every getter must
 * name a directory that exists, and only the temporary folder may end in a backslash. The system
 * folder must lie inside the Windows folder, and the local application data folder inside the
 * profile folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/SystemFolders.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

TEST(SystemFolders, ExistingFoldersTheTempOneWithItsBackslash) {
  struct Case {
    const char* name;
    std::string folder;
    bool trailingBackslash;
  };
  const std::vector<std::string> system = SystemFolders();
  ASSERT_EQ(system.size(), 3u);
  EXPECT_EQ(system[0], WindowsDir());
  EXPECT_EQ(system[1], SystemDir());
  // Each case pairs a getter's result with whether it must end in a backslash; the "profile" case
  // tests the third entry of SystemFolders against the same rules as ProfileDir.
  for (const Case& c : std::vector<Case>{{"TempDir", TempDir(), true},
                                         {"WindowsDir", WindowsDir(), false},
                                         {"SystemDir", SystemDir(), false},
                                         {"profile", system[2], false},
                                         {"ProfileDir", ProfileDir(), false},
                                         {"AppDataDir", AppDataDir(), false},
                                         {"LocalAppDataDir", LocalAppDataDir(), false},
                                         {"ProgramDataDir", ProgramDataDir(), false}}) {
    ASSERT_FALSE(c.folder.empty()) << c.name;
    // back() is only reached after the assertion above has ruled out an empty string.
    EXPECT_EQ(c.folder.back() == '\\', c.trailingBackslash) << c.name << " " << c.folder;
    DWORD attributes = GetFileAttributesW(Widen(c.folder).c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << c.folder;
  }
  // Adding the backslash to the prefix makes a sibling folder such as one named "C:\Windows2" fail
  // the check.
  EXPECT_TRUE(SystemDir().starts_with(WindowsDir() + "\\")) << SystemDir();
  EXPECT_EQ(ProfileDir(), system[2]);
  EXPECT_TRUE(LocalAppDataDir().starts_with(ProfileDir() + "\\")) << LocalAppDataDir();
}

}  // namespace
}  // namespace nx::test
