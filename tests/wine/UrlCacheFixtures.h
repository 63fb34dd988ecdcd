#pragma once
// Cache entries and cookies made through WinInet's own calls in the test
// prefix, under a host name no test ever contacts; every one is removed
// again when the fixture goes.
#include <windows.h>

#include <wininet.h>

#include <set>
#include <string>
#include <vector>

#include "win32/Win32UrlCache.h"
#include "win32/WideText.h"

namespace nx::test {

inline constexpr const char* kCacheHost = "http://neatrix.test/";

class UrlCacheFixtures {
public:
  UrlCacheFixtures() = default;
  UrlCacheFixtures(const UrlCacheFixtures&) = delete;
  UrlCacheFixtures& operator=(const UrlCacheFixtures&) = delete;
  ~UrlCacheFixtures() {
    for (const std::string& url : urls_) DeleteUrlCacheEntryW(Widen(url).c_str());
    for (const Cookie& cookie : cookies_)
      InternetSetCookieW(Widen(cookie.url).c_str(), Widen(cookie.name).c_str(),
                         L"0; expires=Thu, 01-Jan-1970 00:00:00 GMT");
    std::vector<std::string> left;
    Win32UrlCache().Enumerate("Cookie:", [&](const UrlCacheEntry& entry) {
      if (entry.url.find("@neatrix.test") != std::string::npos) left.push_back(entry.url);
    });
    for (const std::string& url : left) DeleteUrlCacheEntryW(Widen(url).c_str());
  }

  // A committed entry with its local file; returns that file's path.
  std::string Commit(const std::string& path, const std::string& bytes, SYSTEMTIME modified) {
    const std::string url = kCacheHost + path;
    wchar_t file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryW(Widen(url).c_str(), static_cast<DWORD>(bytes.size()), L"", file, 0)) return {};
    HANDLE handle = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    FILETIME time{}, none{};
    SystemTimeToFileTime(&modified, &time);
    if (!CommitUrlCacheEntryW(Widen(url).c_str(), file, none, time, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr,
                              nullptr))
      return {};
    urls_.push_back(url);
    return Narrow(file);
  }

  // A cookie with an expiry, so that the cache keeps it.
  void SetCookie(const std::string& path, const std::string& name) {
    const std::string url = kCacheHost + path;
    InternetSetCookieW(Widen(url).c_str(), Widen(name).c_str(), L"1; expires=Sat, 01-Jan-2039 00:00:00 GMT");
    cookies_.push_back({url, name});
  }

private:
  struct Cookie {
    std::string url, name;
  };
  std::vector<std::string> urls_;
  std::vector<Cookie> cookies_;
};

// The real cache, showing only what the fixtures made, so that entries other
// tests leave in the prefix change nothing.
class FixtureUrlCache : public UrlCache {
public:
  void Enumerate(std::string_view pattern, const std::function<void(const UrlCacheEntry&)>& onEntry) override {
    real_.Enumerate(pattern, [&](const UrlCacheEntry& entry) {
      if (entry.url.find("neatrix.test") != std::string::npos) onEntry(entry);
    });
  }
  bool Delete(std::string_view url) override { return real_.Delete(url); }

private:
  Win32UrlCache real_;
};

// Cookie entries whose local files are fixture files with chosen names;
// the deletion of those in `refused` fails.
class NamedCookies : public UrlCache {
public:
  std::vector<UrlCacheEntry> entries;
  std::set<std::string, std::less<>> refused;
  std::vector<std::string> deleted;
  void Enumerate(std::string_view pattern, const std::function<void(const UrlCacheEntry&)>& onEntry) override {
    if (pattern == "Cookie:")
      for (const UrlCacheEntry& entry : entries) onEntry(entry);
  }
  bool Delete(std::string_view url) override {
    deleted.emplace_back(url);
    return !refused.contains(url);
  }
};

}  // namespace nx::test
