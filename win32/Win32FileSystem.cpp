#include "win32/Win32FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "core/TextUtil.h"
#include "win32/WideText.h"

namespace nx {

bool Win32FileSystem::DirectoryExists(std::string_view path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FileExists(std::string_view path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::MakeDirectory(std::string_view path) {
  return CreateDirectoryW(Widen(path).c_str(), nullptr) != 0;
}

bool Win32FileSystem::AppendToFile(std::string_view path, std::string_view bytes) {
  // Others may read and even write while we append; we never wait for them.
  HANDLE file = CreateFileW(Widen(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ok = CloseHandle(file) && ok;
  return ok && written == bytes.size();
}

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30)), written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written != chunk) return false;
    bytes.remove_prefix(chunk);
  }
  return true;
}

// A sibling no one else has: made anew (never opened when it exists), its
// name unique to this process and this write.
HANDLE CreateSibling(const std::wstring& target, std::wstring& name) {
  static std::atomic<unsigned> writes{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++writes) + L".neatrix-new";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::optional<std::string> Win32FileSystem::ReadFile(std::string_view path, size_t limit) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) < SIZE_MAX) {
    std::string data(std::min<size_t>(static_cast<size_t>(size.QuadPart), limit), '\0');
    size_t done = 0;
    DWORD read = 1;
    while (done < data.size() && read > 0) {
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
      if (!::ReadFile(file, data.data() + done, chunk, &read, nullptr)) break;
      done += read;
    }
    if (done == data.size()) bytes = std::move(data);
  }
  CloseHandle(file);
  return bytes;
}

namespace {

class Win32FileReader : public FileReader {
public:
  explicit Win32FileReader(HANDLE file) : file_(file) {}
  ~Win32FileReader() override { CloseHandle(file_); }
  Win32FileReader(const Win32FileReader&) = delete;
  Win32FileReader& operator=(const Win32FileReader&) = delete;

  size_t Read(char* buffer, size_t size) override {
    DWORD read = 0;
    if (!::ReadFile(file_, buffer, static_cast<DWORD>(std::min<size_t>(size, 1u << 30)), &read, nullptr)) return 0;
    return read;
  }

  std::optional<FileIdentity> Identity() override {
    // The count of names is cheap to ask; the volume's serial number is not.
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file_, FileStandardInfo, &standard, sizeof standard)) return std::nullopt;
    if (standard.NumberOfLinks <= 1) return FileIdentity{};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file_, &info)) return std::nullopt;
    return FileIdentity{info.nNumberOfLinks, info.dwVolumeSerialNumber,
                        static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
  }

private:
  HANDLE file_;
};

}  // namespace

std::unique_ptr<FileReader> Win32FileSystem::OpenForReading(std::string_view path) {
  // Read once from start to end: the cache may read ahead and drop behind.
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32FileReader>(file);
}

bool Win32FileSystem::WriteWholeFile(std::string_view path, std::string_view bytes) {
  std::wstring target = Widen(path), temporary;
  // Windows refuses to replace a read-only file, Wine does not: refused on both.
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)) return false;
  HANDLE file = CreateSibling(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  // The move hands the sibling's attributes to the file, so it takes the old
  // one's first; archive marks the change, as a write in place would.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (old != INVALID_FILE_ATTRIBUTES && !(old & FILE_ATTRIBUTE_DIRECTORY))
    ok = ok && SetFileAttributesW(temporary.c_str(), (old & kKept) | FILE_ATTRIBUTE_ARCHIVE);
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

std::string Win32AnsiCodec::FromAnsi(std::string ansi) const {
  if (IsAscii(ansi)) return ansi;
  int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length);
  ansi.clear();
  ansi.shrink_to_fit();
  return Narrow(wide);
}

std::string Win32AnsiCodec::ToAnsi(std::string_view utf8) const {
  // Snapshots of whole disks pass through here; most of their text is ASCII.
  if (IsAscii(utf8)) return std::string(utf8);
  std::wstring wide = Widen(utf8);
  std::string out;
  out.reserve(wide.size());
  char buffer[8];
  for (size_t i = 0; i < wide.size(); ++i) {
    size_t units = IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]) ? 2 : 1;
    BOOL lossy = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data() + i, static_cast<int>(units), buffer,
                                     sizeof buffer, nullptr, &lossy);
    if (length > 0 && !lossy) {
      out.append(buffer, static_cast<size_t>(length));
    } else {
      char32_t cp = units == 2 ? 0x10000 + ((wide[i] - 0xD800) << 10) + (wide[i + 1] - 0xDC00) : wide[i];
      out += CodePointMarker(cp);
    }
    i += units - 1;
  }
  return out;
}

std::optional<std::string> Win32AnsiCodec::ToAnsiExactly(std::string_view utf8) const {
  if (GetACP() == CP_UTF8) return std::string(utf8);  // holds everything; asking for lost characters would fail
  std::wstring wide = Widen(utf8);
  if (wide.empty()) return std::string();
  int length = static_cast<int>(wide.size());
  BOOL lossy = FALSE;
  int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return std::nullopt;
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

DateTime SystemClock::Now() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ToDateTime({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds});
}

}  // namespace nx
