// Entry of Neatrix.exe: language, forms, message loop.
#include <windows.h>

#include <commctrl.h>

#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "app/logic/StartupRules.h"
#include "app/uPluginEditor.h"
#include "cleaners/SnapshotFile.h"
#include "cleaners/files/DiskSnapshotSection.h"
#include "cleaners/files/DuplicateSection.h"
#include "cleaners/files/InstalledProgramSection.h"
#include "cleaners/files/KeywordSection.h"
#include "cleaners/files/RecycleBinSection.h"
#include "cleaners/files/ShortcutSection.h"
#include "cleaners/files/TempFileSection.h"
#include "cleaners/internet/CacheSection.h"
#include "cleaners/internet/CookieSection.h"
#include "cleaners/internet/FavoriteSection.h"
#include "cleaners/internet/HistorySection.h"
#include "cleaners/registry/AutoCompleteSection.h"
#include "cleaners/registry/AutostartSection.h"
#include "cleaners/registry/RegistrySnapshotSection.h"
#include "cleaners/registry/UnusedEntrySection.h"
#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"
#include "services/LanguageChoice.h"
#include "services/ProgramVersion.h"
#include "services/RegistryEditor.h"
#include "settings/uAdvancedsettings.h"
#include "settings/uSettings.h"
#include "win32/CommandLine.h"
#include "win32/Drives.h"
#include "win32/LanguageModule.h"
#include "win32/ProtectedFolders.h"
#include "win32/ShellOpen.h"
#include "win32/SystemFolders.h"
#include "win32/SystemIdentity.h"
#include "win32/UserLocale.h"
#include "win32/WideText.h"
#include "win32/Win32CaseFolding.h"
#include "win32/Win32Collator.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32PathSpelling.h"
#include "win32/Win32ProgramRunner.h"
#include "win32/Win32RecycleBin.h"
#include "win32/Win32Registry.h"
#include "win32/Win32ServiceLauncher.h"
#include "win32/Win32ShellLinks.h"
#include "win32/Win32UrlCache.h"
#include "win32/Win32UrlHistory.h"
#include "win32/Win32WebDownload.h"
#include "win32/Win32WebStatus.h"
#include "wingui/Application.h"
#include "wingui/FileDialogs.h"

namespace {

// nullopt when the settings key does not open.
std::optional<std::string> StoredLanguage(nx::Registry& registry) {
  // Opens the settings key with the last argument false. It yields nullopt only when the key does
  // not open; a key that opens but has no readable "Language" value yields an empty string
  // instead, so callers can tell the two cases apart.
  auto key = registry.OpenKey(nx::RootKey::CurrentUser, nx::kSettingsKey, false);
  if (!key) return std::nullopt;
  return key->ReadString("Language").value_or("");
}

// The temp folder loses one trailing backslash before it is stored. The seven folders fill
// MacroFolders' members in declaration order, so their order here must match that struct.
nx::MacroFolders FoldersOfThisUser() {
  std::string temp = nx::TempDir();
  if (temp.ends_with('\\')) temp.pop_back();
  return {nx::WindowsDir(), nx::SystemDir(),      nx::ProfileDir(),    nx::AppDataDir(),
          nx::LocalAppDataDir(), std::move(temp), nx::ProgramDataDir()};
}

}  // namespace

