// NeatrixInstaller.exe and NeatrixUninstall.exe end to end, and the wizard
// in-process with the installer's own texts and carried files. Whatever they
// write outside the scratch folder (the Windows folder, the desktop, the
// Start menu, the uninstall key, the Run values, the uninstaller's exports in
// Documents and its log) is removed again afterwards. The autostart entries
// they bring back name commands that do not exist.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/DefaultSettings.h"
#include "services/SettingsStore.h"
#include "setup/SetupPlatform.h"
#include "setup/logic/ContentHash.h"
#include "setup/logic/InstallLog.h"
#include "setup/uMain.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"
#include "win32/Win32ShellLinks.h"
#include "wingui/Application.h"

namespace nx::test {
namespace {

// Runs the built installer and uninstaller as separate processes against a scratch folder and
// checks what they leave behind. The destructor undoes every system-wide effect whether a test
// passed or stopped at a failed ASSERT.
class SetupProgramTest : public testing::Test {
protected:
  ~SetupProgramTest() override {
    Win32Registry registry;
    registry.DeleteKeyTree(RootKey::LocalMachine, kUninstallKey);
    if (auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false)) run->DeleteValue(kAutoScanValue);
    // Shortcut files go before their menu folders because RemoveDirectoryW removes only empty
    // folders; in the other order the folders would stay.
    for (const std::string& link : ShortcutFiles()) DeleteFileW(Long(link).c_str());
    for (const MenuShortcuts& menu : {kScriptMenu, kLinkMenu})
      RemoveDirectoryW(Long(ProgramsDir() + "\\" + menu.folder).c_str());
    DeleteFileW(Long(Uninstaller()).c_str());
    // The service is removed with the built copy in ProgramsFolder(), since a test may already
    // have deleted or uninstalled the installed copy.
    if (ServiceInstalled()) Run(ProgramsFolder() + "NeatrixACLServ.exe", "/UNINSTALL");
    registry.DeleteKeyTree(RootKey::LocalMachine, "\\SOFTWARE\\Orvanta");
    for (RootKey root : {RootKey::LocalMachine, RootKey::CurrentUser})
      if (auto run = registry.OpenKey(root, kRunKey, false)) run->DeleteValue(kTestEntry);
    // Both names an export in Documents may take are deleted, so a later run does not find a file
    // already there.
    for (const char* name : {"Neatrix autostart entries.reg", "Neatrix autostart entries (2).reg"})
      DeleteFileW(Long(DocumentsDir() + "\\" + name).c_str());
    DeleteFileW(Long(UninstallLog()).c_str());
  }

  // Value name used both in the Run keys and in the Settings holding keys; the destructor deletes
  // it from the machine and user Run keys.
  static constexpr const char* kTestEntry = "Neatrix test entry";
  // A /SILENT uninstall shows no message, so its final text is read from this file in the
  // temporary folder instead.
  static std::string UninstallLog() { return TempDir() + "NeatrixUninstall.log"; }

  // Lists the desktop link and the program and uninstaller links of both menu layouts. Cleanup and
  // the uninstall check then cover whichever layout the installer used.
  static std::vector<std::string> ShortcutFiles() {
    std::vector<std::string> links{DesktopDir() + "\\Neatrix!.lnk"};
    for (const MenuShortcuts& menu : {kScriptMenu, kLinkMenu}) {
      links.push_back(ProgramsDir() + "\\" + menu.folder + "\\" + menu.program);
      links.push_back(ProgramsDir() + "\\" + menu.folder + "\\" + menu.uninstaller);
    }
    return links;
  }
  static std::string Uninstaller() { return WindowsDir() + "\\NeatrixUninstall.exe"; }

