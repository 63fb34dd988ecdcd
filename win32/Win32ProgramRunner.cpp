#include "win32/Win32ProgramRunner.h"

#include <windows.h>

#include <optional>
#include <string>

#include "win32/WideText.h"

namespace nx {
namespace {

// A normal window at normal priority; the handles are the caller's to close.
std::optional<PROCESS_INFORMATION> Launch(std::wstring commandLine, const wchar_t* folder, DWORD flags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags | NORMAL_PRIORITY_CLASS, nullptr,
                      folder, &startup, &process))
    return std::nullopt;
  return process;
}

void Close(const PROCESS_INFORMATION& process) {
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace

bool Win32ProgramRunner::RunAndWait(std::string_view program, std::string_view arguments) {
  std::wstring path = Widen(program);
  std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  std::optional<PROCESS_INFORMATION> process =
      Launch(L"\"" + path + L"\" " + Widen(arguments), folder.empty() ? nullptr : folder.c_str(), CREATE_NEW_CONSOLE);
  if (!process) return false;
  WaitForSingleObject(process->hProcess, INFINITE);
  Close(*process);
  return true;
}

bool Win32ProgramRunner::Start(std::string_view commandLine) {
  std::optional<PROCESS_INFORMATION> process = Launch(Widen(commandLine), nullptr, 0);
  if (!process) return false;
  Close(*process);
  return true;
}

}  // namespace nx
