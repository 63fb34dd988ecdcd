// Every spelling of a drive or share root the file system accepts is one;
// a folder below a root is not.
#include <gtest/gtest.h>

#include "cleaners/files/KeywordDriveRoot.h"

namespace nx {
namespace {

TEST(KeywordDriveRootTest, EverySpellingOfARoot) {
  // The roots listed here include the empty path, a bare separator, and share roots with or
  // without a trailing separator. They also include device-prefixed and volume paths, and paths
  // whose ".", ".." or doubled separators resolve back to a root. The relative "Temp\" and
  // "T:Temp\" are accepted as roots too.
  for (const char* root : {"T:\\",
                           "t:",
                           "T:/",
                           "\\",
                           "/",
                           "",
                           "\\\\server\\share\\",
                           "\\\\server\\share",
                           "\\\\server\\",
                           "//server/share/",
                           "\\\\?\\T:\\",
                           "\\\\.\\t:\\",
                           "\\\\?\\UNC\\server\\share\\",
                           "\\\\?\\Volume{0a1b}\\",
                           "T:\\Temp\\..\\",
                           "T:\\Temp\\.. \\",
                           "T:\\..\\..\\",
                           "T:\\.\\",
                           "T:\\\\",
                           "\\\\server\\share\\dir\\..\\",
                           "Temp\\",
                           "T:Temp\\"})
    EXPECT_TRUE(IsDriveRoot(root)) << root;
  // A folder below a root is not a root, even when reached through ".." or written with either
  // separator or a device prefix.
  for (const char* folder : {"T:\\Temp\\", "T:\\Temp", "t:/Temp/", "T:\\.hidden\\", "T:\\Temp\\..\\Other\\",
                             "\\\\server\\share\\dir\\", "\\\\?\\T:\\Temp\\", "\\\\?\\UNC\\server\\share\\dir\\"})
    EXPECT_FALSE(IsDriveRoot(folder)) << folder;
}

}  // namespace
}  // namespace nx
