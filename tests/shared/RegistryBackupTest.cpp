// Registry backups: the file's exact bytes, its name, and the value changed
// only after the file is there.
#include <gtest/gtest.h>

#include "services/RegistryBackup.h"
#include "services/RegistryFunctions.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Every test here works under this one scratch key of the current user's root, and the fixture
// constructor writes its four values again before each test.
constexpr RootKey kUser = RootKey::CurrentUser;
// The leading and trailing backslashes are kept here, but the expected export lines show the key
// without its trailing one, as [HKEY_CURRENT_USER\Software\Neatrix\Backup].
constexpr const char* kKey = "\\Software\\Neatrix\\Backup\\";

class RegistryBackupTest : public testing::Test {
protected:
  // registry is bound from world, so world must stay declared before it: members are initialised
  // in declaration order, not in the order of this list.
  RegistryBackupTest() : world(MakeTestWorld()), registry(world->registry()) {
    folder = world->folder() + "Backup\\";
    world->files().MakeDirectory(folder);
    auto key = registry.OpenKey(kUser, kKey, true);
    // Four values of different kinds: text to clear or delete, the unnamed value (empty name,
    // shown as (Default)), an integer that text-only clean-ups refuse, and expandable text written
    // through the world helper.
    key->WriteString("Path", "C:\\Old\\app.exe");
    key->WriteString("", "C:\\x");
    key->WriteInteger("Number", 7);
    world->WriteExpandable(kKey, "Expand", "C:\\Gone\\");
  }

  // Builds the backup settings handed to each clean-up; with on false the clean-up goes ahead and
  // writes no file, and a test may replace folder afterwards so that the backup cannot be written.
  RegistryBackup Backup(bool on) { return {world->files(), world->codec(), on, folder}; }
  bool Export(const std::string& file, std::string_view keyPath, std::string_view name, std::string_view data) {
    // The root is passed as text, so the key line of the file begins with exactly this name,
    // followed by the key path without its outer backslashes.
    return ExportValueBackup(world->files(), world->codec(), file, "HKEY_CURRENT_USER", keyPath, name, data);
  }
  // ReadValue gives an empty RegistryData for missing, binary and expandable values, so
  // RegistryData(std::string()) below means a text value that was emptied, not one that went away.
  RegistryData Read(const char* name) { return ReadValue(registry, kUser, kKey, name); }

  std::unique_ptr<TestWorld> world;
  Registry& registry;
  std::string folder;
};

// The whole expected .reg file is REGEDIT4, an empty line, the key line, the value line and a
// closing empty line, each ended by CR LF; File("[K]", "@=\"v\"") gives exactly those five lines.
std::string File(const std::string& keyLine, const std::string& valueLine) {
  return "REGEDIT4\r\n\r\n" + keyLine + "\r\n" + valueLine + "\r\n\r\n";
}

TEST_F(RegistryBackupTest, ExportValueBackupWritesFiveLines) {
  // In the expected bytes each backslash and quote of the name or data gets a backslash before it,
  // an empty name becomes @, and the key path "\" becomes the bare root [HKEY_CURRENT_USER].
  struct Case {
    const char* keyPath;
    const char* name;
    const char* data;
    std::string bytes;
  } cases[] = {
      {"\\Software\\X\\", "Path", "C:\\Tools\\a.exe",
       File("[HKEY_CURRENT_USER\\Software\\X]", "\"Path\"=\"C:\\\\Tools\\\\a.exe\"")},
      {"\\Software\\X", "", "C:\\x", File("[HKEY_CURRENT_USER\\Software\\X]", "@=\"C:\\\\x\"")},
      // Quotes are escaped as the registry editor escapes them, or it would
      // not read the line back.
      {"\\Software\\X\\", "Say \"hi\"", "\"C:\\a b\\app.exe\" run",
       File("[HKEY_CURRENT_USER\\Software\\X]", "\"Say \\\"hi\\\"\"=\"\\\"C:\\\\a b\\\\app.exe\\\" run\"")},
      {"\\", "a\\b", "", File("[HKEY_CURRENT_USER]", "\"a\\\\b\"=\"\"")},
  };
  // Every case writes the same file, so each comparison also proves that the previous case's
  // longer content was cut away.
  const std::string file = folder + "value.reg";
  world->WriteFile(file, std::string(500, 'x'));  // replaced, not appended to
  for (const Case& c : cases) {
    // ASSERT stops at the first failed export, so the byte comparison never reads a file that was
    // not written.
    ASSERT_TRUE(Export(file, c.keyPath, c.name, c.data)) << c.name;
    EXPECT_EQ(world->ReadFile(file), c.bytes) << c.name;
  }
  // A line break would end the line early; no file beats a wrong one.
  EXPECT_FALSE(Export(folder + "break.reg", "\\Software\\X\\", "Path", "one\r\ntwo"));
  // A line break in the name is refused as well as one in the data, and neither refusal may leave
  // break.reg behind, which the next check proves.
  EXPECT_FALSE(Export(folder + "break.reg", "\\Software\\X\\", "Pa\nth", "one"));
  EXPECT_EQ(world->ReadFile(folder + "break.reg"), std::nullopt);
  // A folder that does not exist makes the export fail; it is not created for the file.
  EXPECT_FALSE(Export(world->folder() + "Missing\\value.reg", "\\Software\\X\\", "Path", "C:\\x"));
}

