#pragma once
// A GET request through WinInet, sent within a few seconds or not at all.
#include <windows.h>

#include <wininet.h>

#include <string_view>

namespace nx {

struct InternetHandle {
  HINTERNET handle = nullptr;
  InternetHandle() = default;
  explicit InternetHandle(HINTERNET h) : handle(h) {}
  InternetHandle(InternetHandle&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
  InternetHandle& operator=(InternetHandle&&) = delete;
  ~InternetHandle() {
    if (handle) InternetCloseHandle(handle);
  }
};

struct InternetRequest {
  InternetHandle session, connection, request;
  explicit operator bool() const { return request.handle != nullptr; }
};

// Sends a GET for an http or https address; a request without a handle when
// it could not be sent. flags go to HttpOpenRequest.
InternetRequest SendGetRequest(std::string_view agent, std::string_view url, DWORD flags);
// The status code the server answered, 0 when there is none.
DWORD ResponseStatus(HINTERNET request);

}  // namespace nx
