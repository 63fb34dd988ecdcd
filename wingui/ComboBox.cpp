#include "wingui/ComboBox.h"

#include "win32/WideText.h"

namespace nx::gui {

ComboBox::ComboBox(HWND parent, Bounds bounds, const std::vector<std::string>& items) {
  Create(L"COMBOBOX", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, parent, bounds);
  for (const std::string& item : items)
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
}

void ComboBox::SetIndex(int index) {
  SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ComboBox::Index() const {
  return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
}

void ComboBox::OnCommand(WORD code) {
  if (code == CBN_SELCHANGE && onSelect) onSelect();
}

}  // namespace nx::gui