// Numbers are tried from 1 upward and the first free name wins, so a gap is filled: with only 2
// taken the answer is still 1, and with 1 and 2 taken it is 3.
TEST_F(RegistryBackupTest, NextBackupFileNameTakesTheFirstFreeNumber) {
  EXPECT_EQ(NextBackupFileName(world->files(), folder), folder + "Reg_Backup_1.reg");
  world->WriteFile(folder + "Reg_Backup_2.reg", "");
  EXPECT_EQ(NextBackupFileName(world->files(), folder), folder + "Reg_Backup_1.reg");
  world->WriteFile(folder + "Reg_Backup_1.reg", "");
  EXPECT_EQ(NextBackupFileName(world->files(), folder), folder + "Reg_Backup_3.reg");
  // A directory of the candidate name counts as taken just like a file, so 3 is passed over and 4
  // comes back.
  world->files().MakeDirectory(folder + "Reg_Backup_3.reg");
  EXPECT_EQ(NextBackupFileName(world->files(), folder), folder + "Reg_Backup_4.reg");
  // In a folder that does not exist no name is offered; the result is an empty string rather than
  // a path.
  EXPECT_EQ(NextBackupFileName(world->files(), world->folder() + "Missing\\"), "");
}

// The value must still hold the data the scan saw, its backup is written, and only then is it
// emptied; each backup takes the next free Reg_Backup number, so the second clean-up writes _2.
TEST_F(RegistryBackupTest, ClearUnusedValueBacksUpThenEmpties) {
  ASSERT_TRUE(ClearUnusedValue(registry, Backup(true), kUser, kKey, "Path", DataIs("C:\\Old\\app.exe")));
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_1.reg"),
            File("[HKEY_CURRENT_USER\\Software\\Neatrix\\Backup]", "\"Path\"=\"C:\\\\Old\\\\app.exe\""));
  EXPECT_EQ(Read("Path"), RegistryData(std::string()));

  // (Default) is the shown name of the unnamed value and is mapped to the empty name, so its
  // backup line starts with @ and Read("") sees it emptied.
  ASSERT_TRUE(ClearUnusedValue(registry, Backup(true), kUser, kKey, "(Default)", DataIs("C:\\x")));
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_2.reg"),
            File("[HKEY_CURRENT_USER\\Software\\Neatrix\\Backup]", "@=\"C:\\\\x\""));
  EXPECT_EQ(Read(""), RegistryData(std::string()));

  // Expandable text is backed up as plain text and stays a plain text value.
  ASSERT_TRUE(ClearUnusedValue(registry, Backup(false), kUser, kKey, "Expand", DataIs("C:\\Gone\\")));
  // Clearing writes empty plain text, so the value's type is Text afterwards, no longer
  // ExpandableText.
  EXPECT_EQ(registry.OpenKey(kUser, kKey, false)->TypeOf("Expand"), ValueType::Text);
  EXPECT_EQ(Read("Expand"), RegistryData(std::string()));
  // Two backups exist already, so _3 would have been the next name had backups been on.
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_3.reg"), std::nullopt) << "no backup while they are off";
}

