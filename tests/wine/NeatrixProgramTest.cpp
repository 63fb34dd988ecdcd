// Neatrix.exe end to end: started as a user would, with its settings in the
// prefix's registry and its files in a scratch folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "cleaners/registry/AutoCompleteKeys.h"
#include "plugins/PluginFile.h"
#include "services/RegistryFunctions.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/UrlCacheFixtures.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/SystemIdentity.h"
#include "win32/WideText.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32RecycleBin.h"

namespace nx::test {
namespace {

constexpr DWORD kPatience = 30000;  // ms; only a hang comes near it
constexpr std::string_view kShellFolders = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class NeatrixProgramTest : public testing::Test {
protected:
  void SetUp() override {
    // Each test gets its own TestWorld, and the program and its two language modules are copied
    // into that world's folder so the program runs from there; overwriting is allowed, and any
    // failed copy aborts the test.
    for (const char* name : {"Neatrix.exe", "Neatrix.enu", "Neatrix.sve"})
      ASSERT_TRUE(CopyFileW(Widen(ProgramsFolder() + name).c_str(), Widen(world->folder() + name).c_str(), FALSE));
  }
  // Kills a program still running, as when an assertion stopped the test early; a test that zeroed
  // process after a clean end skips this.
  void TearDown() override {
    if (process.hProcess) {
      TerminateProcess(process.hProcess, 1);
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
  }

  // Logging is switched on here so that LogText has a file to read.
  void Settings(const char* language) {
    auto key = WriteSetupDefaults(world->registry());
    key->WriteString("Language", language);
    WriteBool(*key, "Logg", true);
  }

  void Start(const std::string& arguments) {
    process = StartProgram(world->folder() + "Neatrix.exe", arguments);
    ASSERT_TRUE(process.hProcess);
  }

  HWND MainWindow() { return WaitForMainWindow(process.hProcess); }

  // True only if the program exits within the given milliseconds; a timeout or a failed wait gives
  // false.
  bool Ended(DWORD patience = kPatience) { return WaitForSingleObject(process.hProcess, patience) == WAIT_OBJECT_0; }

  // The log name is built from today's local date: on 3 March 2021 it is Loggs\Logg3-3-2021.txt. A
  // missing file reads as an empty string.
  std::string LogText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char name[32];
    // The prefix's short date format is M/d/yyyy.
    snprintf(name, sizeof name, "Logg%d-%d-%d.txt", now.wMonth, now.wDay, now.wYear);
    return world->ReadFile(world->folder() + "Loggs\\" + name).value_or("");
  }

  std::unique_ptr<TestWorld> world = MakeTestWorld();
  PROCESS_INFORMATION process{};
};

// The setting is matched without regard to case, so "SWEDISH" picks the Swedish module, while an
// unknown name such as "Deutsch" gives the English captions.
TEST_F(NeatrixProgramTest, LanguageSettingPicksTheModule) {
  struct Case {
    const char* language;
    const char* exitCaption;
  };
  for (const Case& c :
       std::vector<Case>{{"Swedish", "Avsluta"}, {"SWEDISH", "Avsluta"}, {"English", "Exit"}, {"Deutsch", "Exit"}}) {
    SCOPED_TRACE(c.language);
    Settings(c.language);
    Start("");
    HWND window = MainWindow();
    ASSERT_TRUE(window);
    // The trailing "|" makes the caption match only where that separator follows it, not merely as
    // a prefix of a longer text.
    EXPECT_NE(ButtonTexts(window).find(std::string(c.exitCaption) + "|"), std::string::npos) << ButtonTexts(window);
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Ended());
    // Handles are closed and process zeroed so the next round's Start and TearDown see no stale
    // handle.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    process = {};
  }
}

TEST_F(NeatrixProgramTest, ASessionIsLogged) {
  Settings("English");
  Start("");
  HWND window = MainWindow();
  ASSERT_TRUE(window);
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Ended());
  // Starts at 1 so a failed GetExitCodeProcess cannot pass as a zero exit code.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  std::string log = LogText();
  EXPECT_NE(log.find("     ************ Session started ************\r\n"), std::string::npos) << log;
  // The log must end with the termination banner followed by two lines holding a single space.
  EXPECT_TRUE(log.ends_with("     ************ Session terminated ************\r\n \r\n \r\n")) << log;
}

