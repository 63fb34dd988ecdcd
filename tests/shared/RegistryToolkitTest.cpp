// The registry toolkit's one-shot operations and the registry interface under
// them, on a scratch key of HKEY_CURRENT_USER.
#include <gtest/gtest.h>

#include "services/RegistryFunctions.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser;
constexpr const char* kKey = "\\Software\\Neatrix\\Toolkit\\";

class RegistryToolkitTest : public testing::Test {
protected:
  // One value of each type the tests read back: text, a negative integer, two binary bytes and
  // expandable text.
  RegistryToolkitTest() : world(MakeTestWorld()), registry(world->registry()) {
    auto key = registry.OpenKey(kUser, kKey, true);
    key->WriteString("Text", "C:\\x");
    key->WriteInteger("Number", -5);
    key->WriteBinary("Bytes", {1, 2});
    world->WriteExpandable(kKey, "Expand", "%TEMP%\\x");
  }

  std::unique_ptr<TestWorld> world;
  Registry& registry;
};

TEST_F(RegistryToolkitTest, ExistenceAndReadingByType) {
  EXPECT_TRUE(KeyExists(registry, kUser, kKey));
  // Key paths are accepted with or without their outer backslashes.
  EXPECT_TRUE(KeyExists(registry, kUser, "Software\\Neatrix\\Toolkit")) << "the first and last \\ are optional";
  EXPECT_FALSE(KeyExists(registry, kUser, "\\Software\\Neatrix\\Toolkit\\Missing\\"));
  // Value names match without regard to case, so text finds Text.
  EXPECT_TRUE(ValueExists(registry, kUser, kKey, "text"));
  EXPECT_FALSE(ValueExists(registry, kUser, kKey, "None"));
  // A missing key gives false, just as a missing value does.
  EXPECT_FALSE(ValueExists(registry, kUser, "\\Software\\Neatrix\\Missing\\", "Text"));

  // ReadValue returns only text and integers; expandable text, binary data, a missing value and a
  // missing key all give an empty RegistryData, which its result does not tell apart.
  struct Case {
    const char* path;
    const char* name;
    RegistryData read;
  } cases[] = {
      {kKey, "Text", std::string("C:\\x")},
      {kKey, "Number", -5},
      {kKey, "Expand", {}},  // expandable text is not read
      {kKey, "Bytes", {}},
      {kKey, "None", {}},
      {"\\Software\\Neatrix\\Missing\\", "Text", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadValue(registry, kUser, c.path, c.name), c.read) << c.path << c.name;
}

// create allows a missing value to be made and overwrite allows an existing one to be replaced;
// the cases run in order, so Text is first refused with only create on and then replaced.
TEST_F(RegistryToolkitTest, WriteTextValueHonoursBothSwitches) {
  struct Case {
    const char* name;
    bool create, overwrite, written;
    RegistryData after;
  } cases[] = {
      {"Text", true, false, false, std::string("C:\\x")}, {"Text", false, true, true, std::string("new")},
      {"Number", false, true, true, std::string("new")},  // the value's type changes to text
      {"Fresh", true, false, true, std::string("new")},   {"Fresh2", false, true, false, {}},
  };
  for (const Case& c : cases) {
    // Fresh2 is missing and only overwrite is on, so it is not made and reads back empty.
    EXPECT_EQ(WriteTextValue(registry, kUser, kKey, c.name, "new", c.create, c.overwrite), c.written) << c.name;
    EXPECT_EQ(ReadValue(registry, kUser, kKey, c.name), c.after) << c.name;
  }
  EXPECT_TRUE(WriteTextValue(registry, kUser, kKey, "Expand", "%SystemRoot%\\b.exe", false, true));
  // Overwriting expandable text keeps its type, though Number above became text.
  EXPECT_EQ(registry.OpenKey(kUser, kKey, false)->TypeOf("Expand"), ValueType::ExpandableText);
  // With create off a missing key is not made either; with create on both the key and the value
  // are created.
  EXPECT_FALSE(WriteTextValue(registry, kUser, "\\Software\\Neatrix\\Made\\", "A", "1", false, true));
  EXPECT_TRUE(WriteTextValue(registry, kUser, "\\Software\\Neatrix\\Made\\", "A", "1", true, false));
  EXPECT_EQ(ReadValue(registry, kUser, "\\Software\\Neatrix\\Made\\", "A"), RegistryData(std::string("1")));
}

TEST_F(RegistryToolkitTest, DeletingAndClearingValues) {
  const char* missingKey = "\\Software\\Neatrix\\Missing\\";
  EXPECT_FALSE(DeleteValue(registry, kUser, missingKey, "Text"));
  // Deletion reports the wanted end state, so an absent value counts as deleted, while a missing
  // key does not.
  EXPECT_TRUE(DeleteValue(registry, kUser, kKey, "None")) << "a value that is not there counts as deleted";
  EXPECT_TRUE(DeleteValue(registry, kUser, kKey, "Bytes"));
  EXPECT_FALSE(ValueExists(registry, kUser, kKey, "Bytes"));

  // Bytes was deleted above, so it is written again for the clearing cases.
  registry.OpenKey(kUser, kKey, true)->WriteBinary("Bytes", {1});
  struct Case {
    const char* name;
    bool cleared;
    RegistryData after;
  } cases[] = {
      {"Text", true, std::string()}, {"Number", true, 0}, {"Expand", false, {}},
      {"Bytes", false, {}},          {"None", true, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClearValueData(registry, kUser, kKey, c.name), c.cleared) << c.name;
    EXPECT_EQ(ReadValue(registry, kUser, kKey, c.name), c.after) << c.name;
  }
  // The refused values are read back directly, since ReadValue shows neither type.
  auto key = registry.OpenKey(kUser, kKey, false);
  EXPECT_EQ(key->ReadString("Expand"), "%TEMP%\\x");
  EXPECT_EQ(key->TypeOf("Expand"), ValueType::ExpandableText);
  EXPECT_EQ(key->ReadBinary("Bytes"), std::vector<std::uint8_t>{1});
  EXPECT_FALSE(ClearValueData(registry, kUser, missingKey, "Text"));
}

TEST_F(RegistryToolkitTest, DeleteKeyTreeTakesEverythingBelowButNeverARoot) {
  registry.OpenKey(kUser, "\\Software\\Neatrix\\Toolkit\\Sub\\Deeper", true)->WriteString("A", "1");
  // A sibling whose name starts with the same text shows that deletion does not match names by
  // prefix.
  registry.OpenKey(kUser, "\\Software\\Neatrix\\Toolkit Sibling", true);
  // This handle stays open over the deletion to show what a handle to a deleted key can still do.
  auto held = registry.OpenKey(kUser, "\\Software\\Neatrix\\Toolkit\\Sub", false);

  EXPECT_TRUE(registry.DeleteKeyTree(kUser, kKey));
  EXPECT_FALSE(KeyExists(registry, kUser, kKey));
  EXPECT_FALSE(KeyExists(registry, kUser, "\\Software\\Neatrix\\Toolkit\\Sub\\Deeper"));
  EXPECT_TRUE(KeyExists(registry, kUser, "\\Software\\Neatrix\\Toolkit Sibling"));
  EXPECT_FALSE(held->WriteString("B", "2")) << "a key deleted under an open handle takes no more values";
  EXPECT_TRUE(held->Values().empty());
  // With the key gone a second deletion reports false.
  EXPECT_FALSE(registry.DeleteKeyTree(kUser, kKey)) << "nothing left to delete";

  // An empty path and a lone backslash both name the root itself, which is never deleted.
  for (const char* root : {"", "\\"}) EXPECT_FALSE(registry.DeleteKeyTree(kUser, root));
  EXPECT_TRUE(KeyExists(registry, kUser, "\\Software\\Neatrix"));
}

TEST_F(RegistryToolkitTest, ListsKeepTheNamesAsWritten) {
  auto key = registry.OpenKey(kUser, kKey, true);
  key->WriteString("", "unnamed");
  registry.OpenKey(kUser, "\\Software\\Neatrix\\Toolkit\\Alpha", true);
  registry.OpenKey(kUser, "\\Software\\Neatrix\\Toolkit\\beta\\Inner", true);
  // Only direct subkeys are listed, with their case as written, so Inner below beta does not
  // appear.
  EXPECT_EQ(ListSubkeys(registry, kUser, kKey), (std::vector<std::string>{"Alpha", "beta"}));
  std::vector<std::string> names = ListValueNames(registry, kUser, kKey);
  // The order of value names is not relied on, so they are sorted first; the unnamed value is
  // listed as an empty name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "Bytes", "Expand", "Number", "Text"}));
  EXPECT_TRUE(ListSubkeys(registry, kUser, "\\Software\\Neatrix\\Missing").empty());
  EXPECT_TRUE(ListValueNames(registry, kUser, "\\Software\\Neatrix\\Missing").empty());
}

TEST_F(RegistryToolkitTest, ValuesComeWithTypeAndData) {
  auto key = registry.OpenKeyForReading(kUser, kKey);
  ASSERT_TRUE(key);
  std::vector<RegistryValue> values = key->Values();
  // Sorting by name gives Bytes, Expand, Number, Text, the order the index checks below rely on.
  std::sort(values.begin(), values.end(), [](auto& a, auto& b) { return a.name < b.name; });
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].type, ValueType::Binary);
  EXPECT_EQ(values[1].type, ValueType::ExpandableText);
  EXPECT_EQ(values[1].text, "%TEMP%\\x");
  EXPECT_EQ(values[2].type, ValueType::Integer);
  EXPECT_EQ(values[2].integer, -5);
  EXPECT_EQ(values[3].type, ValueType::Text);
  EXPECT_EQ(values[3].text, "C:\\x");
  EXPECT_FALSE(key->WriteString("Text", "y")) << "a key opened for reading refuses writes";
  // A missing key opens to nothing rather than to an empty key.
  EXPECT_FALSE(registry.OpenKeyForReading(kUser, "\\Software\\Neatrix\\Missing"));
}

