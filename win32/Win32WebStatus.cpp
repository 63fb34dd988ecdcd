#include "win32/Win32WebStatus.h"

#include <windows.h>

#include <wininet.h>

#include "win32/WideText.h"

namespace nx {
namespace {

// A server that never answers must not hold "All" for long. WinInet takes
// the receive timeout only on connection and request handles, so the request
// is made from its parts rather than with InternetOpenUrl.
constexpr DWORD kTimeoutMs = 4000;

struct InternetHandle {
  HINTERNET handle;
  ~InternetHandle() {
    if (handle) InternetCloseHandle(handle);
  }
};

void LimitTime(HINTERNET handle) {
  DWORD timeout = kTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
    InternetSetOptionW(handle, option, &timeout, sizeof(timeout));
}

}  // namespace

std::string Win32WebStatus::StatusCode(std::string_view url) {
  const std::wstring wide = Widen(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(wide.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0) return {};
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return {};
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path = std::wstring(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength) +
                      std::wstring(parts.lpszExtraInfo ? parts.lpszExtraInfo : L"", parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  InternetHandle session{InternetOpenW(L"InetURL:/1.0", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
  if (!session.handle) return {};
  LimitTime(session.handle);
  InternetHandle connection{
      InternetConnectW(session.handle, host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)};
  if (!connection.handle) return {};
  LimitTime(connection.handle);
  // A redirect is the answer itself: only 302 of them counts.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  InternetHandle request{
      HttpOpenRequestW(connection.handle, L"GET", path.c_str(), nullptr, nullptr, nullptr, flags, 0)};
  if (!request.handle) return {};
  LimitTime(request.handle);
  if (!HttpSendRequestW(request.handle, nullptr, 0, nullptr, 0)) return {};
  wchar_t status[32] = {};
  DWORD size = sizeof(status) - sizeof(wchar_t);
  if (!HttpQueryInfoW(request.handle, HTTP_QUERY_STATUS_CODE, status, &size, nullptr)) return {};
  return Narrow(status);
}

}  // namespace nx