TEST_F(RegistryBackupTest, ClearUnusedValueChangesNothingWithoutItsBackup) {
  RegistryBackup nowhere = Backup(true);
  nowhere.folder = world->folder() + "Missing\\";
  // With the backup folder missing the backup fails, and the value keeps its old data because
  // nothing is changed before the file exists.
  EXPECT_FALSE(ClearUnusedValue(registry, nowhere, kUser, kKey, "Path", DataIs("C:\\Old\\app.exe")));
  EXPECT_EQ(Read("Path"), RegistryData(std::string("C:\\Old\\app.exe")));

  // Only text values are cleared here, so the integer is refused even with backups on, and it
  // keeps 7.
  EXPECT_FALSE(ClearUnusedValue(registry, Backup(true), kUser, kKey, "Number", DataIs("7")))
      << "not text, so no backup";
  EXPECT_EQ(Read("Number"), RegistryData(7));

  // A value absent from the key is reported as not cleared, and clearing does not create it with
  // empty data.
  EXPECT_FALSE(ClearUnusedValue(registry, Backup(false), kUser, kKey, "Gone", DataIs("")));
  EXPECT_FALSE(ValueExists(registry, kUser, kKey, "Gone")) << "a vanished value is not made anew";
  // A missing key is refused in the same way.
  EXPECT_FALSE(ClearUnusedValue(registry, Backup(false), kUser, "\\Software\\Neatrix\\Missing\\", "Path", DataIs("")));
  // None of the refusals above wrote a backup file, so the first number is still free.
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_1.reg"), std::nullopt);
}

TEST_F(RegistryBackupTest, AValueChangedSinceTheScanIsLeftAloneWithoutABackup) {
  const RegistryBackup on = Backup(true);
  // DataIs holds the data seen at scan time; data that differs now makes clearing and deleting
  // refuse alike, and neither writes a backup.
  EXPECT_FALSE(ClearUnusedValue(registry, on, kUser, kKey, "Path", DataIs("C:\\Other\\app.exe")));
  EXPECT_FALSE(DeleteAutostartValue(registry, on, kUser, kKey, "Path", DataIs("C:\\Other\\app.exe")));
  EXPECT_EQ(Read("Path"), RegistryData(std::string("C:\\Old\\app.exe")));

  // The same value listed twice: the second clean-up finds it emptied.
  ASSERT_TRUE(ClearUnusedValue(registry, on, kUser, kKey, "Path", DataIs("C:\\Old\\app.exe")));
  // After the first clean-up the value holds empty text, which no longer matches DataIs, so the
  // repeated entry is refused.
  EXPECT_FALSE(ClearUnusedValue(registry, on, kUser, kKey, "Path", DataIs("C:\\Old\\app.exe")));
  EXPECT_TRUE(world->ReadFile(folder + "Reg_Backup_1.reg"));
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_2.reg"), std::nullopt) << "no backup of the emptied value";
}

// Each deletion gets a file of its own: the same name under another root, or
// deleted again after it came back, never replaces the way back.
TEST_F(RegistryBackupTest, DeleteAutostartValueNeverReplacesABackup) {
  const char* run = "\\Software\\Neatrix\\Backup\\Run";
  auto key = registry.OpenKey(kUser, run, true);
  key->WriteString("Tray tool", "C:\\Tray\\tray.exe /min");
  key->WriteString("", "C:\\a.exe");
  key->WriteString("Odd\\..\\..\\name:", "C:\\b.exe");
  // Deletion backups are named root-keypath(value name).reg, each backslash of the key path
  // becoming - and its outer backslashes dropped.
  const std::string stem = folder + "HKEY_CURRENT_USER-Software-Neatrix-Backup-Run(Tray tool)";
  const std::string mine = stem + ".reg";
  // A file that already has the plain name is kept as it is; the backup takes the name with _2
  // instead.
  world->WriteFile(mine, "the user's own file of that name");

  ASSERT_TRUE(DeleteAutostartValue(registry, Backup(true), kUser, run, "Tray tool", DataIs("C:\\Tray\\tray.exe /min")));
  EXPECT_EQ(world->ReadFile(mine), "the user's own file of that name");
  EXPECT_EQ(world->ReadFile(stem + "_2.reg"), File("[HKEY_CURRENT_USER\\Software\\Neatrix\\Backup\\Run]",
                                                   "\"Tray tool\"=\"C:\\\\Tray\\\\tray.exe /min\""));
  EXPECT_FALSE(ValueExists(registry, kUser, run, "Tray tool"));
  // The value comes back with new data and is deleted again; its backup goes to _3, so the _2 file
  // with the older data stays.
  key->WriteString("Tray tool", "C:\\Tray\\new.exe");
  ASSERT_TRUE(DeleteAutostartValue(registry, Backup(true), kUser, run, "Tray tool", DataIs("C:\\Tray\\new.exe")));
  EXPECT_EQ(world->ReadFile(stem + "_3.reg"), File("[HKEY_CURRENT_USER\\Software\\Neatrix\\Backup\\Run]",
                                                   "\"Tray tool\"=\"C:\\\\Tray\\\\new.exe\""));

  // (Default) is the empty value name, so the file name ends in ().
  ASSERT_TRUE(DeleteAutostartValue(registry, Backup(true), kUser, run, "(Default)", DataIs("C:\\a.exe")));
  EXPECT_TRUE(world->ReadFile(folder + "HKEY_CURRENT_USER-Software-Neatrix-Backup-Run().reg"));
  // A name is no path: what a file name cannot hold becomes "-".
  ASSERT_TRUE(DeleteAutostartValue(registry, Backup(true), kUser, run, "Odd\\..\\..\\name:", DataIs("C:\\b.exe")));
  // Each backslash and the colon become -, while the dots stay, so Odd\..\..\name: gives
  // Odd-..-..-name- and the file lands in the backup folder itself.
  EXPECT_TRUE(world->ReadFile(folder + "HKEY_CURRENT_USER-Software-Neatrix-Backup-Run(Odd-..-..-name-).reg"));

  key->WriteString("Kept", "C:\\c.exe");
  RegistryBackup nowhere = Backup(true);
  nowhere.folder = world->folder() + "Missing\\";
  // Without its backup file the value is not deleted.
  EXPECT_FALSE(DeleteAutostartValue(registry, nowhere, kUser, run, "Kept", DataIs("C:\\c.exe")));
  EXPECT_TRUE(ValueExists(registry, kUser, run, "Kept"));
}

