// The Installed programs section with the real registry editor and program
// start: a removed reference comes back from its backup, and an uninstall
// command is started (a harmless one) or reported as failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cleaners/files/InstalledProgramSection.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"

namespace nx::test {
namespace {

// Under the machine's uninstall key; the Bed deletes it before and after so runs do not see each
// other's entry.
const std::string kKey = std::string(kUninstallKey) + "\\NeatrixTestWine";

struct Bed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Registry& registry = world->registry();
  Win32ProgramRunner runner;
  RegistryEditor editor{runner, WindowsDir()};
  RegistrySectionTools registryTools{registry, world->files(), world->codec()};
  InstalledProgramTools tools{registryTools, editor, runner};
  ScriptedHost host;

  // Writes a fresh entry and scans. The window is then shown on Installed programs and the
  // selection is set to the entry's row, which ProgramRemoveReference and ProgramUninstall act on.
  explicit Bed(const std::string& uninstall) {
    registry.DeleteKeyTree(RootKey::LocalMachine, kKey);
    auto key = registry.OpenKey(RootKey::LocalMachine, kKey, true);
    key->WriteString("DisplayName", "Neatrix test wine");
    key->WriteString("UninstallString", uninstall);
    key->WriteInteger("NoModify", 1);
    ProgramScan(host, tools);
    host.Show(SectionCode::IP);
    const TextList& names = host.results.ip.names;
    host.selected = std::find(names.begin(), names.end(), "Neatrix test wine") - names.begin();
  }
  ~Bed() { registry.DeleteKeyTree(RootKey::LocalMachine, kKey); }
};

TEST(InstalledProgramsWine, RemovedReferenceComesBackFromItsBackup) {
  // A command that exits 0 at once, so starting it has no effect on the machine.
  Bed bed("cmd /c exit 0");
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  ProgramRemoveReference(bed.host, bed.tools);

  EXPECT_FALSE(KeyExists(bed.registry, RootKey::LocalMachine, kKey));
  EXPECT_EQ(bed.host.messages.back(), "Message: The reference has been deleted.\r\nThe program will now do a new scan.");
  const std::string backup = bed.world->folder() + "Reg_Backup_1.reg";
  ASSERT_TRUE(bed.world->ReadFile(backup));
  // regedit /s imports the backup without asking. The string and the DWORD 1 coming back show the
  // backup kept the value types.
  ASSERT_TRUE(bed.runner.RunAndWait(WindowsDir() + "\\regedit.exe", "/s \"" + backup + "\""));
  EXPECT_EQ(ReadValue(bed.registry, RootKey::LocalMachine, kKey, "UninstallString"), RegistryData("cmd /c exit 0"));
  EXPECT_EQ(ReadValue(bed.registry, RootKey::LocalMachine, kKey, "NoModify"), RegistryData(1));
}

// What 32-bit installers register (written here as they write it, through
// the 32-bit view) and what a user's own install registers are listed with
// their place; what the system's own list hides is hidden. A removed 32-bit
// reference comes back from its backup into that same view.
TEST(InstalledProgramsWine, EveryPlaceOfBothViewsAndTheUser) {
  Bed bed("cmd /c exit 0");
  // reg.exe is used instead of the registry wrapper so that /reg:32 writes through the 32-bit
  // view, as installers do.
  const std::string reg = SystemDir() + "\\reg.exe";
  const std::string machine = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  auto add = [&](const std::string& key, const std::string& name, const std::string& type, const std::string& data,
                 const std::string& view) {
    ASSERT_TRUE(bed.runner.RunAndWait(
        reg, "add \"" + key + "\" /v " + name + " /t " + type + " /d \"" + data + "\" /f" + view));
  };
  const std::string wow = machine + "NeatrixTest32", hidden = machine + "NeatrixTestHidden",
                    update = machine + "NeatrixTestUpdate",
                    user = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NeatrixTestUser";
  // Where the /reg:32 write lands when read through the wrapper's native view; the cleanup and
  // later checks use this path.
  const std::string wowPath = "\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NeatrixTest32";
  // Declared before the first add so the keys are deleted on every exit, including an ASSERT
  // failure later in the test.
  struct CleanUp {
    std::function<void()> run;
    ~CleanUp() { run(); }
  } cleanUp{[&] {
    bed.registry.DeleteKeyTree(RootKey::LocalMachine, wowPath);
    bed.registry.DeleteKeyTree(RootKey::LocalMachine, std::string(kUninstallKey) + "\\NeatrixTestHidden");
    bed.registry.DeleteKeyTree(RootKey::LocalMachine,
                               "\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NeatrixTestHidden");
    bed.registry.DeleteKeyTree(RootKey::LocalMachine, std::string(kUninstallKey) + "\\NeatrixTestUpdate");
    bed.registry.DeleteKeyTree(RootKey::CurrentUser, std::string(kUninstallKey) + "\\NeatrixTestUser");
  }};

  add(wow, "DisplayName", "REG_SZ", "Neatrix test 32-bit", " /reg:32");
  add(wow, "UninstallString", "REG_SZ", "cmd /c exit 32", " /reg:32");
  add(hidden, "DisplayName", "REG_SZ", "Neatrix test hidden", " /reg:32");
  add(hidden, "UninstallString", "REG_SZ", "cmd /c exit 1", " /reg:32");
  // SystemComponent=1 marks the entry the system's own list hides, and the scan leaves it out.
  add(hidden, "SystemComponent", "REG_DWORD", "1", " /reg:32");
  add(update, "DisplayName", "REG_SZ", "Neatrix test update", "");
  add(update, "UninstallString", "REG_SZ", "cmd /c exit 2", "");
  // An entry with ParentKeyName is also absent from the expected list.
  add(update, "ParentKeyName", "REG_SZ", "NeatrixTestWine", "");
  add(user, "DisplayName", "REG_SZ", "Neatrix test user", "");
  // REG_EXPAND_SZ is listed unexpanded, with %SystemRoot% kept as written.
  add(user, "UninstallString", "REG_EXPAND_SZ", "%SystemRoot%\\x.exe", "");
  ProgramScan(bed.host, bed.tools);
  const InstalledProgramResults& ip = bed.host.results.ip;
  std::vector<std::string> ours;
  for (size_t i = 0; i < ip.names.size(); ++i)
    if (ip.names[i].starts_with("Neatrix test"))
      ours.push_back(ip.names[i] + "|" + ip.uninstallStrings[i] + "|" + ip.places[i]);
  // Each entry is listed with the place it was found in, in this order: native machine view,
  // 32-bit view, then the current user.
  EXPECT_EQ(ours, (std::vector<std::string>{"Neatrix test wine|cmd /c exit 0|Computer",
                                            "Neatrix test 32-bit|cmd /c exit 32|Computer (32-bit)",
                                            "Neatrix test user|%SystemRoot%\\x.exe|This user"}));

  bed.host.Show(SectionCode::IP);
  bed.host.selected = std::find(ip.names.begin(), ip.names.end(), "Neatrix test 32-bit") - ip.names.begin();
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  // Answers the two questions the removal asks with button 1.
  bed.host.messageAnswers = {1, 1};
  ProgramRemoveReference(bed.host, bed.tools);
  EXPECT_FALSE(KeyExists(bed.registry, RootKey::LocalMachine, wowPath));
  EXPECT_TRUE(KeyExists(bed.registry, RootKey::LocalMachine, kKey)) << "the other view's entry stays";
  // The backup is imported into the same 32-bit path it came from.
  ASSERT_TRUE(bed.runner.RunAndWait(WindowsDir() + "\\regedit.exe",
                                    "/s \"" + bed.world->folder() + "Reg_Backup_1.reg\""));
  EXPECT_EQ(ReadValue(bed.registry, RootKey::LocalMachine, wowPath, "UninstallString"), RegistryData("cmd /c exit 32"));
}

TEST(InstalledProgramsWine, UninstallStartsTheCommandOrSaysItCannot) {
  {
    Bed bed("cmd /c exit 0");
    ProgramUninstall(bed.host, bed.tools);
    // Exactly two messages: the confirmation question and the notice.
    EXPECT_EQ(bed.host.messages.size(), 2u) << "the question and the notice, no error";
  }
  const std::string missing = WindowsDir() + "\\no-such-uninstaller.exe /S";
  Bed bed(missing);
  ProgramUninstall(bed.host, bed.tools);
  EXPECT_EQ(bed.host.messages.back(),
            "Message: The application's uninstall program could not be started:\r\n" + missing);
  // The host's state is restored after the two messages even when the start fails.
  EXPECT_EQ(bed.host.states.back(), "restored after 2 messages");
}

}  // namespace
}  // namespace nx::test
