// The tree list's keyboard and mouse: check boxes toggled by click, space bar
// or an assistive tool, parents opened by glyph, arrow keys, + and −, the
// context menu's place.
#include "wingui/TreeList.h"

#include <windowsx.h>

#include "wingui/TreeListBoxes.h"
#include "wingui/Window.h"

namespace nx::gui {
namespace {

// A user's toggle of a check box, carried out once the list has finished with
// the message that asked for it.
constexpr UINT kUserToggle = WM_APP + 1;

}  // namespace

LRESULT CALLBACK TreeList::ListProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  auto* list = reinterpret_cast<TreeList*>(self);
  if (auto result = Guarded([&] { return list->HandleListMessage(message, wParam, lParam); })) return *result;
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

std::optional<LRESULT> TreeList::HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kUserToggle:
      UserToggle(static_cast<int>(wParam), static_cast<unsigned>(lParam));
      return 0;
    case LVM_SETITEMSTATE: {
      // Someone else, an assistive tool for one, sets a box: our rules
      // apply, which the list does not know. The rest of the change passes.
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      int index = static_cast<int>(wParam);
      if (!item || !(item->stateMask & LVIS_STATEIMAGEMASK)) break;
      if (index >= 0 && index < ListView_GetItemCount(hwnd_) &&
          (item->state & LVIS_STATEIMAGEMASK) != BoxStateOf(RowAt(PathAt(index))))
        RequestToggle(index);
      LVITEMW rest = *item;
      rest.stateMask &= ~LVIS_STATEIMAGEMASK;
      return rest.stateMask ? DefSubclassProc(hwnd_, message, wParam, reinterpret_cast<LPARAM>(&rest)) : TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      LVHITTESTINFO hit{};
      hit.pt = point;
      int index = ListView_HitTest(hwnd_, &hit);
      // The glyph first: the list counts the indent before the box as part
      // of the box.
      if (IsParentItem(index)) {
        RECT glyph = GlyphRect(index);
        if (PtInRect(&glyph, point)) {
          SetFocus(hwnd_);
          std::size_t row = PathAt(index).row;
          rows_[row].expanded ? Collapse(row) : Expand(row);
          return 0;
        }
      }
      // Every click on a box toggles it, the second of a double-click too,
      // whatever the list's own toggle would do.
      if (index >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
        SetFocus(hwnd_);
        Select(PathAt(index));
        RequestToggle(index);
        return 0;
      }
      break;
    }
    case WM_KEYDOWN:
      if (TreeKey(wParam)) return 0;
      break;
    case WM_CHAR:
      if (TreeChar(wParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The selected row changes colour with the focus.
      if (int index = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); index >= 0)
        ListView_RedrawItems(hwnd_, index, index);
      break;
    case WM_MOUSEMOVE:
      if (hotTrack_) {
        SetHot(ItemAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
      }
      break;
    case WM_MOUSELEAVE:
      SetHot(-1);
      break;
    case WM_CONTEXTMENU:
      if (onContextMenu) {
        onContextMenu(ContextPoint(lParam));
        return 0;
      }
      break;
  }
  return std::nullopt;
}

void TreeList::RequestToggle(int index) {
  PostMessageW(hwnd_, kUserToggle, static_cast<WPARAM>(index), static_cast<LPARAM>(layout_));
}

void TreeList::UserToggle(int index, unsigned layout) {
  // A toggle posted before the rows moved would hit another row.
  if (layout != layout_ || index < 0 || index >= ListView_GetItemCount(hwnd_)) return;
  TreeListPath path = PathAt(index);
  const TreeListRow& row = RowAt(path);
  if (!row.checkBoxShown || !row.checkBoxEnabled) return;
  SetChecked(path, !row.checked);
  if (onItemChecked) onItemChecked(path);
}

bool TreeList::TreeKey(WPARAM key) {
  std::optional<TreeListPath> selected = SelectedRow();
  if (key == VK_SPACE) {
    if (selected) RequestToggle(ListIndex(*selected));
    return true;
  }
  if (!tree_ || !selected || (key != VK_RIGHT && key != VK_LEFT)) return false;
  const TreeListRow& top = rows_[selected->row];
  if (key == VK_LEFT && selected->child) {
    Select({selected->row});
  } else if (selected->child || top.children.empty()) {
    return false;  // the list scrolls sideways as usual
  } else if (key == VK_RIGHT) {
    top.expanded ? Select({selected->row, 0}) : Expand(selected->row);
  } else if (top.expanded) {
    Collapse(selected->row);
  } else {
    return false;
  }
  return true;
}

bool TreeList::TreeChar(WPARAM character) {
  std::optional<TreeListPath> selected = SelectedRow();
  if (character == L' ') return true;  // the box toggled on the key itself
  // Kept from the list's search by first letters, which would move the selection.
  if (!tree_ || !selected || (character != L'+' && character != L'-')) return false;
  character == L'+' ? Expand(selected->row) : Collapse(selected->row);
  return true;
}

POINT TreeList::ContextPoint(LPARAM lParam) const {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (point.x != -1 || point.y != -1) return point;
  // From the keyboard: under the selected row, else at the top left corner.
  point = {0, 0};
  int index = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  RECT label{};
  if (index >= 0 && ListView_GetItemRect(hwnd_, index, &label, LVIR_LABEL)) point = {label.left, label.bottom};
  ClientToScreen(hwnd_, &point);
  return point;
}

int TreeList::ItemAt(POINT client) const {
  LVHITTESTINFO hit{};
  hit.pt = client;
  return ListView_HitTest(hwnd_, &hit);
}

}  // namespace nx::gui
