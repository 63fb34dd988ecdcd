// Registry plugins run and dry-run against the registry, with and without
// backups, and plugin files written and read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "plugins/PluginTest.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser, kClasses = RootKey::ClassesRoot;
const std::string kUserKey = "\\Software\\Neatrix\\PluginRun\\";
const std::string kClassesKey = "\\NeatrixPluginRun\\";

// Registry plugins touch no files.
class NoFiles : public FileFinder, public FileRemoval {
public:
  std::unique_ptr<FindSearch> FindFirst(std::string_view, std::uint32_t) override { return nullptr; }
  std::optional<std::uint32_t> Attributes(std::string_view) override { return std::nullopt; }
  bool SetAttributes(std::string_view, std::uint32_t) override { return false; }
  bool RemoveFile(std::string_view) override { return false; }
  bool RenameFile(std::string_view, std::string_view) override { return false; }
  bool RemoveFolder(std::string_view) override { return false; }
  bool MoveToRecycleBin(std::string_view) override { return false; }
  std::string LastErrorText() override { return {}; }
};

// Member order matters here: world and none are declared before tools, so both already exist when
// the constructor hands tools the test world's registry, files, codec and guard and gives the
// NoFiles member for the finder and removal slots.
class PluginRunTest : public testing::Test {
protected:
  PluginRunTest()
      : world(MakeTestWorld()),
        tools{world->registry(), none,           none,
              world->files(),    world->codec(), {"C:\\Windows", "C:\\Windows\\System32", {}, {}, {}, {}, {}},
              world->guard()} {
    // Both roots start with the same four values (the unnamed "default", two text history values
    // and the number 7), so a test can compare what is left under one root with the other.
    for (auto [root, path] : {std::pair{kUser, kUserKey}, std::pair{kClasses, kClassesKey}}) {
      auto key = world->registry().OpenKey(root, path, true);
      key->WriteString("", "default");
      key->WriteString("History1", "one");
      key->WriteString("History2", "two");
      key->WriteInteger("Count", 7);
    }
    // Backups land in the world's folder, where tests read them back as Reg_Backup_1.reg,
    // Reg_Backup_2.reg and so on.
    host.settings.BackupDir = world->folder();
  }
  // Only the classes-root key is deleted here.
  ~PluginRunTest() override { world->registry().DeleteKeyTree(kClasses, kClassesKey); }

  // The six fields follow PluginDefinition's order (name, desc, key, values, action, type); an
  // empty key means the seeded user key, and the type is always "REG".
  void Run(const std::string& values, const std::string& action, const std::string& key = "") {
    PluginRun run(host, tools, {});
    run.Run({"N", "D", key.empty() ? "HKEY_CURRENT_USER" + kUserKey : key, values, action, "REG"});
  }
  // "name=data" of every value left, "name=" for an emptied or non-text one.
  std::vector<std::string> Left(RootKey root = kUser, const std::string& path = kUserKey) {
    std::vector<std::string> left;
    for (const RegistryValue& value : world->registry().OpenKey(root, path, false)->Values())
      left.push_back(value.name + "=" + value.text);
    // Sorting lets tests compare without relying on the order in which the registry lists values.
    std::sort(left.begin(), left.end());
    return left;
  }

  std::unique_ptr<TestWorld> world;
  NoFiles none;
  PluginTools tools;
  ScriptedHost host;
};

using Values = std::vector<std::string>;

// Of the four seeded values this DEL removes History1 and the unnamed one, while History2 stays;
// the lowercase "all" then still selects every value.
TEST_F(PluginRunTest, SelectsTheListedValuesWithTheirSemicolonsAndTheUnnamedOne) {
  Run("History1;History2", "DEL");
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
  Run("all", "REW");
  EXPECT_EQ(Left(), (Values{"Count=", "History2="}));
  // After REW, Count reads as an empty text value rather than the number 7.
  EXPECT_EQ(world->registry().OpenKey(kUser, kUserKey, false)->TypeOf("Count"), ValueType::Text);
}

// Keys are split on ";;;": the missing HKEY_LOCAL_MACHINE key is passed over, while the user and
// classes keys each lose the same two values.
TEST_F(PluginRunTest, WorksEachKeyUnderItsOwnRootAndPassesOverTheRest) {
  Run("History1;History2", "DEL",
      "HKEY_CURRENT_USER" + kUserKey + ";;;HKEY_LOCAL_MACHINE\\Software\\Neatrix\\NoSuchKey\\;;;HKEY_CLASSES_ROOT" +
          kClassesKey);
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
  EXPECT_EQ(Left(kClasses, kClassesKey), (Values{"Count=", "History2=two"}));
  // A root's name counts only as written in capitals.
  Run("ALL", "DEL", "hkey_current_user" + kUserKey);
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
}

// A lowercase action ("del") or a lowercase type ("reg") is not recognised, so all four values
// stay.
TEST_F(PluginRunTest, UnknownActionsAndTypesChangeNothing) {
  const Values all{"=default", "Count=", "History1=one", "History2=two"};
  Run("ALL", "del");
  EXPECT_EQ(Left(), all);
  PluginRun(host, tools, {}).Run({"N", "D", "HKEY_CURRENT_USER" + kUserKey, "ALL", "DEL", "reg"});
  EXPECT_EQ(Left(), all);
}