// The keyword search takes numbers too: the backup keeps the number a number,
// and clearing its data leaves 0.
TEST_F(RegistryBackupTest, KeywordRemovalsTakeNumbersWithTheirBackup) {
  // A negative integer shows how numbers are exported: -2 is written as the 32-bit pattern
  // dword:fffffffe.
  registry.OpenKey(kUser, kKey, true)->WriteInteger("Negative", -2);
  const std::string keyLine = "[HKEY_CURRENT_USER\\Software\\Neatrix\\Backup]";
  // ShownDataIs compares with the data as the search hit showed it, for an integer its signed
  // decimal text such as 7.
  ASSERT_TRUE(ClearFoundData(registry, Backup(true), kUser, kKey, "Number", ShownDataIs("7")));
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_1.reg"), File(keyLine, "\"Number\"=dword:00000007"));
  EXPECT_EQ(Read("Number"), RegistryData(0));
  // Clearing a number leaves 0 and keeps the value an Integer, unlike a text value, which becomes
  // empty text.
  EXPECT_EQ(registry.OpenKey(kUser, kKey, false)->TypeOf("Number"), ValueType::Integer);
  // The value now holds 0, so the shown 7 no longer matches, and no second backup is written.
  EXPECT_FALSE(ClearFoundData(registry, Backup(true), kUser, kKey, "Number", ShownDataIs("7"))) << "changed since";
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_2.reg"), std::nullopt);

  ASSERT_TRUE(DeleteFoundValue(registry, Backup(true), kUser, kKey, "Negative", ShownDataIs("-2")));
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_2.reg"), File(keyLine, "\"Negative\"=dword:fffffffe"));
  EXPECT_FALSE(ValueExists(registry, kUser, kKey, "Negative"));

  // With backups off the text is emptied and no third file appears.
  ASSERT_TRUE(ClearFoundData(registry, Backup(false), kUser, kKey, "Path", ShownDataIs("C:\\Old\\app.exe")));
  EXPECT_EQ(Read("Path"), RegistryData(std::string()));
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_3.reg"), std::nullopt);

  // A hit shows no data of other types: such a value goes by its name, and
  // its backup brings back its type.
  EXPECT_FALSE(DeleteFoundValue(registry, Backup(true), kUser, kKey, "Expand", ShownDataIs("C:\\Gone\\")));
  ASSERT_TRUE(DeleteFoundValue(registry, Backup(true), kUser, kKey, "Expand", ShownDataIs("--------")));
  // The backup of expandable text is written in the hex(2) form, so restoring it gives back an
  // expandable value, not plain text.
  EXPECT_EQ(world->ReadFile(folder + "Reg_Backup_3.reg"),
            File(keyLine, "\"Expand\"=hex(2):43,3a,5c,47,6f,6e,65,5c,00"));
  EXPECT_FALSE(ValueExists(registry, kUser, kKey, "Expand"));
}

}  // namespace
}  // namespace nx::test
