// Shows the settings window or one page of the advanced settings window with
// sample settings (kept in memory, never in the registry), for screenshots:
//   nx_settings_preview.exe settings|general|keyword|tempfiles|cache|cookies|duplicates [English|Swedish]
#include <windows.h>

#include <map>

#include "core/Texts.h"
#include "sections/Sections.h"
#include "settings/uAdvancedsettings.h"
#include "settings/uSettings.h"
#include "tests/fakes/FakeRegistry.h"
#include "tests/preview/PreviewStart.h"
#include "tests/support/SetupDefaults.h"
#include "win32/LanguageModule.h"
#include "win32/ProtectedFolders.h"
#include "win32/SystemFolders.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32PathSpelling.h"
#include "win32/Win32WebDownload.h"

namespace {

using namespace nx;

// Each of these words opens one page of the advanced settings window on its own. Any other first
// argument, "settings" included, falls through to the settings window.
const std::map<std::string, AdvancedPage> kPages{
    {"general", AdvancedPage::Default},          {"keyword", AdvancedPage::Keyword},
    {"tempfiles", AdvancedPage::TemporaryFiles}, {"cache", AdvancedPage::Cache},
    {"cookies", AdvancedPage::Cookies},          {"duplicates", AdvancedPage::DuplicateFiles}};

// Starts from the setup defaults and then overwrites a few values, so the pages show ticked boxes,
// a backup folder, masks and excluded cookies instead of bare defaults. Only the fake registry
// passed in is written.
void WriteSamples(Registry& registry, const std::string& language) {
  auto key = test::WriteSetupDefaults(registry);
  key->WriteString("Language", language);
  key->WriteInteger("Logg", 1);
  key->WriteInteger("LoggScans", 1);
  key->WriteString("ScanDrives", "C");
  key->WriteString("BackupDir", "C:\\Neatrix Backup\\");
  key->WriteString("masks", "*.BAK;*.OLD;*.TMP;*.*~*;*.LOG;~*.*;");
  key->WriteString("FullScan", "111111010101011110");
  key->WriteString("ExcludeCookies", "anna@example.org;bank.example.com;news.example.net;");
  key->WriteInteger("NS6xCache", 1);
  key->WriteInteger("DupsByContent", 1);
  key->WriteString("KWScan", "111001");
  // A fixed time for the last update check, so the value shown does not follow the clock of the
  // machine.
  WriteDateTime(*key, "LastUpdateCheck", ToDateTime({2026, 12, 1, 9, 0, 0, 0}));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ResourceTexts texts;
  const std::string window = StartPreview(texts);
  // The language written into the samples follows the texts that were loaded, not a separate
  // argument: it is Swedish only when the Swedish caption reads "Svenska".
  const std::string language = Text(Str::SettingsSwedish) == "Svenska" ? "Swedish" : "English";
  test::FakeRegistry registry;
  WriteSamples(registry, language);
  Win32FileSystem files;
  Win32FileFinder finder;
  Win32FileRemoval removal;
  Win32WebDownload web;
  SystemClock clock;
  // Help does nothing here, and the same empty handler goes to both windows.
  auto showHelp = [](const std::string&) {};
  AdvancedSettingsContext advanced{registry,
                                   files,
                                   "C:\\Neatrix\\",
                                   "C:\\Neatrix\\Neatrix.exe",
                                   [](SectionCode code) { return Text(Traits(code).caption); },
                                   showHelp};
  // An advanced page name shows only that page and returns, so the settings window and its guard
  // are never built.
  if (kPages.contains(window)) {
    TfrmAdvancedSettings(advanced, kPages.at(window)).ShowModal();
    return 0;
  }
  Win32PathSpelling spelling;
  // The protected places come from this system's real folders, even though the registry is a fake.
  const DeletionGuard guard(ProtectedPlacesOfThisSystem(ProgramFolder()), spelling);
  SettingsContext context{registry,  files,    finder,          removal,  guard,
                          web,       clock,    "C:\\Neatrix\\", "C:\\Neatrix\\Neatrix.exe",
                          TempDir(), language, {'C', 'D'}};
  // The Advanced button opens the advanced window on its default page, with the same context and
  // fake registry. The calls that would leave the preview are stubbed: no folder is ever picked,
  // the installer never starts and ending the program does nothing.
  context.openAdvanced = [&] { TfrmAdvancedSettings(advanced, AdvancedPage::Default).ShowModal(); };
  context.showHelp = showHelp;
  context.askFolder = [](HWND, const std::string&) { return std::optional<std::string>(); };
  context.startInstaller = [](const std::string&) { return false; };
  context.endProgram = [] {};
  TfrmSettings(context).ShowModal();
  return 0;
}
