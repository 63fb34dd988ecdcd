/*
 * Creates a single-line, horizontally scrolling edit box, and reports text changes and loss of
 * focus through its callbacks.
 */
#include "wingui/Edit.h"

namespace nx::gui {

Edit::Edit(HWND parent, Bounds bounds, const std::string& text) {
  Create(L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, bounds, text);
}

void Edit::SelectAll() {
  // The range 0 to -1 selects the whole text.
  SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

void Edit::OnCommand(WORD code) {
  if (code == EN_CHANGE && onChange) onChange();
  if (code == EN_KILLFOCUS && onExit) onExit();
}

}  // namespace nx::gui
