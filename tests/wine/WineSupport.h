#pragma once
// Helpers for the tests that run under Wine.
#include <windows.h>

#include <optional>
#include <string>

namespace nx::test {

// A fixture step that fails throws, which ends the test there: no test goes
// on against a fixture it does not have.
void Require(bool done, const std::string& step);

// An empty folder for the current test inside the build tree, ending in "\".
std::string FreshScratchFolder();

// Fixture files on the test bed's drives. Every path goes in its long form,
// so trees deeper than MAX_PATH can be built and removed.
std::wstring Long(const std::string& path);
// Removes folder (ending in "\") with everything below it; a folder link goes
// without what it points to.
void RemoveTree(const std::string& folder);
// drive:\Suite.Test\, empty.
std::string FreshFixture(char drive = 'T');
void MakeFolder(const std::string& path, unsigned long attributes = 0);
void MakeFile(const std::string& path, const std::string& bytes = "", unsigned long attributes = 0);
// The last-write time, given as local time.
void SetLocalWriteTime(const std::string& path, const SYSTEMTIME& local);
bool Carries(const std::string& path, unsigned long attribute);
bool Exists(const std::string& path);

// The folder of the built programs (Neatrix.exe and its language modules).
std::string ProgramsFolder();
// The prefix user's Documents folder, without a trailing "\".
std::string DocumentsFolder();

// Starts a program; nullptr process handle when it could not be started.
PROCESS_INFORMATION StartProgram(const std::string& path, const std::string& arguments);
// The program's exit code once it has ended; nullopt when it runs past 30 s.
std::optional<unsigned long> ExitCodeOf(PROCESS_INFORMATION& process);
// Neatrix.exe's main window once it shows; nullptr when the process ends
// first or takes 30 s.
HWND WaitForMainWindow(HANDLE process);
// The captions of a window's buttons, each followed by "|".
std::string ButtonTexts(HWND window);
// Whether the auto-complete service is registered with the service manager.
bool ServiceInstalled();

}  // namespace nx::test

namespace nx::test {

// Answers the next dialog with that caption once it shows: n presses the n-th
// visible button from the left (the last one when there are fewer), 0 closes
// it. Works from inside its modal loop.
void DismissNextDialog(const std::string& caption, int answer);
// The message text of the dialog last answered that way.
std::string LastDismissedText();
// Its visible buttons' captions from the left, each followed by "|".
std::string LastDismissedButtons();

}  // namespace nx::test
