// Backups against their one real reader, the registry editor: what it imports
// from them must be exactly what was there. Scratch keys below
// HKEY_CURRENT_USER\Software\Neatrix only.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/KeyBackup.h"
#include "services/RegistryBackup.h"
#include "services/RegistryEditor.h"
#include "services/RegistryFunctions.h"
#include "tests/support/TestWorld.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"

namespace nx::test {
namespace {

// Checks registry backups against the registry editor: a value or key is cleared or deleted
// through the program's functions, the backup file is imported with regedit /s, and the registry
// must read as before. Bed makes a real test world, so the Neatrix scratch subtree and the backup
// folder start empty. Backups are numbered Reg_Backup_N.reg in the world's folder, and the loops
// rely on the Nth case writing Reg_Backup_N.reg. Tree lists a key's whole subtree so a restored
// tree can be compared line for line.
constexpr RootKey kUser = RootKey::CurrentUser;

struct Bed {
  // world is declared first because registry, folder and backup are initialized from it, in
  // declaration order.
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Registry& registry = world->registry();
  Win32ProgramRunner runner;
  RegistryEditor editor{runner, WindowsDir()};
  std::string folder = world->folder();
  RegistryBackup backup{world->files(), world->codec(), true, folder};

  // "/s" makes regedit import without asking. The path is quoted for paths with blanks. The result
  // says whether regedit started, not whether the import succeeded (see the last test).
  bool Import(const std::string& file) {
    return runner.RunAndWait(editor.windowsDir + "\\regedit.exe", "/s \"" + file + "\"");
  }

