// Files replaced in one step: the sibling written first is the program's own
// and never outlives the write.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/TestWorld.h"
#include "tests/wine/WineSupport.h"
#include "win32/WideText.h"
#include "win32/Win32FileSystem.h"

namespace nx::test {
namespace {

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Widen(folder)))
    names.push_back(Narrow(entry.path().filename().wstring()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSystemWine, WholeFileWritesLeaveNeighboursAndNoSiblingBehind) {
  auto world = MakeTestWorld();
  const std::string f = world->folder();
  Win32FileSystem files;
  world->WriteFile(f + "report.txt", "old");
  // What earlier versions named their sibling: a user's file may carry it.
  world->WriteFile(f + "report.txt.neatrix-new", "the user's");
  ASSERT_TRUE(files.MakeDirectory(f + "folder"));

  EXPECT_TRUE(files.WriteWholeFile(f + "report.txt", "new"));
  EXPECT_TRUE(files.WriteWholeFile(f + "report.txt", "newer"));
  EXPECT_EQ(world->ReadFile(f + "report.txt"), "newer");
  EXPECT_EQ(world->ReadFile(f + "report.txt.neatrix-new"), "the user's");

  EXPECT_FALSE(files.WriteWholeFile(f + "folder", "x")) << "a folder is not replaced";
  EXPECT_EQ(Names(f), (std::vector<std::string>{"folder", "report.txt", "report.txt.neatrix-new"}));
}

// The sibling's attributes would replace the old file's; archive marks the
// change (Wine reports it on every file anyway). A read-only file is refused,
// as Windows itself does.
TEST(FileSystemWine, WholeFileWritesKeepTheOldFilesAttributes) {
  auto world = MakeTestWorld();
  const std::string f = world->folder();
  Win32FileSystem files;
  struct Case {
    std::string name;
    DWORD attributes;
    bool written;
  } cases[] = {
      {"hidden.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true},
      {"backed-up.ini", FILE_ATTRIBUTE_HIDDEN, true},
      {"read-only.ini", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, false},
  };
  for (const Case& c : cases) {
    const std::wstring path = Widen(f + c.name);
    world->WriteFile(f + c.name, "old");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes)) << c.name;
    const DWORD found = GetFileAttributesW(path.c_str());
    EXPECT_EQ(files.WriteWholeFile(f + c.name, "new"), c.written) << c.name;
    EXPECT_EQ(GetFileAttributesW(path.c_str()), c.written ? found | FILE_ATTRIBUTE_ARCHIVE : found) << c.name;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(world->ReadFile(f + c.name), c.written ? "new" : "old") << c.name;
  }
  EXPECT_EQ(Names(f), (std::vector<std::string>{"backed-up.ini", "hidden.ini", "read-only.ini"}));
}

}  // namespace
}  // namespace nx::test
