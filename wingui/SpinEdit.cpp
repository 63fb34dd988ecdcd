/*
 * Pairs a numeric edit box with an up-down control created as a sibling under the same parent.
 * Attached as buddy, the up-down control writes the number into the box itself. Reading and
 * setting both clamp to the limits given at construction.
 */
#include "wingui/SpinEdit.h"

#include <commctrl.h>

#include <algorithm>

namespace nx::gui {

SpinEdit::SpinEdit(HWND parent, Bounds bounds, int minimum, int maximum) : minimum_(minimum), maximum_(maximum) {
  Create(L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, bounds);
  upDown_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                            WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                            0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  // With UDS_ALIGNRIGHT the arrows sit at the box's right edge, and UDS_SETBUDDYINT makes them
  // write the position as text.
  SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd_), 0);
  SendMessageW(upDown_, UDM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
  SendMessageW(hwnd_, EM_SETLIMITTEXT, 2, 0);
}

void SpinEdit::SetValue(int value) {
  SendMessageW(upDown_, UDM_SETPOS32, 0, std::clamp(value, minimum_, maximum_));
}

int SpinEdit::Value() const {
  int value = 0;
  try {
    value = std::stoi(GetText());
  } catch (...) {
    // Text that is no number, or is out of int range, reads as the minimum; an empty box, for
    // example, reads as the minimum.
    value = minimum_;
  }
  return std::clamp(value, minimum_, maximum_);
}

void SpinEdit::OnCommand(WORD code) {
  if (code == EN_CHANGE && onChange) onChange();
}

}  // namespace nx::gui