  // Every key below path with its values, in the registry's order.
  std::vector<std::string> Tree(const std::string& path) {
    std::vector<std::string> lines;
    auto key = registry.OpenKeyForReading(kUser, path);
    if (!key) return lines;
    for (const RegistryValue& value : key->Values())
      lines.push_back(path + "|" + value.name + "|" + std::to_string(static_cast<int>(value.type)) + "|" + value.text +
                      "|" + std::to_string(value.integer));
    for (const std::string& name : key->SubkeyNames()) {
      lines.push_back(path + name + "\\");
      for (std::string& line : Tree(path + name + "\\")) lines.push_back(std::move(line));
    }
    return lines;
  }
};

TEST(RegistryEditorWine, ClearedValuesComeBackFromTheirBackups) {
  Bed bed;
  const char* key = "\\Software\\Neatrix\\Restore\\";
  struct Case {
    const char* name;
    const char* data;
  } cases[] = {
      {"Plain", "C:\\Tools\\a.exe"},
      {"", "C:\\x"},
      {"Quoted", "\"C:\\Old\\app.exe\" run"},
      {"Say \"hi\" \\ there", "\\\\server\\share\\"},
      {"Café", "C:\\Café\\é.exe"},
  };
  // The index &c - cases + 1 names the file this case's backup went to; for example, the third
  // case imports Reg_Backup_3.reg. The second case uses the default value, whose name is empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.registry.OpenKey(kUser, key, true)->WriteString(c.name, c.data);
    ASSERT_TRUE(ClearUnusedValue(bed.registry, bed.backup, kUser, key, ShownValueName(c.name), DataIs(c.data)));
    // Clearing leaves the value in place with empty text, rather than deleting it.
    ASSERT_EQ(ReadValue(bed.registry, kUser, key, c.name), RegistryData(std::string()));
    std::string file = bed.folder + "Reg_Backup_" + std::to_string(&c - cases + 1) + ".reg";
    ASSERT_TRUE(bed.Import(file));
    EXPECT_EQ(ReadValue(bed.registry, kUser, key, c.name), RegistryData(std::string(c.data)));
  }
}

// A number comes back a number, negative ones too.
TEST(RegistryEditorWine, NumbersComeBackFromTheirBackups) {
  Bed bed;
  const char* key = "\\Software\\Neatrix\\Numbers\\";
  const std::int32_t numbers[] = {42, -2};
  for (const std::int32_t& number : numbers) {
    SCOPED_TRACE(number);
    bed.registry.OpenKey(kUser, key, true)->WriteInteger("Count", number);
    ASSERT_TRUE(ClearFoundData(bed.registry, bed.backup, kUser, key, "Count", ShownDataIs(std::to_string(number))));
    // A cleared number reads back as 0. The case of -2 checks that a negative value survives the
    // file.
    ASSERT_EQ(ReadValue(bed.registry, kUser, key, "Count"), RegistryData(0));
    ASSERT_TRUE(bed.Import(bed.folder + "Reg_Backup_" + std::to_string(&number - numbers + 1) + ".reg"));
    EXPECT_EQ(ReadValue(bed.registry, kUser, key, "Count"), RegistryData(number));
  }
}

// Every type comes back as it was: the backup names the type as the editor
// reads it, and text types hold the code page's bytes as a REGEDIT4 file does.
TEST(RegistryEditorWine, ValuesOfEveryTypeComeBackWithTheirType) {
  using namespace std::string_literals;
  Bed bed;
  const char* key = "\\Software\\Neatrix\\Types\\";
  // i * 7 wraps at 256 in the byte cast; for example, i = 40 gives 280, which is stored as 24.
  std::vector<std::uint8_t> longBytes(300);
  for (size_t i = 0; i < longBytes.size(); ++i) longBytes[i] = static_cast<std::uint8_t>(i * 7);
  // Types 0xb, 5 and 0 are the standard REG_QWORD, REG_DWORD_BIG_ENDIAN and REG_NONE, so the
  // backup must name types beyond text, number and binary.
  const struct Case {
    const char* name;
    StoredValue value;
  } cases[] = {
      {"Expandable", {.type = kRegExpandableText, .text = "%SystemRoot%\\Café\\a.exe"}},
      {"Empty expandable", {.type = kRegExpandableText, .text = ""}},
      {"Multi", {.type = kRegMultiText, .text = "one\0två\0\"3\"\0"s}},
      {"Binary", {.type = kRegBinary, .bytes = {0, 1, 0xfe, 0xff}}},
      {"Long binary", {.type = kRegBinary, .bytes = longBytes}},
      {"Quad", {.type = 0xb, .bytes = {1, 2, 3, 4, 5, 6, 7, 8}}},
      {"Big endian", {.type = 5, .bytes = {0, 0, 0, 42}}},
      {"None", {.type = 0, .bytes = {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.world->WriteStored(key, c.name, c.value);
    // Checking the round trip through WriteStored and ReadStored first means a later mismatch
    // comes from the backup and the import.
    ASSERT_EQ(bed.registry.OpenKeyForReading(kUser, key)->ReadStored(c.name), c.value) << "as written";
    ASSERT_TRUE(DeleteFoundValue(bed.registry, bed.backup, kUser, key, c.name, ShownDataIs("--------")));
    ASSERT_FALSE(ValueExists(bed.registry, kUser, key, c.name));
    ASSERT_TRUE(bed.Import(bed.folder + "Reg_Backup_" + std::to_string(&c - cases + 1) + ".reg"));
    EXPECT_EQ(bed.registry.OpenKeyForReading(kUser, key)->ReadStored(c.name), c.value);
  }
}

// The editor's own export of a key is a backup of ours too, so that the
// settings window's "Delete..." finds it.
TEST(RegistryEditorWine, AKeyBackupIsKnownAsTheProgramsOwn) {
  Bed bed;
  const char* key = "\\Software\\Neatrix\\Tree\\";
  bed.registry.OpenKey(kUser, key, true)->WriteString("a", "b");
  // The export made through the editor must be found by FindBackupFiles under the first backup
  // number.
  ASSERT_TRUE(BackUpKeyTree(bed.editor, bed.world->files(), bed.folder, "HKEY_CURRENT_USER", key));
  EXPECT_EQ(FindBackupFiles(bed.world->finder(), bed.world->files(), bed.folder),
            std::vector<std::string>{bed.folder + "Reg_Backup_1.reg"});
}

TEST(RegistryEditorWine, BackupsAreInTheAnsiCodePage) {
  Bed bed;
  const char* key = "\\Software\\Neatrix\\CodePage\\";
  // The expected bytes show the file's layout: the key path without its outer backslashes, the
  // backslash in the data doubled, é as the single code-page byte 0xE9, and CR LF line ends.
  ASSERT_TRUE(ExportValueBackup(bed.world->files(), bed.world->codec(), bed.folder + "latin.reg", "HKEY_CURRENT_USER",
                                key, "Café", "C:\\é"));
  EXPECT_EQ(bed.world->ReadFile(bed.folder + "latin.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Neatrix\\CodePage]\r\n\"Caf\xE9\"=\"C:\\\\\xE9\"\r\n\r\n");

  // Code page 1252 has no Cyrillic: a backup could not give the data back,
  // so there is none and the value stays.
  bed.registry.OpenKey(kUser, key, true)->WriteString("Path", "C:\\Жук\\a.exe");
  // ClearUnusedValue returns false, the value keeps its data, and no Reg_Backup_1.reg is written.
  EXPECT_FALSE(ClearUnusedValue(bed.registry, bed.backup, kUser, key, "Path", DataIs("C:\\Жук\\a.exe")));
  EXPECT_EQ(ReadValue(bed.registry, kUser, key, "Path"), RegistryData(std::string("C:\\Жук\\a.exe")));
  EXPECT_EQ(bed.world->ReadFile(bed.folder + "Reg_Backup_1.reg"), std::nullopt);
}

TEST(RegistryEditorWine, KeyBackupsRestoreTheTree) {
  Bed bed;
  // Blanks and letters beyond ASCII in the path, as under "Program Files".
  const std::string key = "\\Software\\Neatrix\\Key Backup Åsa\\";
  auto top = bed.registry.OpenKey(kUser, key, true);
  top->WriteString("", "C:\\top");
  top->WriteInteger("Number", -3);
  top->WriteString("Quoted", "\"C:\\a b\\c.exe\" /x");
  bed.registry.OpenKey(kUser, key + "Sub\\Deeper", true)->WriteString("Path", "D:\\x\\");
  bed.registry.OpenKey(kUser, key + "Empty", true);
  const std::vector<std::string> before = bed.Tree(key);

  const std::string file = NextBackupFileName(bed.world->files(), bed.folder);
  // The export's result is not checked here; the file's existence is checked next instead.
  ExportKeyBackup(bed.editor, file, "HKEY_CURRENT_USER", key);
  ASSERT_TRUE(bed.world->ReadFile(file)) << "the editor wrote " << file;
  // The whole tree is deleted, so the import must recreate every key, including the empty one.
  ASSERT_TRUE(bed.registry.DeleteKeyTree(kUser, key));
  ASSERT_TRUE(bed.Import(file));
  EXPECT_EQ(bed.Tree(key), before);
  // Seven lines: three values on the top key, the Empty and Sub key lines, the Sub\Deeper key line
  // and its Path value.
  EXPECT_EQ(before.size(), 7u);
}

TEST(RegistryEditorWine, RunAndWaitTellsWhetherTheProgramStarted) {
  Win32ProgramRunner runner;
  // A missing program gives false. cmd exiting with code 3 still gives true, because the result
  // says whether the program started, not how it ended.
  EXPECT_FALSE(runner.RunAndWait(WindowsDir() + "\\no-such-program.exe", ""));
  EXPECT_TRUE(runner.RunAndWait(SystemDir() + "\\cmd.exe", "/c exit 3"));
}

}  // namespace
}  // namespace nx::test
