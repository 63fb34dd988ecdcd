/*
 * Tests which files the temporary-file cleaner lists and when a temporary folder may be cleaned as
 * a whole. One rule set is reused across cases, with its two switches overwritten before each one.
 */
#include <gtest/gtest.h>

#include "cleaners/files/TempFileRules.h"

namespace nx {
namespace {

TEST(TempFileRules, TheFirstRuleThatDecidesWins) {
  TMaskList masks;
  for (const char* mask : {"*.BAK", "*.OLD", "*.TMP", "*.*~*"}) masks.Add(mask);
  TempFileRules rules{"C:\\Neatrix\\Backup\\", "C:\\Windows\\Temp\\", true, true, &masks};
  struct Case {
    const char* path;
    std::uint64_t size;
    bool winTmp, zeroLength, listed;
  };
  // These cases show five rules. Masks match the whole file name in any case, never the folder.
  // Empty files count only while zeroLength is on. The temporary folder matches in any case but
  // only while winTmp is on, and masks still apply inside it. The backup folder in any case keeps
  // every file out, even an empty one or one matching a mask.
  for (const Case& c : std::vector<Case>{
           {"D:\\work\\report.tmp", 10, true, true, true},
           {"D:\\work\\report.tmp.txt", 10, true, true, false},
           {"D:\\work\\notes.txt~1", 10, true, true, true},
           {"D:\\work\\README", 10, true, true, false},
           {"D:\\work\\empty.txt", 0, true, true, true},
           {"D:\\work\\empty.txt", 0, true, false, false},
           {"C:\\WINDOWS\\TEMP\\setup.log", 10, true, false, true},  // the temporary folder without case
           {"C:\\Windows\\Temp\\setup.log", 10, false, false, false},
           {"C:\\Windows\\Temp\\old.bak", 10, false, false, true},            // masks still count there
           {"C:\\Neatrix\\Backup\\Reg_Backup_1.bak", 0, true, true, false},   // the backup folder wins
           {"C:\\NEATRIX\\BACKUP\\Reg_Backup_1.bak", 10, true, true, false},  // ...in any capitals
           {"D:\\dir.tmp\\plain.txt", 10, true, true, false},                 // a mask sees the file name only
       }) {
    rules.winTmp = c.winTmp;
    rules.zeroLength = c.zeroLength;
    EXPECT_EQ(IsTemporaryFile({c.path, c.size, 0, 0}, rules), c.listed) << c.path << " size " << c.size;
  }
}

TEST(TempFileRules, OnlyAFolderOfItsOwnIsTemporaryAsAWhole) {
  const std::vector<std::string> system{"C:\\Windows", "C:\\Windows\\system32", "C:\\Users\\Ann"};
  struct Case {
    const char* tempDir;
    bool own;
  };
  // A folder is refused when it is empty, a root, a share, a listed system folder in any case and
  // with or without a trailing backslash, or a folder holding one. A name that only starts like
  // one, such as "system32-old", is still its own.
  for (const Case& c : {Case{"C:\\Users\\Ann\\AppData\\Local\\Temp\\", true},
                        {"C:\\Windows\\Temp\\", true},
                        {"C:\\Windows\\system32-old\\", true},
                        {"", false},
                        {"\\", false},
                        {"C:\\", false},
                        {"d:", false},
                        {"\\\\server\\share\\", false},
                        {"\\\\server\\", false},
                        {"C:\\WINDOWS\\", false},
                        {"C:\\Windows\\System32", false},
                        {"C:\\Users\\Ann\\", false},
                        {"C:\\Users\\", false}})  // holds a profile
    EXPECT_EQ(IsOwnTempDir(c.tempDir, system), c.own) << c.tempDir;
  // Empty entries in the system list refuse nothing.
  EXPECT_TRUE(IsOwnTempDir("C:\\Temp\\", {"", ""})) << "a folder the system could not tell";
}

}  // namespace
}  // namespace nx
