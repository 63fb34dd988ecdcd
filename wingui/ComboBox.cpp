/*
 * Wraps a drop-down list combo box. It fills, reads and selects entries with CB_ messages, and
 * turns its selection-change and close-up notifications into callbacks.
 */
#include "wingui/ComboBox.h"

#include "win32/WideText.h"

namespace nx::gui {

ComboBox::ComboBox(HWND parent, Bounds bounds) {
  // The height is the dropped-down list's; the box itself sizes to its font.
  Create(L"COMBOBOX", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, parent, bounds);
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  // The list is emptied first, so SetItems replaces the entries rather than adding to them.
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items)
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
}

std::string ComboBox::Item(int index) const {
  return EntryText(CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int ComboBox::ItemIndex() const {
  return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
}

void ComboBox::SetItemIndex(int index) {
  // An index of -1 clears the selection.
  SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The two codes are checked separately, and each callback fires only when it is set.
void ComboBox::OnCommand(WORD code) {
  if (code == CBN_SELCHANGE && onChange) onChange();
  if (code == CBN_CLOSEUP && onCloseUp) onCloseUp();
}

}  // namespace nx::gui
