/*
 * Splits an http or https address, then opens session, connection and request handles in turn,
 * each with short timeouts, and sends the GET. Any failed step returns early, and the handles made
 * so far close as they leave scope.
 */
#include "win32/InternetRequest.h"

#include <string>

#include "win32/WideText.h"

namespace nx {
namespace {

// A server that never answers must not hold the program for long. WinInet
// takes the timeouts only on connection and request handles, so the request
// is made from its parts rather than with InternetOpenUrl.
constexpr DWORD kTimeoutMs = 4000;

void LimitTime(HINTERNET handle) {
  DWORD timeout = kTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
    InternetSetOptionW(handle, option, &timeout, sizeof(timeout));
}

}  // namespace

InternetRequest SendGetRequest(std::string_view agent, std::string_view url, DWORD flags) {
  InternetRequest sent;
  const std::wstring wide = Widen(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof(parts);
  // Nonzero lengths with null pointers make InternetCrackUrlW point into wide rather than copy, so
  // wide must outlive parts and the parts are not null-terminated.
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(wide.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0) return sent;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return sent;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path = std::wstring(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength) +
                      std::wstring(parts.lpszExtraInfo ? parts.lpszExtraInfo : L"", parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  InternetHandle session{InternetOpenW(Widen(agent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
  if (!session.handle) return sent;
  LimitTime(session.handle);
  InternetHandle connection{
      InternetConnectW(session.handle, host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)};
  if (!connection.handle) return sent;
  LimitTime(connection.handle);
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  InternetHandle request{
      HttpOpenRequestW(connection.handle, L"GET", path.c_str(), nullptr, nullptr, nullptr, flags, 0)};
  if (!request.handle) return sent;
  LimitTime(request.handle);
  if (!HttpSendRequestW(request.handle, nullptr, 0, nullptr, 0)) return sent;
  // Members are destroyed in reverse order, so the request handle closes before its connection and
  // session.
  return {std::move(session), std::move(connection), std::move(request)};
}

DWORD ResponseStatus(HINTERNET request) {
  DWORD status = 0, size = sizeof(status);
  // HTTP_QUERY_FLAG_NUMBER makes the status arrive as a DWORD rather than text.
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
  return status;
}

}  // namespace nx
