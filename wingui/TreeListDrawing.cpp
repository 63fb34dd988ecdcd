// The look of the tree list: the check boxes, the +/− glyphs of parent rows,
// the selection without the focus and the hot row.
#include "wingui/TreeListBoxes.h"

namespace nx::gui {
namespace {

constexpr COLORREF kHotText = RGB(0, 0, 255);
// Without the focus the selected row keeps a band of its own: the list's
// default, the face colour, is nearly white and reads as unselected.
constexpr int kInactiveSelection = COLOR_BTNSHADOW;

// The state pictures; state n of an item shows picture n − 1, state 0 none.
enum BoxState : UINT { kNoBox = 0, kUnchecked = 1, kChecked = 2, kLockedUnchecked = 3, kLockedChecked = 4 };

void DrawBox(HDC dc, bool checked, bool locked) {
  HBRUSH fill = CreateSolidBrush(locked ? RGB(232, 232, 232) : RGB(255, 255, 255));
  HPEN edge = CreatePen(PS_SOLID, 1, locked ? RGB(175, 175, 175) : RGB(90, 90, 90));
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  HGDIOBJ oldPen = SelectObject(dc, edge);
  Rectangle(dc, 1, 1, 14, 14);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(fill);
  DeleteObject(edge);
  if (!checked) return;
  HPEN mark = CreatePen(PS_SOLID, 2, locked ? RGB(150, 150, 150) : RGB(25, 25, 25));
  oldPen = SelectObject(dc, mark);
  POINT tick[] = {{4, 7}, {6, 9}, {11, 4}};
  Polyline(dc, tick, 3);
  SelectObject(dc, oldPen);
  DeleteObject(mark);
}

// A boxed + or − as tree views show it.
void DrawGlyph(HDC dc, RECT slot, bool expanded) {
  int x = (slot.left + slot.right) / 2, y = (slot.top + slot.bottom) / 2;
  HBRUSH fill = CreateSolidBrush(RGB(255, 255, 255));
  HPEN edge = CreatePen(PS_SOLID, 1, RGB(140, 140, 140));
  HPEN sign = CreatePen(PS_SOLID, 1, RGB(40, 40, 40));
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  HGDIOBJ oldPen = SelectObject(dc, edge);
  Rectangle(dc, x - 4, y - 4, x + 5, y + 5);
  SelectObject(dc, sign);
  MoveToEx(dc, x - 2, y, nullptr);
  LineTo(dc, x + 3, y);
  if (!expanded) {
    MoveToEx(dc, x, y - 2, nullptr);
    LineTo(dc, x, y + 3);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(fill);
  DeleteObject(edge);
  DeleteObject(sign);
}

}  // namespace

UINT BoxStateOf(const TreeListRow& row) {
  if (!row.checkBoxShown) return INDEXTOSTATEIMAGEMASK(kNoBox);
  UINT state = row.checked ? kChecked : kUnchecked;
  if (!row.checkBoxEnabled) state += kLockedUnchecked - kUnchecked;
  return INDEXTOSTATEIMAGEMASK(state);
}

ImageList MakeCheckBoxes() {
  ImageList boxes;
  for (bool locked : {false, true})
    for (bool checked : {false, true}) boxes.Add([&](HDC dc) { DrawBox(dc, checked, locked); });
  return boxes;
}

LRESULT TreeList::CustomDraw(NMLVCUSTOMDRAW& draw) {
  int index = static_cast<int>(draw.nmcd.dwItemSpec);
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      if ((draw.nmcd.uItemState & CDIS_SELECTED) && GetFocus() != hwnd_) {
        draw.nmcd.uItemState &= ~CDIS_SELECTED;
        draw.clrTextBk = GetSysColor(kInactiveSelection);
        draw.clrText = GetSysColor(COLOR_BTNTEXT);
      } else if (hotTrack_ && index == hotItem_) {
        draw.clrText = kHotText;
      } else if (lockedText_ && index < ListView_GetItemCount(hwnd_) && !RowAt(PathAt(index)).checkBoxEnabled) {
        draw.clrText = *lockedText_;
      }
      return IsParentItem(index) ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    case CDDS_ITEMPOSTPAINT:
      if (IsParentItem(index)) DrawGlyph(draw.nmcd.hdc, GlyphRect(index), rows_[PathAt(index).row].expanded);
      break;
  }
  return CDRF_DODEFAULT;
}

RECT TreeList::GlyphRect(int index) const {
  // The indent in front of the check box slot, which comes before the icon.
  RECT icon{};
  ListView_GetItemRect(hwnd_, index, &icon, LVIR_ICON);
  int right = icon.left - ImageList::kSize;
  return {right - ImageList::kSize, icon.top, right, icon.bottom};
}

void TreeList::SetHot(int index) {
  if (index == hotItem_) return;
  for (int item : {hotItem_, index})
    if (item >= 0) ListView_RedrawItems(hwnd_, item, item);
  hotItem_ = index;
}

}  // namespace nx::gui
