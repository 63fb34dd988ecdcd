/*
 * Pins two rules: which viewer kind a cached file's path gets from its ending, with case ignored,
 * and where the small viewer window opens for one set of main-window numbers.
 */
#include <gtest/gtest.h>

#include "services/FileViewerRules.h"

namespace nx {
namespace {

TEST(FileViewerRulesTest, PicturesPagesAndTextsByTheirEndingInAnyCase) {
  struct Case {
    const char* text;
    ViewKind kind;
  };
  // A name with a second ending after the picture one, or with no dot at all, gets None, as do
  // endings that have no viewer, such as png and url.
  const Case cases[] = {
      {"C:\\Cache\\K2J8\\photo[2].jpg", ViewKind::Picture},
      {"C:\\Cache\\logo[1].GIF", ViewKind::Picture},
      {"C:\\Cache\\big.Jpeg", ViewKind::Picture},
      {"C:\\Cache\\icon.bmp", ViewKind::Picture},
      {"C:\\Cache\\index[1].htm", ViewKind::Page},
      {"C:\\Cache\\page.HTML", ViewKind::Page},
      {"C:\\Cache\\readme.txt", ViewKind::Text},
      {"C:\\Cache\\shot.png", ViewKind::None},
      {"C:\\Favorites\\Example.url", ViewKind::None},
      {"C:\\Cache\\photo.jpg.exe", ViewKind::None},
      {"C:\\Cache\\jpg", ViewKind::None},
      {"", ViewKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ViewKindOf(c.text), c.kind) << c.text;
}

TEST(FileViewerRulesTest, OpensSmallOverTheMainWindowsLowerLeftCorner) {
  // One placement traced: the arguments 100, 50 and 600 give a square window 166 wide at left 105
  // and top 460.
  ViewerPlace place = ViewerPlacement(100, 50, 600);
  EXPECT_EQ(place.left, 105);
  EXPECT_EQ(place.top, 460);
  EXPECT_EQ(place.width, 166);
  EXPECT_EQ(place.height, 166);
}

}  // namespace
}  // namespace nx