  // Starts the program and returns its exit code; the tests compare the optional directly with
  // values such as 0u.
  static std::optional<unsigned long> Run(const std::string& program, const std::string& arguments) {
    PROCESS_INFORMATION process = StartProgram(program, arguments);
    return ExitCodeOf(process);
  }
  // Every installation in these tests is silent; callers add only /DIR, /LANG and /NOSHORTCUT.
  std::optional<unsigned long> Install(const std::string& arguments) {
    return Run(ProgramsFolder() + "NeatrixInstaller.exe", "/SILENT " + arguments);
  }
  // A missing file reads as a text naming its own path. A missing installed file therefore never
  // equals a missing built file, and the failure shows which path was absent.
  std::string Read(const std::string& path) { return world->ReadFile(path).value_or("(missing " + path + ")"); }
  // Pairs each installed path with its path under the build folder. The uninstaller is installed
  // into the Windows folder, not the program folder, and each standard plugin goes under Plugins\.
  std::vector<std::pair<std::string, std::string>> InstalledAndBuilt() {
    std::vector<std::pair<std::string, std::string>> pairs{{program + "Neatrix.exe", "Neatrix.exe"},
                                                           {program + "NeatrixACLServ.exe", "NeatrixACLServ.exe"},
                                                           {program + "Neatrix.enu", "Neatrix.enu"},
                                                           {program + "Neatrix.sve", "Neatrix.sve"},
                                                           {Uninstaller(), "NeatrixUninstall.exe"}};
    for (const EmbeddedFile& plugin : StandardPlugins())
      pairs.push_back({program + "Plugins\\" + plugin.name, std::string("Plugins\\") + plugin.name});
    return pairs;
  }
  // A Swedish installation's plugins are the built ones with their name and
  // description translated.
  void ExpectInstalledFiles(SetupLanguage language = SetupLanguage::English) {
    for (const auto& [installed, built] : InstalledAndBuilt()) {
      const std::string mine = Read(installed), theirs = Read(ProgramsFolder() + built);
      if (language == SetupLanguage::Swedish && built.starts_with("Plugins\\")) {
        EXPECT_NE(mine, theirs) << installed;
        EXPECT_EQ(WithoutDescription(mine), WithoutDescription(theirs)) << installed;
      } else {
        EXPECT_TRUE(mine == theirs) << installed;
      }
    }
  }
  // Erases the third and fourth lines, keeping their line breaks. For "A\r\nB\r\nC\r\nD\r\nE",
  // name is 6 and rules is 10, which gives "A\r\nB\r\n\r\nE". If the breaks are not found, it
  // returns a fixed placeholder.
  static std::string WithoutDescription(std::string plugin) {
    const size_t name = plugin.find("\r\n", plugin.find("\r\n") + 2) + 2;
    const size_t rules = plugin.find("\r\n", plugin.find("\r\n", name) + 2);
    return name < rules && rules != std::string::npos ? plugin.erase(name, rules - name) : "(no description)";
  }

  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Win32Registry registry;
  // Three folder levels below the scratch folder, with a trailing backslash, so the installer has
  // to create the whole chain.
  std::string program = world->folder() + "One\\Two\\Three\\";
};

TEST_F(SetupProgramTest, ASilentInstallationWritesEveryFileShortcutAndSetting) {
  ASSERT_EQ(Install("/DIR=\"" + program.substr(0, program.size() - 1) + "\" /LANG=SVE"), 0u);
  ExpectInstalledFiles(SetupLanguage::Swedish);

  std::string log = Read(program + "NeatrixInstallLog.txt");
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(log.substr(start, end - start));
  ASSERT_EQ(lines.size(), 16u + 12u) << log;
  EXPECT_TRUE(log.ends_with("\r\n"));
  EXPECT_TRUE(lines[1].starts_with("Created ")) << lines[1];
  EXPECT_EQ(lines[8], "Exe=" + program + "Neatrix.exe");
  EXPECT_EQ(lines[11], "Uninstall=" + Uninstaller());
  EXPECT_EQ(lines[13], "Desktop=" + DesktopDir() + "\\Neatrix!.lnk");
  EXPECT_EQ(lines[15], std::string("Registry=") + kLogUninstallKey);
  // Each plugin entry is "Plugin=path|hash" of the installed content. An update uses this hash to
  // tell untouched plugins from edited ones.
  EXPECT_EQ(lines[16], "Plugin=" + program + "Plugins\\WindowsFindComputerHistory.npf|" +
                           ContentHash(Read(program + "Plugins\\WindowsFindComputerHistory.npf")));

  Win32ShellLinks links;
  auto desktop = links.Load(DesktopDir() + "\\Neatrix!.lnk");
  ASSERT_TRUE(desktop);
  EXPECT_EQ(desktop->target, program + "Neatrix.exe");
  std::string menu = ProgramsDir() + "\\" + kScriptMenu.folder + "\\";
  // With the scripting menu layout, both the program and uninstaller links must sit in
  // kScriptMenu.folder.
  ASSERT_TRUE(links.Load(menu + kScriptMenu.program)) << "the scripting shell's route was not taken";
  EXPECT_EQ(links.Load(menu + kScriptMenu.program)->target, program + "Neatrix.exe");
  EXPECT_EQ(links.Load(menu + kScriptMenu.uninstaller)->target, Uninstaller());

  auto uninstall = registry.OpenKeyForReading(RootKey::LocalMachine, kUninstallKey);
  ASSERT_TRUE(uninstall);
  EXPECT_EQ(uninstall->ReadString("PathToNeatrix"), program);
  EXPECT_EQ(uninstall->ReadString("UninstallString"), Uninstaller());
  EXPECT_EQ(uninstall->ReadString("DisplayName"), "Neatrix!");
  auto settings = registry.OpenKeyForReading(RootKey::CurrentUser, kSettingsKey);
  ASSERT_TRUE(settings);
  for (const DefaultSetting& value : SetupDefaultSettings()) {
    SCOPED_TRACE(value.name);
    const std::map<DefaultKind, ValueType> types{{DefaultKind::Text, ValueType::Text},
                                                 {DefaultKind::Language, ValueType::Text},
                                                 {DefaultKind::Flag, ValueType::Integer},
                                                 {DefaultKind::Number, ValueType::Integer},
                                                 {DefaultKind::Moment, ValueType::Binary}};
    EXPECT_EQ(settings->TypeOf(value.name), types.at(value.kind));
  }
  EXPECT_EQ(settings->ReadString("Language"), "Swedish");
  EXPECT_EQ(settings->ReadBinary("LastUpdateCheck")->size(), 8u);

  // Starting the installed program shows the language setting takes effect: its window must carry
  // the Swedish "Avsluta" button, and closing it must exit with 0.
  PROCESS_INFORMATION started = StartProgram(program + "Neatrix.exe", "");
  HWND window = WaitForMainWindow(started.hProcess);
  ASSERT_TRUE(window);
  EXPECT_NE(ButtonTexts(window).find("Avsluta|"), std::string::npos) << ButtonTexts(window);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCodeOf(started), 0u);
}

