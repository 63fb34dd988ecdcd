/*
 * Helpers for tests that drive the built program and the platform directly: starting a process and
 * waiting for its exit or its main window, reading button captions, checking the service, finding
 * folders, and building and removing fixture trees. Dialogs are answered through a queue shared by
 * DismissNextDialog, which fills it and starts a thread timer, and the timer callback, which
 * matches the front caption against visible windows and clicks or closes the match. A thread timer
 * fires through whatever message loop its thread runs, so the request must be queued before the
 * call that shows the dialog. File helpers pass every path through Long and report failed fixture
 * steps through Require, which throws.
 */
#include "tests/wine/WineSupport.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "win32/WideText.h"

namespace nx::test {

constexpr DWORD kPatience = 30000;  // ms; only a hang comes near it

PROCESS_INFORMATION StartProgram(const std::string& path, const std::string& arguments) {
  // The path is quoted so spaces in it do not split it; the arguments are appended as given.
  std::wstring command = L"\"" + Widen(path) + L"\" " + Widen(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // A start has been seen to fail once on a freshly made prefix: it is tried
  // again, and every failure is told with the system's reason.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // command.data() gives a writable buffer, which CreateProcessW requires because it may change
    // the command line in place.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      break;
    fprintf(stderr, "starting %s failed (attempt %d): error %lu\n", path.c_str(), attempt, GetLastError());
    Sleep(200);
  }
  // After three failures the structure is still zeroed, so its null hProcess makes ExitCodeOf
  // return nullopt at once.
  return process;
}

std::optional<unsigned long> ExitCodeOf(PROCESS_INFORMATION& process) {
  // On a timeout the structure and its handles are left as they are, so a later call can wait
  // again.
  if (!process.hProcess || WaitForSingleObject(process.hProcess, kPatience) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // Zeroing it means a second call returns nullopt instead of touching closed handles.
  process = {};
  return code;
}

HWND WaitForMainWindow(HANDLE process) {
  // Each round waits 50 ms on the process, which is both the pause between searches and the check
  // for an early exit; 30000 ms gives at most 600 rounds.
  for (DWORD waited = 0; waited < kPatience; waited += 50) {
    // Both the class and the exact title must match, so another window of the same class does not
    // count.
    if (HWND window = FindWindowW(L"NeatrixWindow", L"Neatrix! v 2.5.1.2")) return window;
    if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

std::string ButtonTexts(HWND window) {
  std::string texts;
  // Only direct children are visited, in the order FindWindowExW returns them.
  for (HWND child = FindWindowExW(window, nullptr, L"Button", nullptr); child;
       child = FindWindowExW(window, child, L"Button", nullptr)) {
    wchar_t text[64];
    // Captions longer than 63 characters are cut short.
    GetWindowTextW(child, text, 64);
    texts += Narrow(text) + "|";
  }
  return texts;
}

bool ServiceInstalled() {
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  // Any failure to open, including a lack of rights, reads as not installed.
  SC_HANDLE service = manager ? OpenServiceW(manager, L"NeatrixACLService", SERVICE_QUERY_STATUS) : nullptr;
  if (service) CloseServiceHandle(service);
  if (manager) CloseServiceHandle(manager);
  return service != nullptr;
}

std::string DocumentsFolder() {
  wchar_t* path = nullptr;
  // A failure here throws through Require and ends the test.
  Require(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)), "find the Documents folder");
  std::string folder = Narrow(path);
  CoTaskMemFree(path);
  return folder;
}

std::string ProgramsFolder() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // Two levels up from the test program, then bin: a test program at X\tests\run.exe gives X\bin\.
  return Narrow((std::filesystem::path(exe).parent_path().parent_path() / L"bin").wstring()) + "\\";
}

}  // namespace nx::test

namespace nx::test {
namespace {

struct Wanted {
  std::string caption;
  int answer;
};
// Filled by DismissNextDialog and emptied by the timer callback; both run on the thread that set
// the timer.
std::deque<Wanted> wanted;
std::string lastText, lastButtons;
HWND lastAnswered = nullptr;

std::string WindowText(HWND window) {
  wchar_t text[1024];
  GetWindowTextW(window, text, 1024);
  return Narrow(text);
}

// Called about every 20 ms with its timer's id; each call answers at most the one dialog at the
// front of the queue.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // The dialog answered last is still closing; a reused one shows again later.
  if (lastAnswered && IsWindowVisible(lastAnswered)) return;
  // When several visible windows carry the caption, the last one found is answered.
  HWND dialog = nullptr;
  // The program's own dialogs, and the platform's message boxes.
  for (const wchar_t* windowClass : {L"NeatrixWindow", L"#32770"})
    for (HWND window = FindWindowW(windowClass, nullptr); window;
         window = FindWindowExW(nullptr, window, windowClass, nullptr))
      if (IsWindowVisible(window) && WindowText(window) == wanted.front().caption) dialog = window;
  if (!dialog) return;  // not up yet
  int wantedAnswer = wanted.front().answer;
  // The request is removed before the click, so each one answers exactly one dialog.
  wanted.pop_front();
  lastAnswered = dialog;
  // Once the queue is empty the timer stops; the next DismissNextDialog sees the empty queue and
  // starts a new one.
  if (wanted.empty()) KillTimer(nullptr, timer);
  std::vector<HWND> buttons;
  lastText.clear();
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[32];
    GetClassNameW(child, className, 32);
    // Hidden children are skipped before the class test, so hidden buttons are neither numbered
    // nor listed.
    if (!IsWindowVisible(child)) continue;
    if (lstrcmpiW(className, L"Button") == 0) buttons.push_back(child);
    // Only the first visible static control is kept as the message text.
    if (lstrcmpiW(className, L"Static") == 0 && lastText.empty()) lastText = WindowText(child);
  }
  // Sorted by left edge: buttons at x 300, 100 and 200 become 100, 200, 300, and answer 2 presses
  // the one at 200.
  std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  lastButtons.clear();
  for (HWND button : buttons) lastButtons += WindowText(button) + "|";
  // Answer 0, or a dialog without buttons, is closed; answer 5 with three buttons presses the
  // third.
  if (wantedAnswer == 0 || buttons.empty())
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  else
    PostMessageW(static_cast<size_t>(wantedAnswer) <= buttons.size() ? buttons[wantedAnswer - 1] : buttons.back(),
                 BM_CLICK, 0, 0);
}

}  // namespace