TEST_F(RegistryToolkitTest, AKeyTheUserMayOnlyReadOpensForReading) {
  world->MakeReadOnly(kKey);
  // A key the user may only read does not open for writing, but OpenKey without write wanted still
  // opens it for reading.
  EXPECT_FALSE(registry.OpenKeyForWriting(kUser, kKey));
  EXPECT_FALSE(registry.OpenKey(kUser, kKey, true));
  auto key = registry.OpenKey(kUser, kKey, false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadString("Text"), "C:\\x");
  EXPECT_FALSE(key->WriteString("Text", "y"));
  // Clearing needs write access, so it fails and the data stays.
  EXPECT_FALSE(ClearValueData(registry, kUser, kKey, "Text"));
  EXPECT_EQ(ReadValue(registry, kUser, kKey, "Text"), RegistryData(std::string("C:\\x")));
  // Deletion goes through the parent key, which is still writable.
  EXPECT_TRUE(registry.DeleteKeyTree(kUser, kKey)) << "its parent may still take it";
}

// A finding still there keeps its row: a key that opens, a value that
// exists, data the value still holds as the row shows it.
TEST_F(RegistryToolkitTest, AFindingIsPresentWhileItIsThere) {
  // In these cases kind 1 holds whenever the key opens, kind 2 also needs the value name, and kind
  // 3 also needs the data as shown; root names are matched in exact case.
  const std::string key = "HKEY_CURRENT_USER\\Software\\Neatrix\\Toolkit\\";
  const struct Case {
    std::string text;
    int kind;
    bool present;
  } cases[] = {
      {key, 1, true},
      {"HKEY_CURRENT_USER\\Software\\Neatrix\\Gone\\", 1, false},
      {"hkey_current_user\\Software\\Neatrix\\Toolkit\\", 1, false},
      {key + " ---> Text ---> C:\\x", 2, true},
      {key + " ---> Text ---> whatever it showed", 2, true},
      {key + " ---> Missing ---> C:\\x", 2, false},
      {key + " ---> Text ---> C:\\x", 3, true},
      {key + " ---> Text ---> C:\\y", 3, false},
      {key + " ---> Number ---> 42", 3, true},
      {key + " ---> Number ---> 4", 3, false},
      {key + " ---> Text", 3, false},
      {"HKEY_CURRENT_USER\\Software\\Neatrix\\Gone\\ ---> Text ---> C:\\x", 2, false},
  };
  // Number is set to 42 before the checks, so the shown 42 matches as whole decimal text while 4
  // does not.
  registry.OpenKey(kUser, kKey, true)->WriteInteger("Number", 42);
  for (const Case& c : cases) EXPECT_EQ(RegistryResultStillPresent(registry, c.text, c.kind), c.present) << c.text;
}

