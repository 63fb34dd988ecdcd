/*
 * Lists and deletes entries of the WinInet URL cache through function pointers that are looked up
 * once in wininet.dll. Enumerate first tries the Ex pair of functions, using a filter that covers
 * all entry types. It falls back to the plain pair only when that pass reported nothing. Both
 * passes run through EnumerateWith, which owns the growing entry buffer and converts each raw
 * entry into a UrlCacheEntry for the callback. When the needed functions are missing, Enumerate
 * does nothing and Delete returns false.
 */
#include "win32/Win32UrlCache.h"

#include <windows.h>

#include <wininet.h>

#include <vector>

#include "win32/WideText.h"

namespace nx {
namespace {

// The two entry types wininet.h leaves out.
constexpr DWORD kStableEntry = 0x00000002;
constexpr DWORD kOcxEntry = 0x00020000;
constexpr DWORD kAllEntryTypes = NORMAL_CACHE_ENTRY | kStableEntry | STICKY_CACHE_ENTRY | COOKIE_CACHE_ENTRY |
                                 URLHISTORY_CACHE_ENTRY | TRACK_OFFLINE_CACHE_ENTRY | TRACK_ONLINE_CACHE_ENTRY |
                                 SPARSE_CACHE_ENTRY | kOcxEntry;

using FindFirstEx = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, GROUPID, LPINTERNET_CACHE_ENTRY_INFOW, LPDWORD, LPVOID,
                                    LPDWORD, LPVOID);
using FindNextEx = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOW, LPDWORD, LPVOID, LPDWORD, LPVOID);
using FindFirst = HANDLE(WINAPI*)(LPCWSTR, LPINTERNET_CACHE_ENTRY_INFOW, LPDWORD);
using FindNext = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOW, LPDWORD);
using FindClose = BOOL(WINAPI*)(HANDLE);
using DeleteEntry = BOOL(WINAPI*)(LPCWSTR);

// A pointer stays null when wininet.dll or that export is missing, and every caller checks before
// calling.
struct WinInet {
  FindFirstEx findFirstEx = nullptr;
  FindNextEx findNextEx = nullptr;
  FindFirst findFirst = nullptr;
  FindNext findNext = nullptr;
  FindClose findClose = nullptr;
  DeleteEntry deleteEntry = nullptr;
};

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  // A null module gives null for each function without calling GetProcAddress.
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

const WinInet& Functions() {
  // The lookup runs once, on first use, and the module is never freed here, so the pointers stay
  // valid for the rest of the process.
  static const WinInet functions = [] {
    HMODULE module = LoadLibraryW(L"wininet.dll");
    return WinInet{Lookup<FindFirstEx>(module, "FindFirstUrlCacheEntryExW"),
                   Lookup<FindNextEx>(module, "FindNextUrlCacheEntryExW"),
                   Lookup<FindFirst>(module, "FindFirstUrlCacheEntryW"),
                   Lookup<FindNext>(module, "FindNextUrlCacheEntryW"),
                   Lookup<FindClose>(module, "FindCloseUrlCache"),
                   Lookup<DeleteEntry>(module, "DeleteUrlCacheEntryW")};
  }();
  return functions;
}

std::uint64_t LocalTicks(const FILETIME& time) {
  // A zero FILETIME means no time was stored. It stays 0 rather than being shifted by the local
  // offset.
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return 0;
  FILETIME local;
  if (!FileTimeToLocalFileTime(&time, &local)) return 0;
  // Joins the two halves into one count of 100-nanosecond ticks.
  return (std::uint64_t{local.dwHighDateTime} << 32) | local.dwLowDateTime;
}

UrlCacheEntry ToEntry(const INTERNET_CACHE_ENTRY_INFOW& info) {
  // Null string pointers become empty strings. The size joins its halves: for example, dwSizeHigh
  // 1 and dwSizeLow 0 give 4294967296.
  return {.url = info.lpszSourceUrlName ? Narrow(info.lpszSourceUrlName) : std::string(),
          .localFile = info.lpszLocalFileName ? Narrow(info.lpszLocalFileName) : std::string(),
          .size = (std::uint64_t{info.dwSizeHigh} << 32) | info.dwSizeLow,
          .lastModified = LocalTicks(info.LastModifiedTime),
          .expires = LocalTicks(info.ExpireTime)};
}

// One enumeration from the first entry to the closing call; the buffer grows
// whenever an entry does not fit. Returns how many entries it found.
template <typename First, typename Next>
int EnumerateWith(const First& first, const Next& next, const std::function<void(const UrlCacheEntry&)>& onEntry) {
  // 512 eight-byte words is 4096 bytes, and the uint64_t elements keep the start aligned for the
  // cast to the entry structure.
  std::vector<std::uint64_t> buffer(512);
  auto info = [&buffer] { return reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOW>(buffer.data()); };
  auto call = [&](auto&& function) {
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(buffer[0]));
    auto result = function(info(), &size);
    // There is only one retry. The failed call has put the needed byte count in size, and the
    // division plus one rounds up to whole words: 5000 bytes becomes 626 words, which is 5008
    // bytes. If the retry also fails, the falsy result ends the enumeration.
    if (!result && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
      buffer.resize(size / sizeof(buffer[0]) + 1);
      size = static_cast<DWORD>(buffer.size() * sizeof(buffer[0]));
      result = function(info(), &size);
    }
    return result;
  };
  HANDLE find = call(first);
  // A null handle means the first call found nothing or failed, and nothing is reported.
  if (!find) return 0;
  int count = 0;
  do {
    ++count;
    onEntry(ToEntry(*info()));
  } while (call([&](LPINTERNET_CACHE_ENTRY_INFOW entry, LPDWORD size) { return next(find, entry, size); }));
  // findClose is not null here, because Enumerate checks it before starting any enumeration.
  Functions().findClose(find);
  return count;
}

}  // namespace

void Win32UrlCache::Enumerate(std::string_view pattern, const std::function<void(const UrlCacheEntry&)>& onEntry) {
  const WinInet& f = Functions();
  // Without findClose no enumeration is started, since its handle could not be closed.
  if (!f.findClose) return;
  const std::wstring wide = Widen(pattern);
  int found = 0;
  if (f.findFirstEx && f.findNextEx)
    found = EnumerateWith(
        [&](LPINTERNET_CACHE_ENTRY_INFOW info, LPDWORD size) {
          // No flags, the all-types filter and group 0, so every entry matching the pattern is
          // listed.
          return f.findFirstEx(wide.c_str(), 0, kAllEntryTypes, 0, info, size, nullptr, nullptr, nullptr);
        },
        [&](HANDLE find, LPINTERNET_CACHE_ENTRY_INFOW info, LPDWORD size) {
          return f.findNextEx(find, info, size, nullptr, nullptr, nullptr);
        },
        onEntry);
  // Some WinInets (Wine's) answer the Ex enumeration with nothing at all.
  if (found == 0 && f.findFirst && f.findNext)
    EnumerateWith([&](LPINTERNET_CACHE_ENTRY_INFOW info,
                      LPDWORD size) { return f.findFirst(wide.c_str(), info, size); },
                  f.findNext, onEntry);
}

bool Win32UrlCache::Delete(std::string_view url) {
  const WinInet& f = Functions();
  // A missing DeleteUrlCacheEntryW gives false without any call.
  return f.deleteEntry && f.deleteEntry(Widen(url).c_str());
}

}  // namespace nx