// Builds every outside-world object and tool bundle as locals, creates the main window, wires its
// callbacks and runs the message loop. All of these locals live until the loop returns, so
// references held by the window, the tools and the lambdas below stay valid for the whole session.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace nx;
  // Common controls are registered before any window is created.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  // Texts become the text source before the first Text call. The language module is chosen from
  // the stored language; UseModule is called only when a module loads.
  ResourceTexts texts;
  SetTextSource(&texts);
  Win32Registry registry;
  std::optional<std::string> language = StoredLanguage(registry);
  if (HMODULE module = LoadLanguageModule(LanguageModuleLocale(language), ProgramPath())) texts.UseModule(module);
  // Set after the language module is chosen, so the title uses the chosen language.
  gui::SetApplicationTitle(Text(Str::AppTitle));

  Win32FileSystem files;
  Win32AnsiCodec codec;
  SystemClock clock;
  // The context holds references to registry, files, codec and clock, so these locals must outlive
  // the main window.
  MainContext context{registry, files, codec, clock, ReadUserLocaleFormats(), ProgramFolder(), CommandLineArguments()};
  Win32FileFinder finder;
  Win32FileRemoval removal;
  Win32Collator collator;
  Win32PathSpelling spelling;
  // One guard, built from the program folder's protected places, is shared by fileTools,
  // pluginTools and the settings window.
  const DeletionGuard guard(ProtectedPlacesOfThisSystem(context.programFolder), spelling);
  FileSectionTools fileTools{finder,   removal, TempDir(), SystemFolders(), context.formats, collator,
                             files,    codec,   clock,     guard};
  RegistrySectionTools registryTools{registry, files, codec};
  Win32ShellLinks links;
  Win32RecycleBin bin;
  // The Windows version name is read once here, while AutoCompleteTools below receives the
  // function itself.
  RecycleBinTools binTools{files, finder, codec, bin, SystemWindowsVersionName()};
  AutostartTools autostartTools{registryTools, fileTools, links};
  PluginTools pluginTools{registry, finder, removal, files, codec, FoldersOfThisUser(), guard};
  Win32UrlHistory urlHistory;
  // programFolder ends in a backslash, so a folder "X\" gives the plugin folder "X\Plugins\". The
  // plugin editor later reads this value from historyTools.
  HistorySectionTools historyTools{pluginTools, urlHistory, context.programFolder + "Plugins\\",
                                  {LocalAppDataDir(), AppDataDir()}};
  Win32ServiceLauncher launcher;
  AutoCompleteTools autoCompleteTools{registry, files, collator, launcher, SystemWindowsVersionName, LogonUserName,
                                      context.programFolder, TempDir(), IsDebugMode(context.args)};
  Win32UrlCache urlCache;
  InternetSectionTools internetTools{fileTools, urlCache, registry};
  // The folder list is assigned after construction rather than passed to it.
  internetTools.folders = {LocalAppDataDir(), AppDataDir()};
  Win32WebStatus webStatus;
  Win32WebDownload download;
  FavoriteTools favoriteTools{fileTools, webStatus, FavoritesDir, [](const std::string& url) { ShellOpen(url); }};
  Win32ProgramRunner runner;
  RegistryEditor editor{runner, WindowsDir()};
  // Only in debug mode does the registry editor get a notice that shows a command line in a
  // message box; otherwise debugNotice stays unset.
  if (IsDebugMode(context.args))
    editor.debugNotice = [](const std::string& commandLine) {
      ShowMsg(Text(Str::MessageCaption), commandLine, "", Text(Str::DialogOk), false, true);
    };
  InstalledProgramTools programTools{registryTools, editor, runner};
  Win32CaseFolding folding;
  KeywordTools keywordTools{fileTools, registry, editor, folding};

  // Declared before the window, so it goes after the window's browser let go.
  PreviewPageCleanup previewPage{removal, autoCompleteTools.tempDir};
  std::unique_ptr<TfrmMain> main;
  // If constructing the window throws, main stays null and all the wiring below is skipped. The
  // message loop is still entered after Terminate.
  try {
    main = std::make_unique<TfrmMain>(context);
    main->SetCaption(Text(Str::CaptionPrefix) + VersionText(kProgramVersion));
  } catch (...) {
    MessageBoxW(nullptr, Widen(Text(Str::ErrorCreatingMainWindow)).c_str(), Widen(Text(Str::AppTitle)).c_str(), MB_OK);
    gui::Terminate();
  }
  // The session forms are created after the main window and handed to it. Because they are
  // declared after main, they are destroyed before it.
  SessionForms forms;
  std::unique_ptr<TfrmPluginEditor> pluginEditor;
  if (main) {
    main->UseSessionForms(forms);
    // The plugin editor holds the main window and the information form, so it is declared after
    // both and destroyed first.
    pluginEditor =
        std::make_unique<TfrmPluginEditor>(*main, pluginTools, historyTools.pluginFolder, *forms.frmInformation);
    // Captures the unique_ptr by reference. This works only because pluginEditor is a local that
    // lives through the message loop.
    main->openPluginEditor = [&pluginEditor] { pluginEditor->ShowModal(); };
    // The context is built anew on each open, so the section button captions and ProgramPath are
    // read at that moment.
    main->openAdvancedSettings = [&](AdvancedPage page) {
      AdvancedSettingsContext advancedContext{registry, files, context.programFolder, ProgramPath(),
                                              [&](SectionCode code) { return main->SectionButton(code).GetText(); },
                                              [&](const std::string& topic) {
                                                ShowHelpTopic(*forms.frmInformation, HelpWindow::AdvancedSettings,
                                                              topic);
                                              }};
      TfrmAdvancedSettings(advancedContext, page).ShowModal();
    };
    // Built anew on each open; CurrentLanguage is passed as it stands at that time. After the
    // modal window closes, the Settings button's handler reloads the settings.
    main->openSettings = [&] {
      SettingsContext settingsContext{registry, files, finder, removal, guard, download, clock, context.programFolder,
                                      ProgramPath(), TempDir(), main->CurrentLanguage, FixedDriveLetters()};
      settingsContext.clearStatus = [&] { main->SetStatus(1, ""); };
      // Goes through main's own callback, so the Advanced page opens the same way as from the main
      // window.
      settingsContext.openAdvanced = [&] { main->openAdvancedSettings(AdvancedPage::Default); };
      settingsContext.showHelp = [&](const std::string& topic) {
        ShowHelpTopic(*forms.frmInformation, HelpWindow::Settings, topic);
      };
      settingsContext.askFolder = gui::AskFolder;
      settingsContext.startInstaller = ShellOpen;
      settingsContext.endProgram = [&] { main->Close(); };
      TfrmSettings(settingsContext).ShowModal();
    };
    // Each section code gets its operations; any section left out here has no entry in the
    // window's operations map.
    main->SetOperations(SectionCode::SC, ShortcutOperations(fileTools, links));
    main->SetOperations(SectionCode::IP, InstalledProgramOperations(programTools));
    main->SetOperations(SectionCode::TF, TempFileOperations(fileTools));
    main->SetOperations(SectionCode::RB, RecycleBinOperations(binTools));
    main->SetOperations(SectionCode::DF, DuplicateOperations(fileTools));
    main->SetOperations(SectionCode::DS, DiskSnapshotOperations(fileTools));
    main->SetOperations(SectionCode::KW, KeywordOperations(keywordTools));
    main->snapshotStamp = [&](const std::string& path) { return ReadSnapshotStamp(files, codec, path); };
    main->SetOperations(SectionCode::CA, CacheOperations(internetTools));
    main->SetOperations(SectionCode::CO, CookieOperations(internetTools));
    main->SetOperations(SectionCode::FA, FavoriteOperations(favoriteTools));
    main->SetOperations(SectionCode::HI, HistoryOperations(historyTools));
    main->SetOperations(SectionCode::UE, UnusedEntryOperations(registryTools));
    main->SetOperations(SectionCode::AS, AutostartOperations(autostartTools));
    main->SetOperations(SectionCode::RS, RegistrySnapshotOperations(fileTools, registry));
    // Reaches the window through main at call time, since the lambda captures the pointer by
    // reference.
    autoCompleteTools.showPreview = [&main](const std::string& path) { main->ShowAutoCompletePreview(path); };
    main->SetOperations(SectionCode::AC, AutoCompleteOperations(autoCompleteTools));
    main->openRegistryAt = [&](const std::string& path) { OpenRegistryFromPath(editor, registry, path); };
    // Set only after all operations are wired.
    main->CurrentLanguage = CurrentLanguageFrom(language);
    // An unattended scan with nothing to do ends before any window shows.
    if (IsAutoScan(context.args) && !AnyFullScanStep(main->Settings().FullScan)) gui::Terminate();
    // When the unattended scan with nothing to do has called Terminate, the window is never shown.
    if (!gui::Terminated()) main->Show();
  }
  // The loop's result becomes the process exit code.
  return gui::RunMessageLoop();
}
