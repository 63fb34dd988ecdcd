#include "win32/Win32UrlHistory.h"

#include <windows.h>

#include <urlhist.h>

namespace nx {
namespace {

// The shell's URL history class; the headers name it but no library defines it.
constexpr CLSID kUrlHistoryClass{0x3C374A40, 0xBAE4, 0x11CF, {0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE}};

}  // namespace

bool Win32UrlHistory::Clear() {
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IUrlHistoryStg2* history = nullptr;
  HRESULT created = CoCreateInstance(kUrlHistoryClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                     reinterpret_cast<void**>(&history));
  if (SUCCEEDED(created)) {
    IEnumSTATURL* urls = nullptr;
    if (SUCCEEDED(history->EnumUrls(&urls)) && urls) urls->Release();
    history->ClearHistory();
    history->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return SUCCEEDED(created);
}

}  // namespace nx
