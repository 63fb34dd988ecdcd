/*
 * Shows rows with optional child rows as a virtual report-style list view whose item text and
 * check pictures are requested from rows_ on demand. Relist maps the flat list indexes to row
 * paths and back after rows, expansion or collapse change. Changes run between BeginUpdate and
 * EndUpdate, and the selection is put back through PlaceSelection. A fixed-height header is set
 * through a subclass.
 */
#include "wingui/TreeList.h"

#include <algorithm>

#include "win32/WideText.h"
#include "wingui/TreeListBoxes.h"

namespace nx::gui {
namespace {

// The height in pixels forced on the header at every layout.
constexpr int kHeaderHeight = 22;

// The list view sizes its header from the header's layout answer.
LRESULT CALLBACK HeaderProcedure(HWND header, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // The default layout runs first, then its height and the list area's top are overridden, so rows
  // start just below the 22-pixel header.
  if (message == HDM_LAYOUT) {
    LRESULT result = DefSubclassProc(header, message, wParam, lParam);
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    layout->pwpos->cy = kHeaderHeight;
    layout->prc->top = layout->pwpos->y + kHeaderHeight;
    return result;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(header, HeaderProcedure, 0);
  return DefSubclassProc(header, message, wParam, lParam);
}

}  // namespace

TreeList::TreeList(HWND parent, Bounds bounds) : checkBoxes_(MakeCheckBoxes()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  // Shared image lists: the pictures belong to their ImageList owners.
  Create(WC_LISTVIEWW,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS |
             LVS_OWNERDATA,
         WS_EX_CLIENTEDGE, parent, bounds);
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // With this mask the check pictures are requested like the text, through LVN_GETDISPINFOW, and
  // are not stored in the control.
  ListView_SetCallbackMask(hwnd_, LVIS_STATEIMAGEMASK);
  // The check-box style keeps the list's meaning for assistive tools; its own
  // two pictures give way to ours, which have the locked states too.
  if (HIMAGELIST own = ListView_SetImageList(hwnd_, checkBoxes_.Handle(), LVSIL_STATE)) ImageList_Destroy(own);
  // The list's own subclass gets this object as reference data; the destructor removes it.
  SetWindowSubclass(hwnd_, &TreeList::ListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(ListView_GetHeader(hwnd_), HeaderProcedure, 0, 0);
  // The header was laid out before its subclass existed, so the frame change makes the list lay it
  // out again at the fixed height.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);  // header again
}

TreeList::~TreeList() {
  RemoveWindowSubclass(hwnd_, &TreeList::ListProcedure, 0);
}

void TreeList::SetColumns(const std::vector<TreeListColumn>& columns) {
  // Column 0 holds the items themselves, so it is renamed rather than removed.
  int existing = Header_GetItemCount(ListView_GetHeader(hwnd_));
  // For example, with 3 existing columns and 2 new ones, columns 2 and 1 are deleted, column 0 is
  // renamed and column 1 is inserted.
  for (int column = existing - 1; column >= 1; --column) ListView_DeleteColumn(hwnd_, column);
  for (int index = 0; index < static_cast<int>(columns.size()); ++index) {
    std::wstring caption = Widen(columns[index].caption);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = caption.data();
    column.cx = columns[index].width;
    column.iSubItem = index;
    if (index == 0 && existing > 0)
      ListView_SetColumn(hwnd_, 0, &column);
    else
      ListView_InsertColumn(hwnd_, index, &column);
  }
  // An empty column list removes column 0 too, leaving no columns.
  if (columns.empty() && existing > 0) ListView_DeleteColumn(hwnd_, 0);
}

void TreeList::SetRows(std::vector<TreeListRow> rows) {
  std::optional<TreeListPath> selected = SelectedRow();
  std::string selectedCaption = selected ? RowAt(*selected).caption : std::string();
  BeginUpdate();
  rows_ = std::move(rows);
  // The list counts as a tree only when some row has children.
  tree_ = std::any_of(rows_.begin(), rows_.end(), [](const TreeListRow& row) { return !row.children.empty(); });
  hotItem_ = -1;
  Relist();
  // The old selection is kept only when its path still exists, is listed and names a row with the
  // same caption. For example, row 3 selected when only 2 new rows arrive is dropped, and the list
  // scrolls to the top.
  bool kept = selected && selected->row < rows_.size() &&
              (!selected->child || *selected->child < rows_[selected->row].children.size()) &&
              ListIndex(*selected) >= 0 && RowAt(*selected).caption == selectedCaption;
  PlaceSelection(kept ? selected : std::nullopt);
  if (!kept && !rows_.empty()) ListView_EnsureVisible(hwnd_, 0, FALSE);
  EndUpdate();
}

void TreeList::SetChecked(TreeListPath path, bool checked) {
  RowAt(path).checked = checked;
  RedrawRow(path);
}

void TreeList::SetCheckEnabled(TreeListPath path, bool enabled) {
  RowAt(path).checkBoxEnabled = enabled;
  RedrawRow(path);
}

void TreeList::Expand(std::size_t row) {
  TreeListRow& parent = rows_.at(row);
  // Expanding a row that is already open, or has no children, does nothing.
  if (parent.expanded || parent.children.empty()) return;
  std::optional<TreeListPath> selected = SelectedRow();
  parent.expanded = true;
  BeginUpdate();
  Relist();
  PlaceSelection(selected);
  EndUpdate();
}

void TreeList::Collapse(std::size_t row) {
  TreeListRow& parent = rows_.at(row);
  if (!parent.expanded || parent.children.empty()) return;
  std::optional<TreeListPath> selected = SelectedRow();
  parent.expanded = false;
  BeginUpdate();
  Relist();
  // The selection stays in the family rather than vanishing with the child.
  if (selected && selected->row == row) selected = TreeListPath{row};
  PlaceSelection(selected);
  EndUpdate();
}

// Gives nullopt when no item is selected.
std::optional<TreeListPath> TreeList::SelectedRow() const {
  int index = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  if (index < 0) return std::nullopt;
  return PathAt(index);
}

void TreeList::Select(TreeListPath path) {
  RowAt(path);
  // Selecting a child expands its parent first, so the child has a list index.
  if (path.child) Expand(path.row);
  int index = ListIndex(path);
  UINT state = LVIS_SELECTED | LVIS_FOCUSED;
  ListView_SetItemState(hwnd_, index, state, state);
  ListView_EnsureVisible(hwnd_, index, FALSE);
}

// Updates nest: for Begin, Begin, End, End only the outer pair turns redrawing off and on.
void TreeList::BeginUpdate() {
  if (updates_++ == 0) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

void TreeList::EndUpdate() {
  // An unmatched EndUpdate does nothing.
  if (updates_ == 0 || --updates_ > 0) return;
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void TreeList::SetHotTrack(bool hotTrack) {
  hotTrack_ = hotTrack;
  // Turning tracking off also clears the hot row.
  if (!hotTrack) SetHot(-1);
}

void TreeList::SetColor(COLORREF color) {
  ListView_SetBkColor(hwnd_, color);
  ListView_SetTextBkColor(hwnd_, color);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void TreeList::SetImages(const ImageList& images) {
  ListView_SetImageList(hwnd_, images.Handle(), LVSIL_SMALL);
}

// Unhandled notifications return nullopt.
std::optional<LRESULT> TreeList::OnNotify(NMHDR* header) {
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      // Only the moment an item becomes selected counts, not a deselection and not other state
      // changes.
      bool selected = (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
                      !(change->uOldState & LVIS_SELECTED);
      // Changes made while placingSelection_ is set do not reach onSelectedChange.
      if (selected && !placingSelection_ && change->iItem >= 0 && onSelectedChange)
        onSelectedChange(PathAt(change->iItem));
      break;
    }
    case LVN_GETDISPINFOW:
      // The list has no data of its own, so each shown item is filled from the rows on request.
      FillItem(reinterpret_cast<NMLVDISPINFOW*>(header)->item);
      return 0;
    case LVN_ODFINDITEMW:
      // Type-ahead searches in the list are answered by FindItem.
      return FindItem(*reinterpret_cast<NMLVFINDITEMW*>(header));
    case LVN_COLUMNCLICK:
      if (onHeaderClick) onHeaderClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
      return 0;
    case NM_DBLCLK:
      if (onDoubleClick) onDoubleClick();
      return 0;
    case NM_CUSTOMDRAW:
      return CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
  }
  return std::nullopt;
}

}  // namespace nx::gui
