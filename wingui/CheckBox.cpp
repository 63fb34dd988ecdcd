#include "wingui/CheckBox.h"

namespace nx::gui {

CheckBox::CheckBox(HWND parent, Bounds bounds, const std::string& caption) {
  Create(L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent, bounds, caption);
}

void CheckBox::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace nx::gui
