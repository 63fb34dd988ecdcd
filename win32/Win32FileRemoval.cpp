#include "win32/Win32FileRemoval.h"

#include <shellapi.h>

#include "core/Texts.h"
#include "win32/LongPath.h"
#include "win32/WideText.h"

namespace nx {
namespace {

std::optional<DWORD> LinkCount(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool read = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return read ? std::optional<DWORD>(info.nNumberOfLinks) : std::nullopt;
}

// A second name for the file beside it, which outlives a delete for good.
std::optional<std::wstring> MakeKeeper(std::string_view path) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::wstring keeper = LongPathForm(std::string(path) + ".nxkeep" + std::to_string(GetCurrentProcessId()) + "-" +
                                       std::to_string(++counter));
    if (CreateHardLinkW(keeper.c_str(), LongPathForm(path).c_str(), nullptr)) return keeper;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> Win32FileRemoval::Attributes(std::string_view path) {
  refusal_.clear();
  DWORD attributes = GetFileAttributesW(LongPathForm(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool Win32FileRemoval::SetAttributes(std::string_view path, std::uint32_t attributes) {
  refusal_.clear();
  return SetFileAttributesW(LongPathForm(path).c_str(), attributes) != 0;
}

bool Win32FileRemoval::RemoveFile(std::string_view path) {
  refusal_.clear();
  return DeleteFileW(LongPathForm(path).c_str()) != 0;
}

bool Win32FileRemoval::RenameFile(std::string_view from, std::string_view to) {
  refusal_.clear();
  return MoveFileW(LongPathForm(from).c_str(), LongPathForm(to).c_str()) != 0;
}

bool Win32FileRemoval::RemoveFolder(std::string_view path) {
  refusal_.clear();
  return RemoveDirectoryW(LongPathForm(path).c_str()) != 0;
}

// The move to the bin renames the file, so a second name made first still
// shares it afterwards; a delete for good leaves the second name alone, and
// it takes the file's place again. Without a second name (a drive that has
// none, such as FAT or most network drives) there is no telling, and such
// drives have no bin: the file stays.
bool Win32FileRemoval::MoveToRecycleBin(std::string_view path) {
  refusal_.clear();
  const std::wstring wide = LongPathForm(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  std::optional<std::wstring> keeper;
  std::optional<DWORD> links;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) keeper = MakeKeeper(path);
  if (keeper) links = LinkCount(*keeper);
  if (!links) {
    if (keeper) DeleteFileW(keeper->c_str());
    refusal_ = Text(Str::RecycleBinCannotTake);
    return false;
  }
  nx::MoveToRecycleBin(path);  // its answer is no proof either way
  const bool gone = GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
  if (gone && LinkCount(*keeper) < links) {
    MoveFileW(keeper->c_str(), wide.c_str());
    refusal_ = Text(Str::RecycleBinCannotTake);
    return false;
  }
  // A read-only file's second name is read-only too; a file that stayed
  // gets its attributes back.
  if (!DeleteFileW(keeper->c_str()) && SetFileAttributesW(keeper->c_str(), FILE_ATTRIBUTE_NORMAL)) {
    DeleteFileW(keeper->c_str());
    if (!gone) SetFileAttributesW(wide.c_str(), attributes);
  }
  return gone;
}

std::string Win32FileRemoval::LastErrorText() {
  if (!refusal_.empty()) return refusal_;
  const DWORD error = GetLastError();
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  // The system ends its texts with a line break, which a log line cannot hold.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return message.empty() ? std::to_string(error) : Narrow(message);
}

bool MoveToRecycleBin(std::string_view path) {
  // A list of one path, ended by an empty entry.
  std::wstring from = Widen(path);
  from.push_back(L'\0');
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
  return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

void EmptyRecycleBin(HWND owner) {
  HMODULE shell = LoadLibraryW(L"Shell32.dll");
  if (!shell) {
    MessageBoxW(owner, Widen(Text(Str::Shell32NotLoaded)).c_str(), Widen(Text(Str::AppTitle)).c_str(),
                MB_OK | MB_ICONERROR);
    return;
  }
  using EmptyBin = HRESULT(WINAPI*)(HWND, LPCSTR, DWORD);
  if (auto empty = reinterpret_cast<EmptyBin>(reinterpret_cast<void*>(GetProcAddress(shell, "SHEmptyRecycleBinA"))))
    empty(owner, nullptr, SHERB_NOCONFIRMATION | SHERB_NOSOUND);
  FreeLibrary(shell);
}

}  // namespace nx