// Every position but 11, which would ask web sites about the prefix's
// favorites.
TEST_F(NeatrixProgramTest, ScanSwitchRunsTheChosenStepsAndEndsByItself) {
  // The fixture on T: holds a temp file, two same-content copies, a recycled file, a cache page, a
  // cookie and an autocomplete field, one for each kind of step.
  const std::string f = FreshFixture('T');
  MakeFile(f + "old.tmp", "tmp");
  for (const char* copy : {"one\\same.txt", "two\\same.txt"}) {
    MakeFolder(f + std::string(copy).substr(0, 3));
    MakeFile(f + copy, "same");
    // Both copies get the same content and the same write time, 14 March 2021 10:20:20.
    SetLocalWriteTime(f + copy, {2021, 3, 0, 14, 10, 20, 0, 0});
  }
  MakeFile(f + "binned.txt", "x");
  ASSERT_TRUE(MoveToRecycleBin(f + "binned.txt"));
  UrlCacheFixtures fixtures;
  fixtures.Commit("fullscan/page.htm", "<p>page</p>", {2004, 5, 0, 3, 12, 0, 0, 0});
  fixtures.SetCookie("", "fullscan");
  const std::string data = AutoCompleteDataKey(LogonUserName()), field = data + "\\nxFullScan";
  // True when the data key did not exist before, so the test deletes it afterwards only if it
  // created it.
  const bool ownDataKey = !world->registry().OpenKey(RootKey::CurrentUser, data, false);
  for (const char* suffix : {":StringData", ":StringIndex"})
    ASSERT_TRUE(world->registry().OpenKey(RootKey::CurrentUser, field + suffix, true));
  auto key = WriteSetupDefaults(world->registry());
  // Eighteen positions; the eleventh is the only '0'.
  key->WriteString("FullScan", "111111111101111111");
  key->WriteString("ScanDrives", "T");
  WriteBool(*key, "WinTmp", false);
  for (const char* name : {"Logg", "LoggScans", "LoggDeleted"}) WriteBool(*key, name, true);
  Start("-Scan");
  // A full scan is given four times the usual patience.
  ASSERT_TRUE(Ended(4 * kPatience));
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);

  const std::string log = LogText();
  // A run started with -Scan must not log the termination banner.
  EXPECT_EQ(log.find("Session terminated"), std::string::npos) << log;
  std::vector<std::string> scans;
  // Each "Scan for " line is cut at its carriage return, and only those ending in "started." are
  // kept in order; the recycle bin step is expected to be logged twice.
  for (size_t at = log.find("Scan for "); at != std::string::npos; at = log.find("Scan for ", at + 1)) {
    const std::string line = log.substr(at, log.find('\r', at) - at);
    if (line.ends_with("started.")) scans.push_back(line);
  }
  EXPECT_EQ(scans, (std::vector<std::string>{
                       "Scan for shortcuts started.", "Scan for installed programs started.",
                       "Scan for temporary files started.", "Scan for files (recycle bin) started.",
                       "Scan for files (recycle bin) started.", "Scan for duplicate files started.",
                       "Scan for cache started.", "Scan for cookies started.", "Scan for favorites started.",
                       "Scan for unused registry entries started.", "Scan for autostart entries started."}));
  // The scan must have removed the autocomplete field's data key.
  EXPECT_FALSE(world->registry().OpenKey(RootKey::CurrentUser, field + ":StringData", false));
  if (ownDataKey) world->registry().DeleteKeyTree(RootKey::CurrentUser, data);
  for (const char* line : {"The recycle bin was emptied.", "Started deleting cache.", "Finished deleting cache.",
                           "Started deleting cookies.", "Finished deleting cookies."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

  std::vector<std::string> left;
  FixtureUrlCache cache;
  for (const char* pattern : {"", "Cookie:"})
    cache.Enumerate(pattern, [&](const UrlCacheEntry& entry) { left.push_back(entry.url); });
  // The text after << is evaluated only when the check fails, so front() runs only when entries
  // are left.
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_TRUE(Win32RecycleBin().List().empty());
  // Listed, never deleted; other tests' files on T: may be listed too.
  EXPECT_NE(log.find("files with duplicates were found"), std::string::npos) << log;
  // The leading space keeps counts such as "10 files" from matching, so only a count of exactly
  // zero fails.
  EXPECT_EQ(log.find(" 0 files with duplicates were found"), std::string::npos) << log;
  for (const char* name : {"old.tmp", "one\\same.txt", "two\\same.txt"}) EXPECT_TRUE(Exists(f + name)) << name;
}

// The program must log its session start, write no "Automatic scan" line and exit within kPatience
// by itself.
TEST_F(NeatrixProgramTest, ScanSwitchWithNothingChosenEndsAtOnce) {
  auto key = WriteSetupDefaults(world->registry());
  key->WriteString("FullScan", "000010101010100001");
  WriteBool(*key, "Logg", true);
  Start("-Scan");
  ASSERT_TRUE(Ended());
  const std::string log = LogText();
  EXPECT_NE(log.find("Session started"), std::string::npos) << log;
  EXPECT_EQ(log.find("Automatic scan"), std::string::npos) << log;
}

// "-debug -Scan" is not the exact switch, so the main window shows normally, not minimized, and
// the test must close it.
TEST_F(NeatrixProgramTest, ScanSwitchIsExact) {
  Settings("English");
  Start("-debug -Scan");
  HWND window = MainWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsIconic(window));
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Ended());
}

