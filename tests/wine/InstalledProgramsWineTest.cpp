// The Installed programs section with the real registry editor and program
// start: a removed reference comes back from its backup, and an uninstall
// command is started (a harmless one) or reported as failed.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/files/InstalledProgramSection.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"

namespace nx::test {
namespace {

const std::string kKey = std::string(kUninstallKey) + "\\NeatrixTestWine";

struct Bed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Registry& registry = world->registry();
  Win32ProgramRunner runner;
  RegistryEditor editor{runner, WindowsDir()};
  RegistrySectionTools registryTools{registry, world->files(), world->codec()};
  InstalledProgramTools tools{registryTools, editor, runner};
  ScriptedHost host;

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
  Bed bed("cmd /c exit 0");
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  ProgramRemoveReference(bed.host, bed.tools);

  EXPECT_FALSE(KeyExists(bed.registry, RootKey::LocalMachine, kKey));
  EXPECT_EQ(bed.host.messages.back(), "Message: The reference has been deleted.\r\nThe program will now do a new scan.");
  const std::string backup = bed.world->folder() + "Reg_Backup_1.reg";
  ASSERT_TRUE(bed.world->ReadFile(backup));
  ASSERT_TRUE(bed.runner.RunAndWait(WindowsDir() + "\\regedit.exe", "/s \"" + backup + "\""));
  EXPECT_EQ(ReadValue(bed.registry, RootKey::LocalMachine, kKey, "UninstallString"), RegistryData("cmd /c exit 0"));
  EXPECT_EQ(ReadValue(bed.registry, RootKey::LocalMachine, kKey, "NoModify"), RegistryData(1));
}

TEST(InstalledProgramsWine, UninstallStartsTheCommandOrSaysItCannot) {
  {
    Bed bed("cmd /c exit 0");
    ProgramUninstall(bed.host, bed.tools);
    EXPECT_EQ(bed.host.messages.size(), 2u) << "the question and the notice, no error";
  }
  const std::string missing = WindowsDir() + "\\no-such-uninstaller.exe /S";
  Bed bed(missing);
  ProgramUninstall(bed.host, bed.tools);
  EXPECT_EQ(bed.host.messages.back(),
            "Message: The application's uninstall program could not be started:\r\n" + missing);
  EXPECT_EQ(bed.host.states.back(), "restored after 2 messages");
}

}  // namespace
}  // namespace nx::test
