/*
 * Fetches one address with WinInet into a temporary file beside the target, then moves that file
 * over the target only when the body arrived whole. Download sends an uncached GET without
 * following redirects and reports a redirect's absolute Location. It refuses any answer other than
 * 200 and any announced length above the limit, then streams the body in blocks and calls onBlock
 * after each one. The helpers read headers and reserve the partial file, and OpenFile closes its
 * handle when the write scope ends.
 */
#include "win32/Win32WebDownload.h"

#include <optional>
#include <string>
#include <vector>

#include "win32/InternetRequest.h"
#include "win32/LongPath.h"
#include "win32/WideText.h"

namespace nx {
namespace {

std::optional<std::uint64_t> ContentLength(HINTERNET request) {
  wchar_t text[32] = {};
  // The size is in bytes and leaves room for a terminator, so at most 31 characters are read.
  DWORD size = sizeof(text) - sizeof(wchar_t);
  if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return std::nullopt;
  try {
    // A length that is missing or cannot be parsed gives nullopt, which Download treats as unknown
    // rather than as zero.
    return std::stoull(std::wstring(text));
  } catch (...) {
    return std::nullopt;
  }
}

bool IsRedirect(DWORD status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The Location header made absolute against the address asked; empty when
// there is none.
std::string RedirectTarget(HINTERNET request, std::string_view url) {
  std::wstring location(1024, L'\0');
  DWORD size = static_cast<DWORD>(location.size() * sizeof(wchar_t));
  if (!HttpQueryInfoW(request, HTTP_QUERY_LOCATION, location.data(), &size, nullptr)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    // On this error, size holds the needed byte count; the extra character leaves room for the
    // terminator.
    location.assign(size / sizeof(wchar_t) + 1, L'\0');
    if (!HttpQueryInfoW(request, HTTP_QUERY_LOCATION, location.data(), &size, nullptr)) return {};
  }
  // After a successful query, size is the byte length without the terminator.
  location.resize(size / sizeof(wchar_t));
  std::wstring combined(4096, L'\0');
  // Unlike HttpQueryInfoW, InternetCombineUrlW counts this length in characters.
  DWORD length = static_cast<DWORD>(combined.size());
  if (location.empty() ||
      !InternetCombineUrlW(Widen(url).c_str(), location.c_str(), combined.data(), &length, ICU_NO_ENCODE))
    return {};
  combined.resize(length);
  return Narrow(combined);
}

// A new, empty file beside the target that no one else uses.
std::wstring FreshFileBeside(std::string_view target) {
  const std::string path(target);
  const size_t slash = path.find_last_of('\\');
  // A target without a backslash uses the current folder; otherwise the folder keeps its trailing
  // backslash.
  const std::wstring folder = Widen(slash == std::string::npos ? "." : path.substr(0, slash + 1));
  wchar_t name[MAX_PATH] = {};
  // With 0 as the unique number, GetTempFileNameW picks an unused name and creates the empty file,
  // which reserves it.
  if (!GetTempFileNameW(folder.c_str(), L"nxd", 0, name)) return {};
  return name;
}

struct OpenFile {
  HANDLE handle;
  ~OpenFile() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

bool Win32WebDownload::AttemptConnect() {
  return InternetAttemptConnect(0) == ERROR_SUCCESS;
}

DownloadResult Win32WebDownload::Download(std::string_view agent, std::string_view url, std::string_view target,
                                          std::uint64_t limit,
                                          const std::function<void(std::uint64_t received)>& onBlock) {
  DownloadResult result;
  const InternetRequest sent =
      SendGetRequest(agent, url, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT);
  if (!sent) return result;
  const DWORD status = ResponseStatus(sent.request.handle);
  // The redirect is recorded, but the status is not 200, so the next line returns with complete
  // still false.
  if (IsRedirect(status)) result.redirect = RedirectTarget(sent.request.handle, url);
  if (status != HTTP_STATUS_OK) return result;
  const std::optional<std::uint64_t> announced = ContentLength(sent.request.handle);
  // An unknown length goes ahead; the limit is then enforced block by block while reading.
  if (announced && *announced > limit) return result;
  const std::wstring partial = FreshFileBeside(target);
  if (partial.empty()) return result;
  bool ended = false, written = true;
  {
    // Sharing is 0 and CREATE_ALWAYS reuses the empty file made by GetTempFileNameW; the handle
    // closes at the end of this block, before the file is moved or deleted.
    OpenFile file{
        CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    written = file.handle != INVALID_HANDLE_VALUE;
    std::vector<char> block(kDownloadBlock);
    while (written) {
      DWORD got = 0;
      // A read failure leaves ended false, so the download is not complete.
      if (!InternetReadFile(sent.request.handle, block.data(), kDownloadBlock, &got)) break;
      if (got == 0) {
        ended = true;
        break;
      }
      DWORD put = 0;
      written = WriteFile(file.handle, block.data(), got, &put, nullptr) && put == got;
      // A block counts even when its write failed; written is false then, so the loop stops.
      result.bytes += got;
      // Going past the limit stops before onBlock and leaves ended false. For example, with a
      // limit of 100, a total of 120 received bytes breaks out here.
      if (result.bytes > limit) break;
      onBlock(result.bytes);
    }
  }
  // A known length must match the received bytes exactly.
  result.complete = ended && written && (!announced || *announced == result.bytes);
  if (result.complete)
    result.complete = MoveFileExW(partial.c_str(), LongPathForm(target).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  // After any failure the partial file is removed and the existing target is left as it was.
  if (!result.complete) DeleteFileW(partial.c_str());
  return result;
}

}  // namespace nx
