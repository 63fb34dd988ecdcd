#include "win32/Win32ProgramRunner.h"

#include <windows.h>

#include <string>

#include "win32/WideText.h"

namespace nx {

bool Win32ProgramRunner::RunAndWait(std::string_view program, std::string_view arguments) {
  std::wstring path = Widen(program);
  std::wstring commandLine = L"\"" + path + L"\" " + Widen(arguments);
  std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                      nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace nx
