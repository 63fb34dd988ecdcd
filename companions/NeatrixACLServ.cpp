// NeatrixACLServ.exe: the auto-complete service. "/INSTALL" registers it and
// records the user who asked, started as the service it does the job the
// handshake key names for that user, "/UNINSTALL" removes it again.
#include <windows.h>

#include <sddl.h>
#include <shellapi.h>

#include <string>

#include "cleaners/registry/AutoCompleteJob.h"
#include "cleaners/registry/AutoCompleteKeys.h"
#include "win32/LanguageModule.h"
#include "win32/SystemIdentity.h"
#include "win32/WideText.h"
#include "win32/Win32Registry.h"

namespace {

using nx::Widen;

const std::wstring kService = Widen(nx::kAutoCompleteServiceName);
SERVICE_STATUS_HANDLE statusHandle = nullptr;

// The service runs under its own account; the user's hive is found by SID.
std::string ProcessUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
  std::string sid;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::string buffer(size, '\0');
  wchar_t* text = nullptr;
  if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    sid = nx::Narrow(text);
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}

// A service left running by an interrupted job is stopped before it is
// reused or removed.
void StopService(SC_HANDLE service) {
  SERVICE_STATUS status{};
  if (!QueryServiceStatus(service, &status) || status.dwCurrentState == SERVICE_STOPPED) return;
  ControlService(service, SERVICE_CONTROL_STOP, &status);
  for (int i = 0; i < 50 && QueryServiceStatus(service, &status) && status.dwCurrentState != SERVICE_STOPPED; ++i)
    Sleep(100);
}

// Installs the service, or takes over one an interrupted job left behind.
bool Install() {
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE);
  if (!manager) return false;
  const std::wstring command = L"\"" + Widen(nx::ProgramPath()) + L"\"";
  SC_HANDLE service = CreateServiceW(manager, kService.c_str(), kService.c_str(), SERVICE_ALL_ACCESS,
                                     SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                     command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!service && GetLastError() == ERROR_SERVICE_EXISTS) {
    service = OpenServiceW(manager, kService.c_str(), SERVICE_ALL_ACCESS);
    if (service) {
      StopService(service);
      ChangeServiceConfigW(service, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                           command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
  }
  if (service) CloseServiceHandle(service);
  CloseServiceHandle(manager);
  if (!service) return false;
  nx::Win32Registry registry;
  return nx::MarkServiceInstalled(registry, nx::LogonUserName(), ProcessUserSid());
}

bool Uninstall() {
  nx::Win32Registry registry;
  nx::MarkServiceUninstalled(registry);
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  if (!manager) return false;
  SC_HANDLE service = OpenServiceW(manager, kService.c_str(), DELETE | SERVICE_STOP | SERVICE_QUERY_STATUS);
  bool removed = false;
  if (service) {
    StopService(service);
    removed = DeleteService(service);
    CloseServiceHandle(service);
  }
  CloseServiceHandle(manager);
  return removed;
}

void Report(DWORD state) {
  SERVICE_STATUS status{};
  status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  status.dwCurrentState = state;
  SetServiceStatus(statusHandle, &status);
}

// The job is short and runs to its end; every control just asks for the
// state, which the manager already knows.
DWORD WINAPI Control(DWORD, DWORD, void*, void*) {
  return NO_ERROR;
}

void WINAPI ServiceMain(DWORD, LPWSTR*) {
  statusHandle = RegisterServiceCtrlHandlerExW(kService.c_str(), Control, nullptr);
  if (!statusHandle) return;
  Report(SERVICE_RUNNING);
  nx::Win32Registry registry;
  nx::RunAutoCompleteJob(registry);
  Report(SERVICE_STOPPED);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring command = args && count > 1 ? args[1] : L"";
  if (args) LocalFree(args);
  if (_wcsicmp(command.c_str(), L"/INSTALL") == 0) return Install() ? 0 : 1;
  if (_wcsicmp(command.c_str(), L"/UNINSTALL") == 0) return Uninstall() ? 0 : 1;
  std::wstring name = kService;
  SERVICE_TABLE_ENTRYW table[] = {{name.data(), ServiceMain}, {nullptr, nullptr}};
  return StartServiceCtrlDispatcherW(table) ? 0 : 1;
}