TEST_F(SetupProgramTest, AnUpdateGoesIntoTheStoredFolderAndKeepsEverySetting) {
  // The first installation is English with no desktop link; the next lines act as the user
  // afterwards.
  ASSERT_EQ(Install("/DIR=" + program + " /NOSHORTCUT"), 0u);
  auto settings = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  settings->WriteInteger("MinDups", 9);
  settings->WriteString("Language", "Swedish");
  world->WriteFile(program + "Neatrix.exe", "an older program");
  // The user's own rules in one standard plugin; an older installation's
  // plugin, unchanged since, in another.
  const std::string paint = program + "Plugins\\WindowsPaint.npf", wordpad = program + "Plugins\\WindowsWordpad.npf";
  // The edited plugin's content no longer matches the hash in the log, so the update has to keep
  // it and log it as Kept.
  world->WriteFile(paint, "my paint rules");
  world->WriteFile(wordpad, "an older plugin");
  std::string log = Read(program + "NeatrixInstallLog.txt");
  const std::string wrote = "Plugin=" + wordpad + "|";
  size_t hash = log.find(wrote);
  ASSERT_NE(hash, std::string::npos) << log;
  // The wordpad entry's hash (taken as 16 characters after "|") is replaced with the hash of the
  // planted content. The update then sees that plugin as unchanged since its installation and
  // replaces it.
  world->WriteFile(program + "NeatrixInstallLog.txt",
                   log.replace(hash + wrote.size(), 16, ContentHash("an older plugin")));
  // A different /DIR and /LANG are given, yet the stored folder and stored language win: Elsewhere
  // is never created and Language stays Swedish.
  ASSERT_EQ(Install("/DIR=" + world->folder() + "Elsewhere\\ /LANG=ENG /NOSHORTCUT"), 0u);
  for (const auto& [installed, built] : InstalledAndBuilt())
    if (installed != paint) {
      EXPECT_TRUE(Read(installed) == Read(ProgramsFolder() + built)) << installed;
    }
  EXPECT_EQ(Read(paint), "my paint rules");
  EXPECT_NE(Read(program + "NeatrixInstallLog.txt").find("\r\nKept=" + paint + "\r\n"), std::string::npos);
  EXPECT_FALSE(Exists(world->folder() + "Elsewhere"));
  EXPECT_EQ(settings->ReadInteger("MinDups"), 9);
  EXPECT_EQ(settings->ReadString("Language"), "Swedish");
  // With /NOSHORTCUT the log still has a Desktop entry, but an empty one.
  EXPECT_NE(Read(program + "NeatrixInstallLog.txt").find("\r\nDesktop=\r\n"), std::string::npos);
}