// With backups on, each removed value gets its own numbered .reg file, and the unnamed value is
// exported as "@"; the two files are sorted because which one gets number 1 is not asserted.
TEST_F(PluginRunTest, BacksUpEachValueFirstWhenBackupsAreOn) {
  host.settings.Backup = true;
  Run("History1;", "DEL");
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
  const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Neatrix\\PluginRun]\r\n";
  Values backups{world->ReadFile(world->folder() + "Reg_Backup_1.reg").value_or(""),
                 world->ReadFile(world->folder() + "Reg_Backup_2.reg").value_or("")};
  std::sort(backups.begin(), backups.end());
  EXPECT_EQ(backups, (Values{head + "\"History1\"=\"one\"\r\n\r\n", head + "@=\"default\"\r\n\r\n"}));
  // A number's backup brings it back a number; everything stays when the
  // backup folder is gone.
  Run("Count;", "REW");
  // The number 7 is exported as dword:00000007, eight hex digits, so restoring it brings back a
  // number.
  EXPECT_EQ(world->ReadFile(world->folder() + "Reg_Backup_3.reg"), head + "\"Count\"=dword:00000007\r\n\r\n");
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
  host.settings.BackupDir = world->folder() + "Gone\\";
  // Backups are on but the folder does not exist, so REW of ALL leaves History2 as "two".
  Run("ALL", "REW");
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
  // A whole root key is never a plugin's to clean.
  host.settings.Backup = false;
  PluginRun(host, tools, {}).Run({"N", "D", "HKEY_CURRENT_USER\\", "ALL", "DEL", "REG"});
  EXPECT_EQ(Left(), (Values{"Count=", "History2=two"}));
}

// Case one counts 2, one History1 per key; case two counts 3, the four values minus the unnamed
// one; the last two cases end with a failure message, and no case changes the registry.
TEST_F(PluginRunTest, DryRunCountsWithoutTheUnnamedValueAndStopsAtTheFirstFailure) {
  struct Case {
    std::string key, values;
    bool overwrite;
    std::string message;
  } cases[] = {
      {"HKEY_CURRENT_USER" + kUserKey + ";;;HKEY_CLASSES_ROOT" + kClassesKey, "History1;History2", false,
       "Message: The plugin would have deleted 2 items"},
      {"HKEY_CURRENT_USER" + kUserKey, "ALL", true, "Message: The plugin would have overwritten 3 items"},
      {"HKEY_CURRENT_USER\\Software\\Test\\", "ALL", false,
       "Message: Could not open the key: \\Software\\Test\\\r\nThe test failed and will not be continued."},
      {"HKEY_CURRENT_USER" + kUserKey + ";;;HKCU\\Software\\", "ALL", false,
       "Message: Could not get the rootkey: HKCU\r\nThe test failed and will not be continued."},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    // Action and type are blank here; the kind and the overwrite flag decide between "would have
    // deleted" and "would have overwritten".
    TestPlugin(host, tools, {}, {{"N", "D", c.key, c.values, "", ""}, PluginKind::Registry, c.overwrite});
    EXPECT_EQ(host.messages, Values{c.message}) << c.key;
  }
  EXPECT_EQ(Left(), (Values{"=default", "Count=", "History1=one", "History2=two"}));
}

TEST_F(PluginRunTest, DryRunAsksAboutAMissingNameAndDescription) {
  // Both questions appear when name and description are empty; the second question is shown after
  // the first is answered with 1.
  host.messageAnswers = {1, 2};
  TestPlugin(host, tools, {}, {{"", "", "HKEY_CURRENT_USER" + kUserKey, "ALL", "", ""}, PluginKind::Registry, false});
  EXPECT_EQ(host.messages, (Values{"Plugin test message: The plugin has no name.\r\nDo you want to continue?",
                                   "Plugin test message: The plugin has no description.\r\nDo you want to continue?"}));
  host.messages.clear();
  // With PluginKind::None no message comes at all, not even a count.
  TestPlugin(host, tools, {}, {{"N", "D", "HKEY_CURRENT_USER" + kUserKey, "ALL", "", ""}, PluginKind::None, false});
  EXPECT_EQ(host.messages, Values{});
}

// The nine lines are the header, the warning, six fields written as given with leading and
// trailing spaces kept, and the end marker.
TEST(PluginFile, WritesNineLinesAndReadsBackEveryFieldWithItsBlanks) {
  auto world = MakeTestWorld();
  const std::string path = world->folder() + "Test.npf";
  // The empty values field becomes an empty line in the file and reads back as an empty string.
  const PluginDefinition plugin{" Name ", "  Desc", "Key\\ ", "", "REW", "TEXTINFILE "};
  WritePluginFile(world->files(), world->codec(), path, plugin);
  EXPECT_EQ(world->ReadFile(path),
            "[NEATRIX! PLUGINFILE]\r\nDo NOT alter this file manually. It could cause your computer to "
            "malfunction.\r\n Name \r\n  Desc\r\nKey\\ \r\n\r\nREW\r\nTEXTINFILE \r\n[END OF FILE]\r\n");
  std::optional<PluginDefinition> read = ReadPluginDefinition(world->files(), world->codec(), path);
  ASSERT_TRUE(read);
  EXPECT_EQ((Values{read->name, read->desc, read->key, read->values, read->action, read->type}),
            (Values{plugin.name, plugin.desc, plugin.key, plugin.values, plugin.action, plugin.type}));
  // A file that does not exist and a folder that does not exist both raise PluginFileError instead
  // of returning an empty result.
  EXPECT_THROW(ReadPluginDefinition(world->files(), world->codec(), world->folder() + "Missing.npf"), PluginFileError);
  EXPECT_THROW(WritePluginFile(world->files(), world->codec(), world->folder() + "No\\Such\\Test.npf", plugin),
               PluginFileError);
}

}  // namespace
}  // namespace nx::test