TEST(RegistryPlaces, TheSystemsOwnSettingsAreKnown) {
  // HKEY_LOCAL_MACHINE\SYSTEM counts in any case of SYSTEM when a backslash or an arrow follows
  // it, and HKEY_CURRENT_CONFIG\Software counts too.
  for (const char* system : {"HKEY_LOCAL_MACHINE\\SYSTEM\\", "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\x\\",
                             "HKEY_LOCAL_MACHINE\\SYSTEM ---> a", "HKEY_CURRENT_CONFIG\\Software\\",
                             "HKEY_LOCAL_MACHINE\\system\\Setup\\ ---> CmdLine ---> x"})
    EXPECT_TRUE(IsSystemRegistryPlace(system)) << system;
  // SYSTEMS, SYSTEM further down the tree, another root, a lowercase root name, the bare root and
  // an empty string do not count.
  for (const char* other : {"HKEY_LOCAL_MACHINE\\SOFTWARE\\", "HKEY_LOCAL_MACHINE\\SYSTEMS\\",
                            "HKEY_LOCAL_MACHINE\\Software\\SYSTEM\\", "HKEY_CURRENT_USER\\SYSTEM\\",
                            "hkey_local_machine\\SYSTEM\\", "HKEY_LOCAL_MACHINE\\", ""})
    EXPECT_FALSE(IsSystemRegistryPlace(other)) << other;
}

}  // namespace
}  // namespace nx::test
