#pragma once
// The tree list's check-box pictures: the list view's state images, one per
// state a row's box can be in, drawn by the program so that locked boxes
// have pictures of their own.
#include <windows.h>

#include "wingui/ImageList.h"
#include "wingui/TreeList.h"

namespace nx::gui {

// The state image mask that shows the row's box as it is.
UINT BoxStateOf(const TreeListRow& row);
// The pictures in the order of the states.
ImageList MakeCheckBoxes();

}  // namespace nx::gui