TEST_F(SetupProgramTest, TheUninstallerRemovesWhatTheLogNamesAndLeavesTheUsersFiles) {
  ASSERT_EQ(Install("/DIR=" + program), 0u);
  world->WriteFile(program + "notes.txt", "mine");
  world->WriteFile(program + "Plugins\\MyOwn.npf", "mine too");
  const std::string paint = program + "Plugins\\WindowsPaint.npf";
  world->WriteFile(paint, "my paint rules");
  // User data the uninstaller must keep and name in its message: an event log, a registry backup
  // and a snapshot.
  const std::vector<std::string> kept{program + "Loggs\\Logg2026-01-02.txt", program + "Backup\\Reg_Backup_1.reg",
                                      program + "before.ndsf"};
  CreateDirectoryW(Long(program + "Loggs").c_str(), nullptr);
  CreateDirectoryW(Long(program + "Backup").c_str(), nullptr);
  for (const std::string& file : kept) world->WriteFile(file, "the user's");
  registry.OpenKey(RootKey::CurrentUser, kRunKey, true)->WriteString(kAutoScanValue, "");
  ASSERT_EQ(Run(program + "NeatrixACLServ.exe", "/INSTALL"), 0u);
  ASSERT_TRUE(ServiceInstalled());
  PROCESS_INFORMATION uninstall = StartProgram(Uninstaller(), "/SILENT");
  const DWORD uninstallerId = uninstall.dwProcessId;
  ASSERT_EQ(ExitCodeOf(uninstall), 0u);

  // The uninstaller's own file is checked separately below, and the edited plugin must survive.
  for (const auto& [installed, built] : InstalledAndBuilt())
    if (installed != Uninstaller() && installed != paint) {
      EXPECT_FALSE(Exists(installed)) << installed;
    }
  EXPECT_FALSE(Exists(program + "NeatrixInstallLog.txt"));
  for (const std::string& link : ShortcutFiles()) EXPECT_FALSE(Exists(link)) << link;
  EXPECT_FALSE(Exists(ProgramsDir() + "\\" + kScriptMenu.folder));
  EXPECT_EQ(Read(program + "notes.txt"), "mine");
  EXPECT_EQ(Read(program + "Plugins\\MyOwn.npf"), "mine too");
  EXPECT_EQ(Read(paint), "my paint rules");
  for (const std::string& file : kept) EXPECT_EQ(Read(file), "the user's") << file;
  // Its last message, in its log as /SILENT shows none, names each and where.
  const std::string told = Read(UninstallLog());
  EXPECT_TRUE(told.starts_with("Neatrix! was removed from the computer.")) << told;
  for (const std::string& named :
       {"the plugin you changed, " + paint, "the registry backups in " + program + "Backup\\",
        "the event log in " + program + "Loggs\\", "the snapshot " + program + "before.ndsf"})
    EXPECT_NE(told.find(named), std::string::npos) << named << " is not in:\n" << told;
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::LocalMachine, kUninstallKey));
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, kNeatrixKey));
  EXPECT_FALSE(registry.OpenKey(RootKey::CurrentUser, kRunKey, false)->ValueExists(kAutoScanValue));
  EXPECT_FALSE(ServiceInstalled());
  // The uninstaller's own file can still exist when its exit code arrives, so this polls up to 100
  // times 100 ms.
  bool gone = false;
  for (int waited = 0; waited < 100 && !gone; ++waited) {
    gone = !Exists(Uninstaller());
    Sleep(100);
  }
  EXPECT_TRUE(gone) << "the uninstaller's own file is still there";
  std::string copy = TempDir() + "NeatrixUninstall-" + std::to_string(uninstallerId) + ".exe";
  for (int waited = 0; waited < 50 && Exists(copy); ++waited) Sleep(100);
  EXPECT_FALSE(Exists(copy)) << "its copy in the temporary folder is still there";
}