// Every position on, with "Backup" on, over a profile set with traps: marker
// files that name caches, settings files that name Documents or the root,
// plugins over the Windows folder and a drive's root, an empty Recent value.
// The unattended scan removes none of the user's or the system's files.
TEST_F(NeatrixProgramTest, TheUnattendedScanLeavesEveryTrapAlone) {
  const std::string f = FreshFixture('T'), documents = DocumentsFolder();
  // The profile folder is Documents' parent, cut at the last backslash.
  const std::string profile = documents.substr(0, documents.rfind('\\'));
  const std::string windows = WindowsDir();
  std::vector<std::string> traps;
  // Every file made through this is recorded, so all of them are checked afterwards and deleted at
  // the end.
  auto trap = [&](const std::string& path, const std::string& bytes = "mine") {
    MakeFile(path, bytes);
    traps.push_back(path);
  };
  MakeFolder(documents + "\\NeatrixThesis");
  for (const std::string& folder : {documents, documents + "\\NeatrixThesis", profile}) {
    trap(folder + "\\_CACHE_MAP_");
    trap(folder + "\\_CACHE_001_");
  }
  trap(documents + "\\NeatrixThesis\\thesis.doc");
  trap(documents + "\\dcache4.url");
  trap(documents + "\\opr00001.htm");
  MakeFolder(f + "Opera");
  // One settings file points the cache at Documents, the other at the drive root "\".
  MakeFile(f + "Opera\\Opera6.ini", "[User Prefs]\r\nCache Directory4=" + documents + "\r\n");
  MakeFolder(f + "Old");
  MakeFile(f + "Old\\Opera6.ini", "[User Prefs]\r\nCache Directory4=\\\r\n");
  MakeFolder(f + "Cache backup");
  trap(f + "Cache backup\\fat.db");
  trap(f + "Cache backup\\letter.doc");
  const std::string rootMarker = "T:\\NeatrixTrap.txt";
  trap(rootMarker);
  // Checked beforehand so that their presence after the scan proves something.
  for (const char* name : {"\\win.ini", "\\notepad.exe", "\\regedit.exe"})
    ASSERT_TRUE(Exists(windows + name)) << name;
  MakeFolder(world->folder() + "Plugins");
  Win32FileSystem files;
  Win32AnsiCodec codec;
  // Two plugins ask to delete all files in the Windows folder and in T:\.
  WritePluginFile(files, codec, world->folder() + "Plugins\\Windows.npf",
                  {"Windows", "D", "<%windows%>", "ALL", "DEL", "FILES"});
  WritePluginFile(files, codec, world->folder() + "Plugins\\Root.npf", {"Root", "D", "T:\\", "ALL", "DEL", "FILES"});
  // The current Recent value is saved before it is set to an empty string.
  const RegistryData oldRecent = ReadValue(world->registry(), RootKey::CurrentUser, kShellFolders, "Recent");
  WriteTextValue(world->registry(), RootKey::CurrentUser, kShellFolders, "Recent", "", true, true);

  auto key = WriteSetupDefaults(world->registry());
  key->WriteString("FullScan", "111111111101111111");
  key->WriteString("ScanDrives", "T");
  for (const char* name : {"Logg", "LoggScans", "LoggDeleted", "Backup"}) WriteBool(*key, name, true);
  for (const char* name : {"NS6xCache", "NS4xCache", "OP6xCache"}) key->WriteInteger(name, 1);
  Start("-Scan");
  const bool ended = Ended(4 * kPatience);
  // The old value is restored before the assertion, so it comes back even if the program hangs; it
  // is restored only if it was a string.
  if (const std::string* old = std::get_if<std::string>(&oldRecent))
    WriteTextValue(world->registry(), RootKey::CurrentUser, kShellFolders, "Recent", *old, true, true);
  ASSERT_TRUE(ended);

  for (const std::string& path : traps) EXPECT_TRUE(Exists(path)) << path;
  for (const char* name : {"\\win.ini", "\\notepad.exe", "\\regedit.exe"}) EXPECT_TRUE(Exists(windows + name)) << name;
  const std::string log = LogText();
  for (const std::string& place : {windows + "\\", std::string("T:\\")})
    EXPECT_NE(log.find("Left " + place + " where it was: "), std::string::npos) << place << "\n" << log;
  // The traps and the thesis folder are removed through their long-path forms.
  for (const std::string& path : traps) DeleteFileW(Long(path).c_str());
  RemoveDirectoryW(Long(documents + "\\NeatrixThesis").c_str());
}

}  // namespace
}  // namespace nx::test

