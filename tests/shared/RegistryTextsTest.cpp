// The texts that name registry places, and the path test of the unused-entries
// walk.
#include <gtest/gtest.h>

#include "cleaners/RegistryWalker.h"
#include "core/TextUtil.h"
#include "services/RegistryFunctions.h"

namespace nx::test {
namespace {

// Each root maps to its name and back; the lookup from text takes only these exact uppercase
// names, so lowercase, a trailing backslash, a short form or an empty string give nullopt.
TEST(RegistryTexts, RootNamesMatchExactly) {
  const std::pair<RootKey, const char*> roots[] = {
      {RootKey::ClassesRoot, "HKEY_CLASSES_ROOT"},     {RootKey::CurrentUser, "HKEY_CURRENT_USER"},
      {RootKey::LocalMachine, "HKEY_LOCAL_MACHINE"},   {RootKey::Users, "HKEY_USERS"},
      {RootKey::CurrentConfig, "HKEY_CURRENT_CONFIG"}, {RootKey::DynData, "HKEY_DYN_DATA"}};
  for (auto [root, name] : roots) {
    EXPECT_EQ(RootKeyName(root), name);
    EXPECT_EQ(RootKeyFromName(name), root);
  }
  EXPECT_EQ(RootKeyName(static_cast<RootKey>(6)), "");
  for (const char* other : {"hkey_users", "HKEY_USERS\\", "HKCU", ""}) EXPECT_EQ(RootKeyFromName(other), std::nullopt);
}

// The root ends at the first backslash and the key path keeps both its backslashes; after " ---> "
// comes the shown value name, and anything after a second arrow is dropped.
TEST(RegistryTexts, PathTextsSplitAtTheFirstBackslashAndArrows) {
  struct Case {
    const char* text;
    RegistryPathParts parts;
  } cases[] = {
      {"HKEY_CURRENT_USER\\Software\\X\\", {"HKEY_CURRENT_USER", "\\Software\\X\\", ""}},
      {"HKEY_CURRENT_USER\\Software\\X\\ ---> Path ---> C:\\a ---> b",
       {"HKEY_CURRENT_USER", "\\Software\\X\\", "Path"}},
      {"HKEY_USERS\\S\\ ---> (Default) ---> --------", {"HKEY_USERS", "\\S\\", "(Default)"}},
      {"HKEY_CURRENT_CONFIG\\K ---> ", {"HKEY_CURRENT_CONFIG", "\\K", ""}},
      {"NoBackslash", {"NoBackslash", "", ""}},
  };
  for (const Case& c : cases) {
    // A trailing arrow with nothing after it still comes off the key path: "\K ---> " gives "\K"
    // and an empty value name, while text with no backslash is all root.
    RegistryPathParts parts = SplitRegistryPath(c.text);
    EXPECT_EQ(parts.rootName, c.parts.rootName) << c.text;
    EXPECT_EQ(parts.keyPath, c.parts.keyPath) << c.text;
    EXPECT_EQ(parts.shownValueName, c.parts.shownValueName) << c.text;
  }
  // (Default) and the empty value name are converted into each other.
  EXPECT_EQ(ShownValueName(""), "(Default)");
  EXPECT_EQ(ValueNameFrom("(Default)"), "");
  EXPECT_EQ(ValueNameFrom("Path"), "Path");
  EXPECT_EQ(ReplaceChar("\\Software\\Run", '\\', "-"), "-Software-Run");
  // The replacement is a string, so one backslash can become two, as export lines need.
  EXPECT_EQ(ReplaceChar("a\\b", '\\', "\\\\"), "a\\\\b");
}

// A candidate is a whole path on a listed drive, in either case, optionally in quotes: arguments,
// commas, % variables, braces, semicolons, ^, + or a path without a backslash after the colon keep
// it out.
TEST(RegistryTexts, MissingPathCandidates) {
  const DriveList onlyC{"C"};
  struct Case {
    const char* text;
    bool candidate;
  } cases[] = {
      {"C:\\Windows\\notepad.exe", true},
      {"\"c:\\Program Files\\x.exe\"", true},
      {"c:\\windows\\notepad.exe", true},
      {"C:\\Old\\", true},
      {"C:\\x", false},  // one character after the last "\"
      {"D:\\a.exe", false},
      {"C:\\a.exe /s", false},
      {"C:\\a.exe,0", false},
      {"%SystemRoot%\\a.exe", false},
      {"rundll32.exe C:\\x.dll", false},
      {"C:\\a.exe -x", false},
      {"C:\\{00000000}\\a", false},
      {"C:\\a;C:\\b", false},
      {"C:\\a^b", false},
      {"C:\\a+b", false},
      {"C:a.exe", false},
      {"\"C:\\Old\\app.exe\" run", true},  // a candidate, though its quote later keeps it out
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMissingPathCandidate(c.text, onlyC), c.candidate) << c.text;

  // A drive is found anywhere in the list, not only in its first place.
  EXPECT_TRUE(IsMissingPathCandidate("t:\\gone.exe", DriveList{"C", "t"}));
  EXPECT_FALSE(IsMissingPathCandidate("T:\\gone.exe", DriveList{"C", "", "T"})) << "the list ends at an empty slot";
}

}  // namespace
}  // namespace nx::test