TEST_F(SetupProgramTest, DeactivatedAutostartEntriesComeBackFromTheFileTheUninstallerNames) {
  ASSERT_EQ(Install("/DIR=" + program + " /NOSHORTCUT"), 0u);
  // As the Autostart section keeps them: in the holding key of the Run key
  // each came from, with its type.
  const std::string command = "\"C:\\No such folder\\nx-none.exe\" /quiet";
  // The A1 holding key's entry must come back under the machine Run key and A3's under the user
  // Run key, each with its original value type.
  registry.OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\A1", true)->WriteString(kTestEntry, command);
  registry.OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\A3", true)
      ->WriteExpandableString(kTestEntry, "%WINDIR%\\nx-none.exe");
  ASSERT_EQ(Run(Uninstaller(), "/SILENT"), 0u);
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, kNeatrixKey));

  const std::string file = DocumentsDir() + "\\Neatrix autostart entries.reg";
  EXPECT_NE(Read(UninstallLog()).find(file), std::string::npos) << Read(UninstallLog());
  // regedit /s imports the exported file without asking, which proves the file restores both
  // entries exactly.
  ASSERT_EQ(Run(WindowsDir() + "\\regedit.exe", "/s \"" + file + "\""), 0u);
  auto machine = registry.OpenKeyForReading(RootKey::LocalMachine, kRunKey);
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->TypeOf(kTestEntry), ValueType::Text);
  EXPECT_EQ(machine->ReadString(kTestEntry), command);
  auto user = registry.OpenKeyForReading(RootKey::CurrentUser, kRunKey);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->TypeOf(kTestEntry), ValueType::ExpandableText);
  EXPECT_EQ(user->ReadString(kTestEntry), "%WINDIR%\\nx-none.exe");
}

