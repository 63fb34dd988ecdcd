// The Autostart section on scratch values of the real Run keys and a fixture
// Startup folder. Nothing here could run: Wine starts Run entries and the
// Startup folder at each session start, so every command names nothing
// executable, and everything a test wrote is removed again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cleaners/registry/AutostartSection.h"
#include "cleaners/registry/AutostartActivation.h"
#include "cleaners/registry/AutostartSources.h"
#include "services/RegistryFunctions.h"
#include "services/ShellLink.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"

namespace nx::test {
namespace {

// The one name every test value uses; Clean and Ours find this test's entries by it.
const char* kName = "Neatrix test entry";
// Not an executable path, so Wine's session start cannot launch it.
const char* kCommand = "Neatrix test: names nothing";

// Per-test setup. It makes a fresh world and fixture folder and points the user's Startup shell
// folder at a scratch folder; the destructor deletes the test values and puts the old Startup
// folder back.
struct Bed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Registry& registry = world->registry();
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  RegistrySectionTools registryTools{registry, world->files(), world->codec()};
  AutostartTools tools{registryTools, wine->tools, world->links()};
  ScriptedHost host;
  Win32ProgramRunner runner;
  std::string f = FreshFixture('T');
  std::string startup = f + "Startup";
  // Read during member initialisation, before the constructor body rewrites the value, so the
  // destructor can restore it.
  RegistryData oldStartup = ReadValue(registry, RootKey::CurrentUser, kShellFoldersKey, kStartupValue);

  Bed() {
    // Cleans first, so leftovers from an aborted run do not show among the scan's rows.
    Clean();
    MakeFolder(startup);
    WriteTextValue(registry, RootKey::CurrentUser, kShellFoldersKey, kStartupValue, startup, true, true);
  }
  ~Bed() {
    Clean();
    // The old Startup folder is put back only when it was read as text.
    if (auto* old = std::get_if<std::string>(&oldStartup))
      WriteTextValue(registry, RootKey::CurrentUser, kShellFoldersKey, kStartupValue, *old, true, true);
  }

  void Clean() {
    for (const AutostartSource& source : kAutostartSources)
      for (const char* suffix : {"", " 2"}) DeleteValue(registry, source.root, source.liveKey, kName + std::string(suffix));
  }

  void Live(const AutostartSource& source, const std::string& name) {
    // Writes kCommand under the source's live key, creating the key when needed.
    ASSERT_TRUE(registry.OpenKey(source.root, source.liveKey, true)->WriteString(name, kCommand)) << name;
  }

  // Our rows: "name|kind|value|image".
  std::vector<std::string> Ours() const {
    std::vector<std::string> rows;
    // The results are parallel vectors, one entry per row.
    const AutostartResults& as = host.results.as;
    for (size_t i = 0; i < as.names.size(); ++i)
      if (as.names[i].starts_with(kName))
        rows.push_back(as.names[i] + "|" + as.types[i] + "|" + as.values[i] + "|" + as.icons[i]);
    return rows;
  }

  // Index of the first row with this name and kind. A miss records a test failure and falls back
  // to row 0.
  size_t RowOf(const std::string& name, const std::string& kind) const {
    const AutostartResults& as = host.results.as;
    for (size_t i = 0; i < as.names.size(); ++i)
      if (as.names[i] == name && as.types[i] == kind) return i;
    ADD_FAILURE() << name << " " << kind;
    return 0;
  }

  void Select(const std::string& name, const std::string& kind) {
    // Shows the section before choosing the row.
    host.Show(SectionCode::AS);
    host.selected = RowOf(name, kind);
  }

