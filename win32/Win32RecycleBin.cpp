#include "win32/Win32RecycleBin.h"

#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <optional>

#include "win32/ComObjects.h"
#include "win32/Win32FileRemoval.h"
#include "win32/WideText.h"

namespace nx {
namespace {

// The columns Windows names the folder a file came from, its name and size by.
constexpr SHCOLUMNID kOriginalFolder = {{0x9B174B33, 0x40FF, 0x11D2, {0xA2, 0x7E, 0x00, 0xC0, 0x4F, 0xC3, 0x08, 0x71}},
                                        2};
constexpr SHCOLUMNID kName = {{0xB725F130, 0x47EF, 0x101A, {0xA5, 0xF1, 0x02, 0x60, 0x8C, 0x9E, 0xEB, 0xAC}}, 10};
constexpr SHCOLUMNID kSize = {{0xB725F130, 0x47EF, 0x101A, {0xA5, 0xF1, 0x02, 0x60, 0x8C, 0x9E, 0xEB, 0xAC}}, 12};

std::optional<std::wstring> TextDetail(IShellFolder2* folder, LPCITEMIDLIST item, const SHCOLUMNID& column) {
  VARIANT value;
  VariantInit(&value);
  if (FAILED(folder->GetDetailsEx(item, &column, &value))) return std::nullopt;
  std::optional<std::wstring> text;
  if (value.vt == VT_BSTR && value.bstrVal) text = value.bstrVal;
  VariantClear(&value);
  return text;
}

std::optional<std::uint64_t> SizeDetail(IShellFolder2* folder, LPCITEMIDLIST item) {
  VARIANT value;
  VariantInit(&value);
  if (FAILED(folder->GetDetailsEx(item, &kSize, &value))) return std::nullopt;
  VARIANT number;
  VariantInit(&number);
  std::optional<std::uint64_t> size;
  if (SUCCEEDED(VariantChangeType(&number, &value, 0, VT_UI8))) size = number.ullVal;
  VariantClear(&number);
  VariantClear(&value);
  return size;
}

std::optional<RecycledFile> FromDetails(IShellFolder2* folder, LPCITEMIDLIST item) {
  std::optional<std::wstring> from = TextDetail(folder, item, kOriginalFolder);
  std::optional<std::wstring> name = TextDetail(folder, item, kName);
  std::optional<std::uint64_t> size = SizeDetail(folder, item);
  if (!from || !name || !size) return std::nullopt;
  if (!from->empty() && from->back() != L'\\') *from += L'\\';
  return RecycledFile{Narrow(*from + *name), *size};
}

// Wine's folder answers none of those columns exactly; its item ids hold the
// file's find data after one byte of kind, the original path as its name.
std::optional<RecycledFile> FromWineItem(LPCITEMIDLIST item) {
  constexpr size_t kDataAt = sizeof item->mkid.cb + 1;
  if (item->mkid.cb < kDataAt + sizeof(WIN32_FIND_DATAW)) return std::nullopt;
  WIN32_FIND_DATAW data;
  memcpy(&data, reinterpret_cast<const std::byte*>(item) + kDataAt, sizeof data);
  const wchar_t* end = wmemchr(data.cFileName, L'\0', MAX_PATH);
  if (!end || end - data.cFileName < 3 || data.cFileName[1] != L':') return std::nullopt;
  return RecycledFile{Narrow(std::wstring(data.cFileName, static_cast<size_t>(end - data.cFileName))),
                      static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow};
}

}  // namespace

std::vector<RecycledFile> Win32RecycleBin::List() {
  ComScope com;
  std::vector<RecycledFile> files;
  Released<IShellFolder> desktop;
  if (FAILED(SHGetDesktopFolder(&desktop.pointer))) return files;
  LPITEMIDLIST binId = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &binId))) return files;
  Released<IShellFolder2> bin;
  HRESULT bound = desktop->BindToObject(binId, nullptr, IID_IShellFolder2, reinterpret_cast<void**>(&bin.pointer));
  CoTaskMemFree(binId);
  Released<IEnumIDList> items;
  if (FAILED(bound) ||
      bin->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items.pointer) != S_OK)
    return files;
  LPITEMIDLIST item = nullptr;
  while (items->Next(1, &item, nullptr) == S_OK) {
    std::optional<RecycledFile> file = FromDetails(bin.pointer, item);
    if (!file) file = FromWineItem(item);
    if (file) files.push_back(std::move(*file));
    CoTaskMemFree(item);
  }
  return files;
}

void Win32RecycleBin::Empty() {
  EmptyRecycleBin(nullptr);
}

}  // namespace nx