// A command line the file could not give back exactly (a line break) leaves
// the entries where they are, and the uninstaller says so.
TEST_F(SetupProgramTest, DeactivatedEntriesThatCannotBeExportedStayInTheirHoldingKeys) {
  ASSERT_EQ(Install("/DIR=" + program + " /NOSHORTCUT"), 0u);
  registry.OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\A3", true)
      ->WriteString(kTestEntry, "nx-none.exe\r\n/second line");
  // Exit code 5 when entries cannot be exported. Settings and the uninstall key are still removed,
  // but the holding key and its value stay, and no .reg file is written.
  EXPECT_EQ(Run(Uninstaller(), "/SILENT"), 5u);
  auto holding = registry.OpenKeyForReading(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\A3");
  ASSERT_TRUE(holding);
  EXPECT_EQ(holding->ReadString(kTestEntry), "nx-none.exe\r\n/second line");
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, kSettingsKey)->ValueExists("Language"));
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::LocalMachine, kUninstallKey));
  EXPECT_FALSE(Exists(DocumentsDir() + "\\Neatrix autostart entries.reg"));
  EXPECT_NE(Read(UninstallLog())
                .find("could not be saved to a file, so they stay in the registry under "
                      "HKEY_CURRENT_USER\\Software\\Neatrix\\Settings."),
            std::string::npos)
      << Read(UninstallLog());
}

TEST_F(SetupProgramTest, TheUninstallerRemovesNothingForATamperedOrMissingLog) {
  ASSERT_EQ(Install("/DIR=" + program + " /NOSHORTCUT"), 0u);
  const std::string log = program + "NeatrixInstallLog.txt";
  const std::string original = Read(log);
  // An added Lang entry points outside the program folder. The uninstaller refuses with 4, and
  // unreadable or missing logs give 3.
  world->WriteFile(log, original + "Lang=" + world->folder() + "Neatrix.enu\r\n");
  EXPECT_EQ(Run(Uninstaller(), "/SILENT"), 4u);
  world->WriteFile(log, "Something else entirely\r\n");
  EXPECT_EQ(Run(Uninstaller(), "/SILENT"), 3u);
  DeleteFileW(Long(log).c_str());
  EXPECT_EQ(Run(Uninstaller(), "/SILENT"), 3u);
  // None of the three refusals may have removed a file or the uninstall key.
  ExpectInstalledFiles();
  EXPECT_TRUE(registry.OpenKeyForReading(RootKey::LocalMachine, kUninstallKey));
}

TEST_F(SetupProgramTest, TheUninstallerAsksInTheInstallationsLanguage) {
  ASSERT_EQ(Install("/DIR=" + program + " /NOSHORTCUT /LANG=SVE"), 0u);
  PROCESS_INFORMATION uninstall = StartProgram(Uninstaller(), "");
  // Without /SILENT the uninstaller asks. The dialog is answered from this thread, and exit code 1
  // leaves the installation untouched.
  DismissNextDialog("Avinstallera Neatrix!", 2);
  // The answer comes from this thread's timer, so it keeps pumping.
  for (int waited = 0; waited < 300 && WaitForSingleObject(uninstall.hProcess, 0) == WAIT_TIMEOUT; ++waited) {
    // Waits up to 100 ms for the process to end or for input, then runs pending messages; 300
    // rounds allow about 30 seconds.
    MsgWaitForMultipleObjects(1, &uninstall.hProcess, FALSE, 100, QS_ALLINPUT);
    gui::ProcessMessages();
  }
  EXPECT_EQ(ExitCodeOf(uninstall), 1u);
  EXPECT_EQ(LastDismissedText(), "Är du säker på att du vill ta bort Neatrix! och alla dess delar från datorn?");
  EXPECT_EQ(LastDismissedButtons(), "Ja|Nej|");
  ExpectInstalledFiles(SetupLanguage::Swedish);
}

