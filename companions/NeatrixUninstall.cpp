// NeatrixUninstall.exe: removes what the install log names, after one
// question in the installation's language ("/SILENT": no question, no
// messages; the last message goes to its log in the temporary folder either
// way). It cannot delete its own file while it runs, so a copy in the
// temporary folder waits for it to end, deletes it and then goes itself.
#include <windows.h>

#include <charconv>
#include <string>

#include "core/TextUtil.h"
#include "services/SettingsStore.h"
#include "setup/logic/AutostartExport.h"
#include "setup/logic/Installation.h"
#include "setup/logic/InstalledFiles.h"
#include "setup/logic/KeptData.h"
#include "setup/logic/UninstallReport.h"
#include "setup/logic/Uninstallation.h"
#include "win32/CommandLine.h"
#include "win32/LanguageModule.h"
#include "win32/LanguageTable.h"
#include "win32/QuestionBox.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"
#include "win32/Win32ServiceLauncher.h"

namespace {

using nx::Widen;

enum ExitCode {
  kRemoved = 0,
  kDeclined = 1,
  kNotInstalled = 2,
  kNoLog = 3,
  kRefused = 4,
  kLeftOver = 5,
  kInUse = 6,
  kBadArguments = 87
};
constexpr DWORD kPatience = 60000;  // ms the copy waits for the uninstaller to end
constexpr const char* kAfterSwitch = "/AFTER=";
constexpr const char* kLogName = "NeatrixUninstall.log";  // in the temporary folder

// The copy's job: once the process behind the inherited handle has ended,
// delete the uninstaller's file, and nothing but a file of that name.
int RemoveWhenEnded(const std::string& handleText, const std::string& path) {
  if (!nx::EqualsIgnoreCaseAscii(path.substr(path.find_last_of('\\') + 1), nx::UninstallerFile().name))
    return kBadArguments;
  uintptr_t handle = 0;
  auto [end, error] = std::from_chars(handleText.data(), handleText.data() + handleText.size(), handle);
  if (error != std::errc() || end != handleText.data() + handleText.size()) return kBadArguments;
  auto process = reinterpret_cast<HANDLE>(handle);
  WaitForSingleObject(process, kPatience);
  CloseHandle(process);
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (DeleteFileW(Widen(path).c_str()) || GetFileAttributesW(Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES)
      return kRemoved;
    Sleep(100);
  }
  MoveFileExW(Widen(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  return kLeftOver;
}

// Starts a copy of this program that removes its file after it has ended; the
// platform's delete-at-restart when that cannot be done.
void RemoveOwnFileAfterExit(const std::string& self) {
  std::wstring copy = Widen(nx::TempDir()) + L"NeatrixUninstall-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  HANDLE me = nullptr;
  HANDLE copyFile = INVALID_HANDLE_VALUE;
  bool started = false;
  // The copy inherits a delete-on-close handle to its own file, so it goes
  // when the copy ends; a restart removes it at the latest.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  if (CopyFileW(Widen(self).c_str(), copy.c_str(), FALSE) &&
      (copyFile = CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherited,
                              OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr)) != INVALID_HANDLE_VALUE &&
      DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &me, SYNCHRONIZE, TRUE, 0)) {
    MoveFileExW(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    std::wstring command = L"\"" + copy + L"\" " + Widen(kAfterSwitch) +
                           std::to_wstring(reinterpret_cast<uintptr_t>(me)) + L" \"" + Widen(self) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    started =
        CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    if (started) {
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
  }
  if (me) CloseHandle(me);
  if (copyFile != INVALID_HANDLE_VALUE) CloseHandle(copyFile);
  if (!started) MoveFileExW(Widen(self).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

// The files another process holds open (the running program), which could
// not be removed; checked before anything is.
std::string FilesInUse(const nx::UninstallPlan& plan) {
  std::string list;
  for (const std::string& file : plan.files) {
    HANDLE handle = CreateFileW(Widen(file).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
      CloseHandle(handle);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
      list += file + "\r\n";
  }
  return list;
}

// The main program may have registered the auto-complete service program as
// a service; it unregisters itself before its file goes.
void UnregisterAutoCompleteService(const std::string& folder) {
  const std::string program = folder + nx::ProgramFiles()[1].name;
  if (GetFileAttributesW(Widen(program).c_str()) == INVALID_FILE_ATTRIBUTES) return;
  nx::Win32ServiceLauncher().RunProgram(program, "/UNINSTALL");
}

const nx::TextSource& InstallationLanguage(nx::Registry& registry, const nx::TextSource& english,
                                           const nx::TextSource& swedish) {
  auto key = registry.OpenKeyForReading(nx::RootKey::CurrentUser, nx::kSettingsKey);
  std::string language = key ? key->ReadString("Language").value_or("") : "";
  return nx::EqualsIgnoreCaseAscii(language, "Swedish") ? swedish : english;
}

// The backup folder the settings name, or the default one beside the program.
std::string BackupFolder(nx::Registry& registry, const std::string& program) {
  auto key = registry.OpenKeyForReading(nx::RootKey::CurrentUser, nx::kSettingsKey);
  std::string folder = key ? key->ReadString("BackupDir").value_or("") : "";
  return folder.empty() ? program + "Backup\\" : folder;
}

int Uninstall(bool silent) {
  nx::Win32Registry registry;
  nx::LanguageTable english(GetModuleHandleW(nullptr), nx::kEnglishTable);
  nx::LanguageTable swedish(GetModuleHandleW(nullptr), nx::kSwedishTable);
  const nx::TextSource& texts = InstallationLanguage(registry, english, swedish);
  const std::wstring caption = Widen(texts.Get(nx::Str::RemoveCaption));
  nx::Win32AnsiCodec codec;
  nx::Win32FileSystem files;
  auto tell = [&](const std::string& text, int code) {
    if (std::string temp = nx::TempDir(); !temp.empty())
      files.WriteWholeFile(temp + kLogName, codec.ToAnsi(text + "\r\n"));
    if (!silent) MessageBoxW(nullptr, Widen(text).c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
    return code;
  };

  std::string folder = nx::RegisteredFolder(registry);
  if (folder.empty()) return tell(texts.Get(nx::Str::RemoveNotInstalled), kNotInstalled);
  folder = nx::WithTrailingBackslash(folder);
  const std::string logPath = folder + nx::kInstallLogName;
  std::optional<std::string> logText = files.ReadFile(logPath, 1 << 20);
  auto entries = logText ? nx::ReadInstallLog(*logText) : std::nullopt;
  if (!entries) return tell(nx::FormatText(texts.Get(nx::Str::RemoveNoLog), {logPath}), kNoLog);
  nx::PlanOutcome outcome =
      nx::PlanUninstall(*entries, {folder, nx::WindowsDir(), nx::DesktopDir(), nx::ProgramsDir()});
  if (!outcome.plan) return tell(nx::FormatText(texts.Get(nx::Str::RemoveRefused), {outcome.refused}), kRefused);

  if (!silent && !nx::AskQuestionBox(nullptr, texts.Get(nx::Str::RemoveQuestion), texts.Get(nx::Str::RemoveCaption),
                                     texts.Get(nx::Str::DialogYes), texts.Get(nx::Str::DialogNo)))
    return kDeclined;
  if (std::string inUse = FilesInUse(*outcome.plan); !inUse.empty())
    return tell(nx::FormatText(texts.Get(nx::Str::RemoveInUse), {inUse}), kInUse);
  UnregisterAutoCompleteService(folder);
  // Both read before the settings key goes.
  const std::string backupFolder = BackupFolder(registry, folder);
  nx::UninstallFacts facts;
  facts.autostart =
      nx::ExportDeactivatedAutostart(registry, files, codec, nx::WithTrailingBackslash(nx::DocumentsDir()));
  std::vector<nx::RegistryPlace> keep;
  if (facts.autostart.needed && facts.autostart.file.empty()) keep = nx::AutostartHoldingKeys();
  nx::Win32FileRemoval removal;
  nx::UninstallResult result = nx::CarryOut(*outcome.plan, removal, files, registry, keep);
  facts.left = std::move(result.left);
  facts.changedPlugins = std::move(result.plugins);
  const std::string self = nx::ProgramPath();
  if (!outcome.plan->uninstaller.empty()) {
    if (nx::EqualsIgnoreCaseAscii(outcome.plan->uninstaller, self))
      RemoveOwnFileAfterExit(self);
    else if (removal.Attributes(outcome.plan->uninstaller) && !removal.RemoveFile(outcome.plan->uninstaller))
      facts.left.push_back(outcome.plan->uninstaller);
  }
  nx::Win32FileFinder finder;
  facts.kept = nx::KeptUserData(finder, folder, backupFolder);
  return tell(nx::UninstallReport(texts, facts), nx::UninstallComplete(facts) ? kRemoved : kLeftOver);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::vector<std::string> arguments = nx::CommandLineArguments();
  if (arguments.size() == 2 && arguments[0].starts_with(kAfterSwitch))
    return RemoveWhenEnded(arguments[0].substr(std::string_view(kAfterSwitch).size()), arguments[1]);
  if (arguments.empty()) return Uninstall(false);
  if (arguments.size() == 1 && nx::EqualsIgnoreCaseAscii(arguments[0], "/SILENT")) return Uninstall(true);
  return kBadArguments;
}
