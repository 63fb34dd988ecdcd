/*
 * Creates check and radio buttons as BUTTON windows of the given kind, and sets or reads their
 * check state with button messages.
 */
#include "wingui/CheckBox.h"

namespace nx::gui {

CheckableButton::CheckableButton(HWND parent, Bounds bounds, const std::string& caption, DWORD kind) {
  Create(L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 0, parent, bounds, caption);
}

void CheckableButton::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckableButton::Checked() const {
  // An indeterminate state reads as unchecked.
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace nx::gui
