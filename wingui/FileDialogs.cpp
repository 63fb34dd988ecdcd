/*
 * Shows the Win32 common open and save dialogs and the shell's folder browser, converting text in
 * with Widen and the chosen path out with Narrow. A cancelled dialog gives nullopt. The open and
 * save functions both go through Ask, which differs between them only in its flags and in whether
 * a default extension and a proposed name are passed.
 */
#include "wingui/FileDialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "win32/WideText.h"

namespace nx::gui {
namespace {

std::optional<std::string> Ask(HWND owner, const std::string& filterText, const std::string& defaultExtension,
                               const std::string& fileName, bool save) {
  // The dialog wants its pairs separated by NULs and ended by two.
  std::wstring filter = Widen(filterText);
  // The string follows the "description|pattern" layout, so "Text|*.txt" becomes "Text", NUL,
  // "*.txt", NUL, and then the two NULs that end the list.
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.append(2, L'\0');
  std::wstring extension = Widen(defaultExtension);
  // This buffer of 32768 wide characters gives long paths room. The proposed name is copied in
  // with at least one NUL left at the end, so the dialog always gets a terminated string.
  std::vector<wchar_t> path(32768, L'\0');
  std::wstring proposed = Widen(fileName);
  proposed.copy(path.data(), std::min(proposed.size(), path.size() - 1));

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  // A null default extension means the dialog adds none to a typed name.
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // OFN_NOCHANGEDIR leaves the process's current directory as it was before the dialog.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!chosen) return std::nullopt;
  return Narrow(path.data());
}

}  // namespace

std::optional<std::string> AskSaveFile(HWND owner, const std::string& filter, const std::string& defaultExtension,
                                       const std::string& fileName) {
  return Ask(owner, filter, defaultExtension, fileName, true);
}

std::optional<std::string> AskOpenFile(HWND owner, const std::string& filter) {
  return Ask(owner, filter, "", "", false);
}

std::optional<std::string> AskFolder(HWND owner, const std::string& title) {
  std::wstring caption = Widen(title);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = caption.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  // The shell allocates the returned item list, and it must be freed with CoTaskMemFree whether or
  // not a file-system path can be read from it.
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  bool named = SHGetPathFromIDListW(chosen, path);
  CoTaskMemFree(chosen);
  if (!named) return std::nullopt;
  return Narrow(path);
}

}  // namespace nx::gui