  void CheckOnly(const std::string& name, const std::string& kind) {
    AutostartResults& as = host.results.as;
    // Checks are "1"/"0" strings; only the matching row is ticked, then the section is shown again
    // so the host sees them.
    for (size_t i = 0; i < as.names.size(); ++i) as.checks[i] = i == RowOf(name, kind) ? "1" : "0";
    host.Show(SectionCode::AS);
  }
};

// These three refer to kAutostartSources by position; the scan lists machine Run, machine
// RunServices, then user Run in this order.
const AutostartSource& kMachine = kAutostartSources[0];
const AutostartSource& kServices = kAutostartSources[1];
const AutostartSource& kUserRun = kAutostartSources[2];

TEST(AutostartWine, ScanOrderDeactivateAndActivate) {
  Bed bed;
  bed.Live(kUserRun, kName);
  bed.Live(kServices, kName);
  bed.Live(kMachine, kName);
  bed.Live(kMachine, kName + std::string(" 2"));
  // A shortcut in a subfolder of Startup is still found.
  MakeFolder(bed.startup + "\\Sub");
  ASSERT_TRUE(WriteShortcutTarget(bed.world->links(), bed.startup + "\\Sub\\" + kName + ".lnk", bed.f + "none.txt"));
  bed.host.settings.LoggScans = true;
  AutostartScan(bed.host, bed.tools);

  // Live rows carry icon 14 and deactivated ones 16. A shortcut row's value is the shortcut's
  // target, and it comes after the registry rows.
  const std::string live = "|" + std::string(kCommand) + "|14", machine = "|Run(machine)";
  EXPECT_EQ(bed.Ours(), (std::vector<std::string>{kName + machine + live, kName + std::string(" 2") + machine + live,
                                                  kName + std::string("|RunServices(machine)") + live,
                                                  kName + std::string("|Run(user)") + live,
                                                  kName + std::string("|Start menu|") + bed.f + "none.txt|14"}));
  // The last log line counts every row found, not only this test's.
  EXPECT_EQ(bed.host.log.back(), std::to_string(bed.host.results.as.names.size()) + " item(s) were found. ");

  bed.Select(kName, "Run(machine)");
  // Deactivating moves the value from the live key to the source's holding key under
  // HKEY_CURRENT_USER and turns the row's icon to 16.
  AutostartDeactivate(bed.host, bed.registry);
  EXPECT_FALSE(ValueExists(bed.registry, kMachine.root, kMachine.liveKey, kName));
  EXPECT_EQ(ReadValue(bed.registry, RootKey::CurrentUser, kMachine.holdingKey, kName), RegistryData(kCommand));
  EXPECT_EQ(bed.host.results.as.icons[*bed.host.selected], "16");

  AutostartScan(bed.host, bed.tools);
  std::vector<std::string> rows = bed.Ours();
  EXPECT_EQ(rows.back(), kName + machine + "|" + kCommand + "|16") << "the holding keys come last";

  bed.Select(kName, "Run(machine)");
  EXPECT_EQ(bed.host.rows[*bed.host.selected].icon, 16);
  // Activating moves the value back and leaves the holding key empty.
  AutostartActivate(bed.host, bed.registry);
  EXPECT_EQ(ReadValue(bed.registry, kMachine.root, kMachine.liveKey, kName), RegistryData(kCommand));
  EXPECT_TRUE(ListValueNames(bed.registry, RootKey::CurrentUser, kMachine.holdingKey).empty());

  // Start-menu rows stay where they are.
  bed.Select(kName, "Start menu");
  AutostartDeactivate(bed.host, bed.registry);
  EXPECT_EQ(bed.host.messages, std::vector<std::string>{"Message: This item cannot be deactivated."});
  EXPECT_EQ(bed.host.results.as.icons[*bed.host.selected], "14");
}

// Entries of one name under both roots, one of them expandable: each gets a
// backup of its own, and the editor brings each back as it was.
TEST(AutostartWine, DeleteWithBackupsThatTheEditorImports) {
  Bed bed;
  const std::string expandable = std::string("%SystemRoot%\\") + kCommand;
  bed.Live(kMachine, kName);
  // Writes the user value as expandable text, which the registry interface's string writes cannot
  // do.
  bed.world->WriteStored(kUserRun.liveKey, kName, {.type = kRegExpandableText, .text = expandable});
  AutostartScan(bed.host, bed.tools);
  AutostartResults& as = bed.host.results.as;
  // Ticks every row named exactly kName: here the machine and user Run entries.
  for (size_t i = 0; i < as.names.size(); ++i) as.checks[i] = as.names[i] == kName ? "1" : "0";
  bed.host.Show(SectionCode::AS);
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  bed.host.settings.LoggDeleted = true;
  AutostartDelete(bed.host, bed.tools);

  EXPECT_EQ(bed.host.messages,
            std::vector<std::string>{"Delete?: Are you sure you want to delete the selected item(s)?"});
  EXPECT_FALSE(ValueExists(bed.registry, kMachine.root, kMachine.liveKey, kName));
  EXPECT_FALSE(ValueExists(bed.registry, kUserRun.root, kUserRun.liveKey, kName));
  EXPECT_TRUE(bed.Ours().empty());
  EXPECT_EQ(bed.host.log, std::vector<std::string>{"Started deleting autostart entries."});
  for (const char* root : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) {
    // The backup name joins the root and the key path with dashes and puts the value name in
    // parentheses.
    const std::string backup =
        bed.world->folder() + root + "-Software-Microsoft-Windows-Currentversion-Run(" + kName + ").reg";
    ASSERT_TRUE(bed.world->ReadFile(backup)) << backup;
    // Imports each backup silently with regedit. The checks after the loop show both values back,
    // and the user one is still expandable.
    ASSERT_TRUE(bed.runner.RunAndWait(WindowsDir() + "\\regedit.exe", "/s \"" + backup + "\""));
  }
  EXPECT_EQ(ReadValue(bed.registry, kMachine.root, kMachine.liveKey, kName), RegistryData(kCommand));
  auto user = bed.registry.OpenKeyForReading(kUserRun.root, kUserRun.liveKey);
  EXPECT_EQ(user->ReadStored(kName), (StoredValue{.type = kRegExpandableText, .text = expandable}));
}

// A value changed since the scan is no longer what the user chose: it stays,
// without a backup, and so does its row, with a word why.
TEST(AutostartWine, DeleteLeavesAValueChangedSinceTheScan) {
  Bed bed;
  bed.Live(kUserRun, kName);
  AutostartScan(bed.host, bed.tools);
  bed.CheckOnly(kName, "Run(user)");
  // Changes the value after the scan, so it no longer matches the command the user ticked.
  bed.registry.OpenKey(kUserRun.root, kUserRun.liveKey, false)->WriteString(kName, "Neatrix test: changed");
  bed.host.settings.Backup = true;
  bed.host.settings.BackupDir = bed.world->folder();
  AutostartDelete(bed.host, bed.tools);
  EXPECT_EQ(ReadValue(bed.registry, kUserRun.root, kUserRun.liveKey, kName),
            RegistryData(std::string("Neatrix test: changed")));
  EXPECT_FALSE(bed.world->ReadFile(bed.world->folder() + "HKEY_CURRENT_USER-Software-Microsoft-Windows-Currentversion-Run(" +
                                   kName + ").reg"))
      << "no backup";
  EXPECT_EQ(bed.Ours(), std::vector<std::string>{kName + std::string("|Run(user)|") + kCommand + "|14"});
  EXPECT_EQ(bed.host.messages.back(), "Message: These were left where they were:\r\n" + std::string(kName) +
                                          " (Run(user)): " + Text(Str::RegistryNotChanged));
}

TEST(AutostartWine, StartMenuDeleteToTheBinOrForGood) {
  for (bool backup : {true, false}) {
    Bed bed;
    // A tick count in the name keeps this shortcut apart from any file the bin still holds from
    // earlier runs.
    std::string name = std::string(kName) + (backup ? " bin " : " ") + std::to_string(GetTickCount());
    ASSERT_TRUE(WriteShortcutTarget(bed.world->links(), bed.startup + "\\" + name + ".lnk", bed.f + "none.txt"));
    AutostartScan(bed.host, bed.tools);
    bed.CheckOnly(name, "Start menu");
    bed.host.settings.Backup = backup;
    AutostartDelete(bed.host, bed.tools);
    EXPECT_FALSE(Exists(bed.startup + "\\" + name + ".lnk"));
    // With Backup on the shortcut lands in Wine's trash; with it off it is removed outright.
    EXPECT_EQ(Exists("N:\\wine\\home\\.local\\share\\Trash\\files\\" + name + ".lnk"), backup);
    EXPECT_TRUE(bed.Ours().empty());
  }
}

// Every place Windows starts something from is listed with its place: the
// 32-bit view's Run key (written through that view, as a 32-bit installer
// does), the RunOnce keys, the all-users Startup folder. A value deactivated
// from one of them goes back where it came from.
TEST(AutostartWine, TheNewPlacesAndBackWhereTheyCameFrom) {
  Bed bed;
  const std::string common = bed.f + "Common Startup";
  MakeFolder(common);
  const RegistryData oldCommon = ReadValue(bed.registry, RootKey::LocalMachine, kShellFoldersKey, "Common Startup");
  WriteTextValue(bed.registry, RootKey::LocalMachine, kShellFoldersKey, "Common Startup", common, true, true);
  // Puts the old Common Startup value back, or deletes it when there was none, even when an
  // assertion returns early.
  struct Restore {
    Registry& registry;
    RegistryData old;
    ~Restore() {
      if (auto* folder = std::get_if<std::string>(&old))
        WriteTextValue(registry, RootKey::LocalMachine, kShellFoldersKey, "Common Startup", *folder, true, true);
      else
        DeleteValue(registry, RootKey::LocalMachine, kShellFoldersKey, "Common Startup");
    }
  } restore{bed.registry, oldCommon};
  // reg.exe with /reg:32 writes through the 32-bit registry view, as a 32-bit installer would.
  ASSERT_TRUE(bed.runner.RunAndWait(SystemDir() + "\\reg.exe",
                                    "add HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run /v \"" +
                                        std::string(kName) + "\" /d \"" + kCommand + "\" /f /reg:32"));
  for (const AutostartSource& source : kAutostartSources)
    if (source.liveKey.ends_with("RunOnce")) bed.Live(source, kName);
  ASSERT_TRUE(WriteShortcutTarget(bed.world->links(), common + "\\" + kName + ".lnk", bed.f + "none.txt"));
  AutostartScan(bed.host, bed.tools);

  const std::string live = "|" + std::string(kCommand) + "|14";
  EXPECT_EQ(bed.Ours(), (std::vector<std::string>{kName + std::string("|Run(machine, 32-bit)") + live,
                                                  kName + std::string("|RunOnce(machine)") + live,
                                                  kName + std::string("|RunOnce(machine, 32-bit)") + live,
                                                  kName + std::string("|RunOnce(user)") + live,
                                                  kName + std::string("|Start menu (all users)|") + bed.f +
                                                      "none.txt|14"}));

  for (const char* kind : {"Run(machine, 32-bit)", "RunOnce(user)"}) {
    SCOPED_TRACE(kind);
    // The kind must be one SourceOfKind knows, since the result is dereferenced directly.
    const AutostartSource source = *SourceOfKind(kind);
    bed.Select(kName, kind);
    AutostartDeactivate(bed.host, bed.registry);
    EXPECT_FALSE(ValueExists(bed.registry, source.root, source.liveKey, kName));
    EXPECT_EQ(ReadValue(bed.registry, RootKey::CurrentUser, source.holdingKey, kName), RegistryData(kCommand));
    AutostartScan(bed.host, bed.tools);
    bed.Select(kName, kind);
    EXPECT_EQ(bed.host.rows[*bed.host.selected].icon, 16);
    AutostartActivate(bed.host, bed.registry);
    EXPECT_EQ(ReadValue(bed.registry, source.root, source.liveKey, kName), RegistryData(kCommand));
    EXPECT_TRUE(ListValueNames(bed.registry, RootKey::CurrentUser, source.holdingKey).empty());
  }

  // All-users shortcuts cannot be deactivated, but deleting removes the file.
  bed.Select(kName, "Start menu (all users)");
  AutostartDeactivate(bed.host, bed.registry);
  EXPECT_EQ(bed.host.messages.back(), "Message: This item cannot be deactivated.");
  bed.CheckOnly(kName, "Start menu (all users)");
  AutostartDelete(bed.host, bed.tools);
  EXPECT_FALSE(Exists(common + "\\" + kName + ".lnk"));
}

TEST(AutostartWine, ChangeWritesTheRunValueAndRefusesTheOthers) {
  Bed bed;
  bed.Live(kUserRun, kName);
  bed.Live(kMachine, kName);
  ASSERT_TRUE(WriteShortcutTarget(bed.world->links(), bed.startup + "\\" + kName + ".lnk", bed.f + "none.txt"));
  AutostartScan(bed.host, bed.tools);
  bed.Select(kName, "Run(machine)");
  // Deactivates the machine entry first, so the change below meets a deactivated row.
  AutostartDeactivate(bed.host, bed.registry);

  for (const char* kind : {"Start menu", "Run(machine)"}) {
    bed.Select(kName, kind);
    // Both are refused with a message before any input dialog opens.
    AutostartChange(bed.host, bed.tools);
  }
  EXPECT_EQ(bed.host.messages,
            (std::vector<std::string>{"Message: This value cannot be changed.",
                                      "Message: This value has been deactivated and can therefore not be changed."}));
  EXPECT_TRUE(bed.host.inputs.empty()) << "refused before the dialog";

  bed.Select(kName, "Run(user)");
  // The first answer, nullopt, acts as Cancel and leaves the value unchanged. The second is
  // written to the key and shown in the row.
  bed.host.inputAnswers = {std::nullopt, "Neatrix test: edited"};
  AutostartChange(bed.host, bed.tools);
  EXPECT_EQ(ReadValue(bed.registry, kUserRun.root, kUserRun.liveKey, kName), RegistryData(kCommand)) << "cancelled";
  AutostartChange(bed.host, bed.tools);
  EXPECT_EQ(ReadValue(bed.registry, kUserRun.root, kUserRun.liveKey, kName),
            RegistryData(std::string("Neatrix test: edited")));
  EXPECT_EQ(bed.host.results.as.values[*bed.host.selected], "Neatrix test: edited");
  // Removes the deactivated machine value from its holding key, which Clean does not cover.
  DeleteValue(bed.registry, RootKey::CurrentUser, kMachine.holdingKey, kName);
}

}  // namespace
}  // namespace nx::test
