#include "win32/Win32ServiceLauncher.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "win32/WideText.h"

namespace nx {
namespace {

// Long enough for a service to be installed or removed; a program that hangs
// must not hang the main window with it.
constexpr DWORD kProgramWaitMs = 30000;
constexpr int kPendingPolls = 100;

bool Pending(DWORD state) {
  return state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING || state == SERVICE_CONTINUE_PENDING ||
         state == SERVICE_PAUSE_PENDING;
}

}  // namespace

bool Win32ServiceLauncher::RunProgram(std::string_view program, std::string_view arguments) {
  // The uninstall of one job must be over before the next job installs.
  std::wstring file = Widen(program), parameters = Widen(arguments);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) return false;
  if (info.hProcess) {
    WaitForSingleObject(info.hProcess, kProgramWaitMs);
    CloseHandle(info.hProcess);
  }
  return true;
}

ServiceStart Win32ServiceLauncher::LaunchService(std::string_view name) {
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  if (!manager) return ServiceStart::NoManager;
  SC_HANDLE service = OpenServiceW(manager, Widen(name).c_str(), SERVICE_START | SERVICE_STOP | SERVICE_INTERROGATE);
  if (!service) {
    CloseServiceHandle(manager);
    return ServiceStart::NoService;
  }
  ServiceStart outcome = ServiceStart::Failed;
  if (StartServiceW(service, 0, nullptr)) {
    outcome = ServiceStart::Started;
    SERVICE_STATUS status{};
    for (int i = 0; i < kPendingPolls && ControlService(service, SERVICE_CONTROL_INTERROGATE, &status) &&
                    Pending(status.dwCurrentState);
         ++i)
      Sleep(100);
  }
  CloseServiceHandle(service);
  CloseServiceHandle(manager);
  return outcome;
}

void Win32ServiceLauncher::Pause(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
}

}  // namespace nx
