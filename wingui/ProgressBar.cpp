/*
 * Wraps the common progress-bar control, whose range runs from zero up to the maximum given.
 */
#include "wingui/ProgressBar.h"

#include <commctrl.h>

namespace nx::gui {

ProgressBar::ProgressBar(HWND parent, Bounds bounds) {
  Create(PROGRESS_CLASSW, WS_CHILD | WS_VISIBLE, 0, parent, bounds);
}

void ProgressBar::SetMaximum(int maximum) {
  // The low end is 0 and the high end is the maximum.
  SendMessageW(hwnd_, PBM_SETRANGE32, 0, maximum);
}

void ProgressBar::SetPosition(int position) {
  SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

}  // namespace nx::gui
