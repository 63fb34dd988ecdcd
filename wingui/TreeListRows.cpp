// The virtual list's data: which row each list item shows, what the list
// view asks about an item, and the list of visible items after a change.
#include "wingui/TreeList.h"

#include <algorithm>

#include "win32/WideText.h"
#include "wingui/TreeListBoxes.h"

namespace nx::gui {

void TreeList::FillItem(LVITEMW& item) const {
  if (item.iItem < 0 || item.iItem >= ListView_GetItemCount(hwnd_)) return;
  TreeListPath path = PathAt(item.iItem);
  const TreeListRow& row = RowAt(path);
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    auto column = static_cast<std::size_t>(item.iSubItem);
    // Column 0 is the caption and column n is row.columns[n − 1]: for iSubItem 2 a row with one
    // extra column gets an empty text. lstrcpynW cuts the text to fit cchTextMax, terminator
    // included.
    std::wstring text = Widen(column == 0 ? row.caption : column <= row.columns.size() ? row.columns[column - 1] : "");
    lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
  }
  if (item.iSubItem != 0) return;
  if (item.mask & LVIF_IMAGE) item.iImage = row.icon;
  // A flat list has no indent; in a tree a top-level row gets 1, leaving room for the glyph, and a
  // child gets 2.
  if (item.mask & LVIF_INDENT) item.iIndent = !tree_ ? 0 : path.child ? 2 : 1;
  if (item.mask & LVIF_STATE) {
    // Only the state image bits are replaced by the box; the other state bits the list passed in
    // are kept.
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) | BoxStateOf(row);
    item.stateMask |= LVIS_STATEIMAGEMASK;
  }
}

// Typing the first letters of a caption moves to the next row that begins so.
int TreeList::FindItem(const NMLVFINDITEMW& find) const {
  // Only string or partial searches are answered; any other kind finds nothing.
  if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
  std::wstring typed = find.lvfi.psz;
  int count = ListView_GetItemCount(hwnd_);
  for (int step = 0; step < count; ++step) {
    // The search wraps from iStart: with 5 items and iStart 3 it tries 3, 4, 0, 1, 2. With no
    // items the loop does not run.
    int index = (std::max(find.iStart, 0) + step) % count;
    std::wstring caption = Widen(RowAt(PathAt(index)).caption);
    // Only the first typed.size() characters of the caption are compared, ignoring case in the
    // user's locale.
    if (caption.size() >= typed.size() &&
        CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, caption.c_str(), static_cast<int>(typed.size()),
                       typed.c_str(), static_cast<int>(typed.size())) == CSTR_EQUAL)
      return index;
  }
  return -1;
}

TreeListRow& TreeList::RowAt(TreeListPath path) {
  // at() is what throws std::out_of_range for a row or child that does not exist.
  TreeListRow& top = rows_.at(path.row);
  return path.child ? top.children.at(*path.child) : top;
}

const TreeListRow& TreeList::RowAt(TreeListPath path) const {
  const TreeListRow& top = rows_.at(path.row);
  return path.child ? top.children.at(*path.child) : top;
}

int TreeList::ListIndex(TreeListPath path) const {
  // An expanded parent's children follow it directly: with firstIndex_[2] = 5, child 1 is item 7.
  if (!path.child) return firstIndex_[path.row];
  return rows_[path.row].expanded ? firstIndex_[path.row] + 1 + static_cast<int>(*path.child) : -1;
}

TreeListPath TreeList::PathAt(int index) const {
  // The last top-level row starting at or before the index owns it. With firstIndex_ {0, 1, 4},
  // index 3 gives row 1, offset 2, so child 1.
  auto after = std::upper_bound(firstIndex_.begin(), firstIndex_.end(), index);
  auto row = static_cast<std::size_t>(after - firstIndex_.begin() - 1);
  int offset = index - firstIndex_[row];
  if (offset == 0) return {row};
  return {row, static_cast<std::size_t>(offset - 1)};
}

bool TreeList::IsParentItem(int index) const {
  if (!tree_ || index < 0 || index >= ListView_GetItemCount(hwnd_)) return false;
  TreeListPath path = PathAt(index);
  return !path.child && !rows_[path.row].children.empty();
}

void TreeList::RedrawRow(TreeListPath path) {
  int index = ListIndex(path);
  // Skipped while the row is hidden or a BeginUpdate is pending.
  if (index >= 0 && updates_ == 0) ListView_RedrawItems(hwnd_, index, index);
}

void TreeList::Relist() {
  // A collapsed row takes one item and an expanded one 1 + its children: a collapsed row with 2
  // children then an expanded one with 3 give firstIndex_ {0, 1} and 5 items.
  firstIndex_.clear();
  firstIndex_.reserve(rows_.size());
  int index = 0;
  for (const TreeListRow& row : rows_) {
    firstIndex_.push_back(index);
    index += 1 + (row.expanded ? static_cast<int>(row.children.size()) : 0);
  }
  // LVSICF_NOSCROLL keeps the list from scrolling as the count changes.
  ListView_SetItemCountEx(hwnd_, index, LVSICF_NOSCROLL);
  InvalidateRect(hwnd_, nullptr, TRUE);
  // UserToggle drops any toggle posted under an older layout_ value.
  ++layout_;
}

void TreeList::PlaceSelection(std::optional<TreeListPath> path) {
  // The flag is up while these calls run, marking the selection changes they cause as the code's
  // own.
  placingSelection_ = true;
  // Item by item: a change of "every item" visits each of them.
  for (UINT state : {LVNI_SELECTED, LVNI_FOCUSED})
    if (int index = ListView_GetNextItem(hwnd_, -1, state); index >= 0)
      ListView_SetItemState(hwnd_, index, 0, LVIS_SELECTED | LVIS_FOCUSED);
  // The chosen row's item gets both selection and focus.
  if (path) {
    int index = ListIndex(*path);
    UINT state = LVIS_SELECTED | LVIS_FOCUSED;
    ListView_SetItemState(hwnd_, index, state, state);
  }
  placingSelection_ = false;
}

}  // namespace nx::gui
