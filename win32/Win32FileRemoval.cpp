#include "win32/Win32FileRemoval.h"

#include <shellapi.h>

#include "core/Texts.h"
#include "win32/LongPath.h"
#include "win32/WideText.h"

namespace nx {

std::optional<std::uint32_t> Win32FileRemoval::Attributes(std::string_view path) {
  DWORD attributes = GetFileAttributesW(LongPathForm(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool Win32FileRemoval::SetAttributes(std::string_view path, std::uint32_t attributes) {
  return SetFileAttributesW(LongPathForm(path).c_str(), attributes) != 0;
}

bool Win32FileRemoval::RemoveFile(std::string_view path) {
  return DeleteFileW(LongPathForm(path).c_str()) != 0;
}

bool Win32FileRemoval::RenameFile(std::string_view from, std::string_view to) {
  return MoveFileW(LongPathForm(from).c_str(), LongPathForm(to).c_str()) != 0;
}

bool Win32FileRemoval::RemoveFolder(std::string_view path) {
  return RemoveDirectoryW(LongPathForm(path).c_str()) != 0;
}

bool Win32FileRemoval::MoveToRecycleBin(std::string_view path) {
  return nx::MoveToRecycleBin(path);
}

std::string Win32FileRemoval::LastErrorText() {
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
