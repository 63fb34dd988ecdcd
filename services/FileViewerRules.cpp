/*
 * Maps a row's file name to a viewer kind by fixed mask lists, and places the viewer as a fixed
 * square.
 */
#include "services/FileViewerRules.h"

#include "services/Masks.h"

namespace nx {

ViewKind ViewKindOf(std::string_view rowText) {
  static const TMaskList pictures = [] {
    TMaskList masks;
    for (const char* mask : {"*.JPG", "*.GIF", "*.JPEG", "*.BMP"}) masks.Add(mask);
    return masks;
  }();
  static const TMaskList pages = [] {
    TMaskList masks;
    for (const char* mask : {"*.HTM", "*.HTML"}) masks.Add(mask);
    return masks;
  }();
  static const TMaskList texts = [] {
    TMaskList masks;
    masks.Add("*.TXT");
    return masks;
  }();
  if (pictures.Matches(rowText)) return ViewKind::Picture;
  if (pages.Matches(rowText)) return ViewKind::Page;
  if (texts.Matches(rowText)) return ViewKind::Text;
  return ViewKind::None;
}

ViewerPlace ViewerPlacement(int mainLeft, int mainTop, int mainHeight) {
  // With the main window at left 100, top 50, height 600, the viewer is 166 by 166 at 105, 460,
  // its bottom 24 pixels above the window's bottom.
  return {mainLeft + 5, mainTop + mainHeight - 190, 166, 166};
}

}  // namespace nx