TEST_F(SetupProgramTest, WhileTheProgramRunsNeitherAnUpdateNorTheUninstallerChangesAnything) {
  ASSERT_EQ(Install("/DIR=" + program + " /NOSHORTCUT"), 0u);
  auto settings = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  settings->WriteInteger("MinDups", 9);
  const std::string log = Read(program + "NeatrixInstallLog.txt");
  PROCESS_INFORMATION running = StartProgram(program + "Neatrix.exe", "");
  ASSERT_TRUE(WaitForMainWindow(running.hProcess));
  // With no /DIR the update targets the stored folder. While Neatrix.exe runs, the installer exits
  // with 1 and the uninstaller with 6.
  EXPECT_EQ(Install("/NOSHORTCUT"), 1u);
  EXPECT_EQ(Run(Uninstaller(), "/SILENT"), 6u);
  TerminateProcess(running.hProcess, 0);
  // Waits for the terminated process before checking files; its exit code does not matter.
  ExitCodeOf(running);
  ExpectInstalledFiles();
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), log);
  EXPECT_EQ(settings->ReadInteger("MinDups"), 9);
  EXPECT_TRUE(registry.OpenKeyForReading(RootKey::LocalMachine, kUninstallKey));
}

// The wizard in this process, with the installer's texts and files.
class SetupWizardWineTest : public SetupProgramTest {
protected:
  // Drives the wizard form in this process. The installer executable is loaded only as a data
  // file, so its texts and carried files come from its resources. installer is declared before
  // platform, so it is loaded before platform is built from it.
  SetupWizardWineTest()
      : installer(LoadLibraryExW(Widen(ProgramsFolder() + "NeatrixInstaller.exe").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE)),
        platform(installer) {
    Require(installer, "the installer's resources");
    form = std::make_unique<setup::TfrmMain>(setup::SetupContext{registry, files, links, platform, installer});
    form->Show();
  }
  ~SetupWizardWineTest() override {
    // The form is destroyed before the module is freed, since its context holds the installer
    // handle.
    form.reset();
    FreeLibrary(installer);
  }

  HMODULE installer;
  Win32FileSystem files;
  Win32ShellLinks links;
  setup::Win32SetupPlatform platform;
  std::unique_ptr<setup::TfrmMain> form;
};

TEST_F(SetupWizardWineTest, AnInstallationThroughEveryPageInSwedish) {
  EXPECT_EQ(form->GetText(), "Install Neatrix!");
  EXPECT_FALSE(form->btnPrior->Enabled());
  // Both radio buttons are set by hand, and the click handler is then called directly.
  form->rbSVE->SetChecked(true);
  form->rbENG->SetChecked(false);
  form->rbSVEClick();
  EXPECT_EQ(form->GetText(), "Installera Neatrix!");
  EXPECT_EQ(form->btnNext->GetText(), "Nästa >>>");
  EXPECT_EQ(form->Label2->GetText(), "Klicka på Nästa för att fortsätta eller Avbryt för att avsluta.");
  form->btnNextClick();
  EXPECT_EQ(form->Page(), WizardPage::License);

  // The license page starts on "not agree", so Next asks whether to abort; the dialog is answered
  // and the page stays on License.
  DismissNextDialog("Information", 2);
  form->btnNextClick();
  EXPECT_EQ(LastDismissedText(), "Du instämmer inte i licensavtalet.\r\nVill du avbryta installationen?");
  EXPECT_EQ(LastDismissedButtons(), "Ja|Nej|");
  EXPECT_EQ(form->Page(), WizardPage::License);
  form->rbAgree->SetChecked(true);
  form->rbNotAgree->SetChecked(false);
  form->btnNextClick();

  // An empty folder is refused with a message, and the wizard stays on the Path page.
  form->edInstallFolder->SetText("");
  DismissNextDialog("Installera Neatrix!", 1);
  form->btnNextClick();
  EXPECT_EQ(LastDismissedText(), "Det måste finnas en giltig installationsmapp!");
  EXPECT_EQ(form->Page(), WizardPage::Path);
  form->edInstallFolder->SetText(program.substr(0, program.size() - 1));
  form->cbCreateShortcut->SetChecked(false);
  form->btnNextClick();
  // Leaving the Path page adds the trailing backslash and creates the folder.
  EXPECT_EQ(form->edInstallFolder->GetText(), program);
  EXPECT_TRUE(Exists(program));
  EXPECT_EQ(form->Page(), WizardPage::Verify);
  // Next on the Verify page runs the installation itself.
  form->btnNextClick();

  EXPECT_EQ(form->Page(), WizardPage::Done);
  EXPECT_TRUE(form->btnFinish->Visible());
  EXPECT_FALSE(form->btnExit->Visible());
  EXPECT_EQ(form->Label13->GetText(), "Neatrix! har installerats.");
  ExpectInstalledFiles(SetupLanguage::Swedish);
  EXPECT_EQ(registry.OpenKeyForReading(RootKey::CurrentUser, kSettingsKey)->ReadString("Language"), "Swedish");
  form->btnFinishClick();
  EXPECT_FALSE(form->Visible());
}

