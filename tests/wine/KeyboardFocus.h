#pragma once
// Moving the keyboard focus as a user does, through the program's own
// message dispatch and the dialog manager.
#include <windows.h>

#include <set>
#include <vector>

#include "wingui/Application.h"

namespace nx::test {

// The controls Tab stops at: visible, enabled and marked as tab stops.
inline std::set<HWND> TabStops(HWND top) {
  std::set<HWND> stops;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM found) -> BOOL {
        if (IsWindowVisible(child) && IsWindowEnabled(child) && (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP))
          reinterpret_cast<std::set<HWND>*>(found)->insert(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&stops));
  return stops;
}

// The controls the focus visits on Tab (Shift+Tab when backwards) from
// `start` until it comes back, at most `limit` steps.
inline std::vector<HWND> TabCycle(HWND start, bool backwards, int limit = 60) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = backwards ? 0x80 : 0;
  SetKeyboardState(keys);
  SetFocus(start);
  std::vector<HWND> visited;
  for (int step = 0; step < limit; ++step) {
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    gui::DispatchMessageTo(tab);
    visited.push_back(GetFocus());
    if (visited.back() == start) break;
  }
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  return visited;
}

}  // namespace nx::test
