// The texts that name registry places.
#include <gtest/gtest.h>

#include "core/TextUtil.h"
#include "services/RegistryFunctions.h"

namespace nx::test {
namespace {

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

TEST(RegistryTexts, PathTextsSplitAtTheFirstBackslashAndArrows) {
  struct Case {
    const char* text;
    RegistryPathParts parts;
  } cases[] = {
      {"HKEY_CURRENT_USER\\Software\\X\\", {"HKEY_CURRENT_USER", "\\Software\\X\\", ""}},
      {"HKEY_CURRENT_USER\\Software\\X\\ ---> Path ---> C:\\a ---> b", {"HKEY_CURRENT_USER", "\\Software\\X\\", "Path"}},
      {"HKEY_USERS\\S\\ ---> (Default) ---> --------", {"HKEY_USERS", "\\S\\", "(Default)"}},
      {"HKEY_CURRENT_CONFIG\\K ---> ", {"HKEY_CURRENT_CONFIG", "\\K", ""}},
      {"NoBackslash", {"NoBackslash", "", ""}},
  };
  for (const Case& c : cases) {
    RegistryPathParts parts = SplitRegistryPath(c.text);
    EXPECT_EQ(parts.rootName, c.parts.rootName) << c.text;
    EXPECT_EQ(parts.keyPath, c.parts.keyPath) << c.text;
    EXPECT_EQ(parts.shownValueName, c.parts.shownValueName) << c.text;
  }
  EXPECT_EQ(ShownValueName(""), "(Default)");
  EXPECT_EQ(ValueNameFrom("(Default)"), "");
  EXPECT_EQ(ValueNameFrom("Path"), "Path");
  EXPECT_EQ(ReplaceChar("\\Software\\Run", '\\', "-"), "-Software-Run");
  EXPECT_EQ(ReplaceChar("a\\b", '\\', "\\\\"), "a\\\\b");
}

}  // namespace
}  // namespace nx::test