TEST_F(SetupWizardWineTest, AnEnglishInstallationWithShortcutsClosesWithoutAQuestion) {
  // The folder is set on the first page, and shortcuts stay on by default, so a desktop link is
  // expected.
  form->edInstallFolder->SetText(program);
  form->btnNextClick();
  form->rbAgree->SetChecked(true);
  form->rbNotAgree->SetChecked(false);
  for (WizardPage page : {WizardPage::License, WizardPage::Path, WizardPage::Verify}) {
    ASSERT_EQ(form->Page(), page);
    form->btnNextClick();
  }
  ASSERT_EQ(form->Page(), WizardPage::Done);
  EXPECT_EQ(form->Label13->GetText(), "Neatrix! was successfully installed.");
  EXPECT_EQ(form->Label14->GetText(), "Click Finish to exit the installation.");
  EXPECT_EQ(Win32ShellLinks().Load(DesktopDir() + "\\Neatrix!.lnk")->target, program + "Neatrix.exe");
  EXPECT_EQ(registry.OpenKeyForReading(RootKey::CurrentUser, kSettingsKey)->ReadString("Language"), "English");
  // After a completed installation, Close ends the wizard without asking.
  form->Close();
  EXPECT_FALSE(form->Visible());
}

TEST_F(SetupWizardWineTest, ClosingAsksUntilTheInstallationHasRunAndAnUpdateKeepsItsFolder) {
  // Before installation, Exit asks: the first answer keeps the wizard open, and the second closes
  // it with "Installation aborted!".
  DismissNextDialog("Information", 2);
  form->btnExitClick();
  EXPECT_EQ(LastDismissedText(), "Neatrix! is not installed.\r\nAre you sure you want to abort the installation ?");
  EXPECT_EQ(LastDismissedButtons(), "Yes|No|");
  EXPECT_TRUE(form->Visible());
  DismissNextDialog("Information", 1);
  DismissNextDialog("Install Neatrix!", 1);
  form->btnExitClick();
  EXPECT_EQ(LastDismissedText(), "Installation aborted!");
  EXPECT_FALSE(form->Visible());

  // A stored PathToNeatrix in the uninstall key makes a new form an update. The folder is fixed to
  // the stored one and cannot be edited.
  registry.OpenKey(RootKey::LocalMachine, kUninstallKey, true)->WriteString(kPathToNeatrix, program);
  form = std::make_unique<setup::TfrmMain>(setup::SetupContext{registry, files, links, platform, installer});
  EXPECT_EQ(form->GetText(), "Update Neatrix!");
  EXPECT_EQ(form->Label1->GetText(), "You are about to update to v 2.5.1.2");
  EXPECT_EQ(form->edInstallFolder->GetText(), program);
  EXPECT_FALSE(form->edInstallFolder->Enabled());
  EXPECT_FALSE(form->CorelButton1->Enabled());
}

}  // namespace
}  // namespace nx::test
