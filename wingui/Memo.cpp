#include "wingui/Memo.h"

#include <commctrl.h>

namespace nx::gui {
namespace {

// A multi-line edit box asks for every key, Tab included, which would keep
// the keyboard user inside it; Tab and Shift+Tab move on as everywhere else.
LRESULT CALLBACK LeaveOnTab(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_GETDLGCODE) {
    LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key && key->message == WM_KEYDOWN && key->wParam == VK_TAB) code &= ~DLGC_WANTALLKEYS;
    return code & ~DLGC_WANTTAB;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, LeaveOnTab, 0);
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

Memo::Memo(HWND parent, Bounds bounds, bool readOnly, bool border) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
  if (readOnly) style |= ES_READONLY;
  Create(L"EDIT", style, border ? WS_EX_CLIENTEDGE : 0, parent, bounds);
  SetWindowSubclass(hwnd_, LeaveOnTab, 0, 0);
}

}  // namespace nx::gui
