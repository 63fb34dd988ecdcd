// How the registry editor is started: its command lines, the debug notice,
// and the key it is told to open at.
#include <gtest/gtest.h>

#include "services/RegistryEditor.h"
#include "services/RegistryFunctions.h"
#include "tests/fakes/FakeRegistry.h"
#include "tests/support/RecordingRunner.h"

namespace nx::test {
namespace {

// OpenRegistryFromPath writes the LastKey value under this key in HKEY_CURRENT_USER, and LastKey()
// reads it back from the fake registry.
constexpr const char* kEditorKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

class RegistryEditorTest : public testing::Test {
protected:
  // Each test starts with "My Computer" as the default value of this key. OpenRegistryFromPath
  // puts that name in front of the key it writes, and the last test shows that an empty name stops
  // the write.
  RegistryEditorTest() {
    registry.OpenKey(RootKey::ClassesRoot, "\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}", true)
        ->WriteString("", "My Computer");
  }
  // An empty RegistryData here means LastKey was never written.
  RegistryData LastKey() { return ReadValue(registry, RootKey::CurrentUser, kEditorKey, "LastKey"); }

  FakeRegistry registry;
  RecordingRunner runner;
  // Members are built in declaration order, so the runner must be declared above the editor, which
  // is handed it at construction.
  RegistryEditor editor{runner, "C:\\Windows"};
};

TEST_F(RegistryEditorTest, KeyBackupRunsTheEditorsExport) {
  ExportKeyBackup(editor, "C:\\Prog\\Backup\\Reg_Backup_3.reg", "HKEY_CURRENT_USER", "\\Software\\Old\\");
  // The key quoted for its blanks, and without its last "\", which would
  // escape the closing quote.
  EXPECT_EQ(runner.runs, std::vector<std::string>{"C:\\Windows\\regedit.exe|/e \"C:\\Prog\\Backup\\Reg_Backup_3.reg\" "
                                                  "\"HKEY_CURRENT_USER\\Software\\Old\""});

  std::vector<std::string> notices;
  // Once debugNotice is set, each export also passes it the full command line. The notice has a
  // blank where the runner records "|" between the program and its arguments.
  editor.debugNotice = [&](const std::string& text) { notices.push_back(text); };
  ExportKeyBackup(editor, "C:\\B\\Reg_Backup_1.reg", "HKEY_USERS", "\\S P\\");
  // A key of only "\" loses that backslash, which leaves the bare root name in quotes.
  ExportKeyBackup(editor, "C:\\B\\Reg_Backup_2.reg", "HKEY_USERS", "\\");
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "C:\\Windows\\regedit.exe /e \"C:\\B\\Reg_Backup_1.reg\" \"HKEY_USERS\\S P\"",
                         "C:\\Windows\\regedit.exe /e \"C:\\B\\Reg_Backup_2.reg\" \"HKEY_USERS\""}));
}

TEST_F(RegistryEditorTest, OpenRegistryNamesTheKeyThenWaitsForTheEditor) {
  // Everything from " ---> " onward is dropped, and the key part keeps its trailing backslash in
  // LastKey.
  OpenRegistryFromPath(editor, registry, "HKEY_CURRENT_USER\\Software\\Tools\\ ---> Path ---> C:\\Temp");
  EXPECT_EQ(LastKey(), RegistryData(std::string("My Computer\\HKEY_CURRENT_USER\\Software\\Tools\\")));
  // The runner records no arguments, so the key reaches the editor only through LastKey.
  EXPECT_EQ(runner.runs, std::vector<std::string>{"C:\\Windows\\regedit.exe|"});

  runner.starts = false;  // a missing editor changes nothing more
  // LastKey is still written even though the start then fails.
  OpenRegistryFromPath(editor, registry, "HKEY_LOCAL_MACHINE\\Software\\X\\");
  EXPECT_EQ(LastKey(), RegistryData(std::string("My Computer\\HKEY_LOCAL_MACHINE\\Software\\X\\")));
}

TEST_F(RegistryEditorTest, NoComputerNameLeavesLastKeyAlone) {
  // Replaces the computer's name with empty text.
  registry.OpenKey(RootKey::ClassesRoot, "\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}", false)->WriteString("", "");
  OpenRegistryEditorAt(registry, "HKEY_CURRENT_USER", "\\Software\\");
  EXPECT_EQ(LastKey(), RegistryData());
}

}  // namespace
}  // namespace nx::test