void DismissNextDialog(const std::string& caption, int answer) {
  // The timer starts only when nothing is pending; a request made while others wait just joins the
  // queue. Clearing lastAnswered keeps a new series from waiting on a dialog answered earlier.
  if (wanted.empty()) {
    lastAnswered = nullptr;
    SetTimer(nullptr, 0, 20, &AnswerDialog);
  }
  wanted.push_back({caption, answer});
}

std::string LastDismissedText() {
  return lastText;
}

std::string LastDismissedButtons() {
  return lastButtons;
}

}  // namespace nx::test

namespace nx::test {

void Require(bool done, const std::string& step) {
  if (!done) throw std::runtime_error("fixture step failed: " + step);
}

std::wstring Long(const std::string& path) {
  return L"\\\\?\\" + Widen(path);
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAW data;
  // folder ends in "\", so appending "*" lists its contents.
  HANDLE find = FindFirstFileW(Long(folder + "*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = Narrow(data.cFileName);
      if (name == "." || name == "..") continue;
      std::string path = folder + name;
      // Attributes are cleared first so read-only files and folders can be deleted.
      SetFileAttributesW(Long(path).c_str(), FILE_ATTRIBUTE_NORMAL);
      // A reparse-point folder is removed as a folder without descending, which leaves its target
      // untouched.
      bool link = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileW(Long(path).c_str());
      else if (link)
        RemoveDirectoryW(Long(path).c_str());
      else
        RemoveTree(path + "\\");
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  // Failures are ignored, so a folder that does not exist yet is no error for FreshFixture.
  RemoveDirectoryW(Long(folder).c_str());
}

std::string FreshFixture(char drive) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  // Drive T, suite Files and test Removes give T:\Files.Removes. Must run inside a test, since the
  // current test info is dereferenced.
  std::string folder = std::string(1, drive) + ":\\" + test.test_suite_name() + "." + test.name();
  RemoveTree(folder + "\\");
  // If the old tree could not be removed, creation fails and Require throws.
  Require(CreateDirectoryW(Long(folder).c_str(), nullptr), "make the folder " + folder);
  return folder + "\\";
}

void MakeFolder(const std::string& path, unsigned long attributes) {
  Require(CreateDirectoryW(Long(path).c_str(), nullptr), "make the folder " + path);
  if (attributes) Require(SetFileAttributesW(Long(path).c_str(), attributes), "set the attributes of " + path);
}

void SetLocalWriteTime(const std::string& path, const SYSTEMTIME& local) {
  SYSTEMTIME utc;
  // A null time zone means the current one, with its daylight rules for the given date.
  TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc);
  FILETIME time;
  SystemTimeToFileTime(&utc, &time);
  // FILE_WRITE_ATTRIBUTES is all SetFileTime needs; the share modes allow opening while others
  // hold the file.
  HANDLE file = CreateFileW(Long(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  Require(file != INVALID_HANDLE_VALUE, "open " + path);
  // Only the last-write time is set; null creation and access times stay unchanged.
  bool set = SetFileTime(file, nullptr, nullptr, &time);
  // The handle is closed before Require can throw.
  CloseHandle(file);
  Require(set, "set the time of " + path);
}

void MakeFile(const std::string& path, const std::string& bytes, unsigned long attributes) {
  HANDLE file =
      CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  Require(file != INVALID_HANDLE_VALUE, "make the file " + path);
  DWORD written = 0;
  bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // written is compared as well, so a short write counts as a failure.
  Require(wrote && written == bytes.size(), "write the file " + path);
  if (attributes) Require(SetFileAttributesW(Long(path).c_str(), attributes), "set the attributes of " + path);
}

bool Carries(const std::string& path, unsigned long attribute) {
  DWORD attributes = GetFileAttributesW(Long(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set; without this check a missing path would seem to
  // carry every attribute.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute);
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(Long(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace nx::test
