#pragma once
// What the file viewer shows for a result row and where it opens.
#include <string_view>

namespace nx {

enum class ViewKind { None, Picture, Page, Text };

// rowText is a local file's path; only a few picture, page and text types
// are shown, the rest leaves the viewer empty.
ViewKind ViewKindOf(std::string_view rowText);

struct ViewerPlace {
  int left = 0, top = 0, width = 0, height = 0;
};

// Small, over the main window's lower left corner.
ViewerPlace ViewerPlacement(int mainLeft, int mainTop, int mainHeight);

}  // namespace nx
