// The file viewer: what it shows from a path, and how it goes with the main
// window's Cache section.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "app/uViewer.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/PictureFixtures.h"
#include "tests/wine/WineSupport.h"
#include "wingui/Application.h"

namespace nx::test {
namespace {

// The fixture writes every kFiles entry into the test world's folder before each test.
class FileViewerTest : public testing::Test {
protected:
  FileViewerTest() {
    for (const auto& [name, bytes] : kFiles) world->WriteFile(world->folder() + name, bytes);
  }

  std::string Path(const std::string& name) const { return world->folder() + name; }

  // OpenMainWindow writes the setup defaults and shows the main window on a fixed clock. It fills
  // the Cache results with three rows: a real JPEG, a text file, and shot.png holding JPEG bytes.
  // It then opens the Internet group and picks the Cache section.
  void OpenMainWindow() {
    WriteSetupDefaults(world->registry());
    context = std::make_unique<MainContext>(MainContext{world->registry(), world->files(), world->codec(), clock,
                                                        Formats("yyyy-MM-dd", "HH:mm:ss"), world->folder(), {}});
    form = std::make_unique<TfrmMain>(*context);
    form->Show();
    CacheResults& cache = form->Results().ca;
    cache.captions = {Path("photo[1].JPG"), Path("notes.txt"), Path("shot.png")};
    cache.sizes = {"286", "20", "286"};
    cache.dates = {"2004-05-10", "2004-05-11", "2004-05-12"};
    cache.urls = {"http://example.org/photo.jpg", "http://example.org/notes.txt", "http://example.org/shot.png"};
    cache.checks = {"0", "0", "0"};
    form->ToggleGroup(SectionGroup::Internet);
    form->ChooseSection(SectionCode::CA);
  }

  void SelectRow(int row) {
    // The row is both selected and focused, and messages are pumped so an open viewer can follow
    // the selection.
    ListView_SetItemState(form->clbMain->Handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    gui::ProcessMessages();
  }

  // This runs the View item of the cache popup menu as if it had been clicked.
  void ClickView() { form->pmnuCache.onCommand(form->MenuId(PopupItem::View)); }

  // A .png the codecs could read, and a .jpg they cannot: the name decides
  // what is tried, and a failure stays quiet.
  const std::vector<std::pair<std::string, std::string>> kFiles{
      {"photo[1].JPG", kJpeg3x2}, {"anim.gif", kGif5x4},           {"icon.Bmp", kBmp4x7},
      {"shot.png", kJpeg3x2},     {"broken.jpg", "not a picture"}, {"notes.txt", "line one\nline two\r\n"},
      {"page.htm",
       "<html><head><title>Caf&eacute;</title><script>document.write('<p>run</p>')</script></head>"
       "<body><p>Hej v\xE4rlden</p><p>Line <b>two</b><br>three</p></body></html>"}};
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  FixedClock clock{At(2004, 5, 12, 14, 3, 11)};
  std::unique_ptr<MainContext> context;
  std::unique_ptr<TfrmMain> form;
};

// The extension alone decides what is tried. shot.png holds JPEG bytes but shows nothing, and
// broken.jpg, missing.txt and an unreadable file all end with neither picture nor text. The text
// file's LF becomes CRLF. The page shows its title and paragraphs, with its entity and its
// non-ASCII byte coming out as UTF-8, and none of its script's output.
TEST_F(FileViewerTest, ShowsPicturesAndTextsByTheirNameAndNothingElse) {
  TfrmViewer viewer;
  struct Case {
    const char* name;
    LONG width, height;  // 0: no picture
    const char* text;
  };
  const Case cases[] = {
      {"photo[1].JPG", 3, 2, ""},
      {"anim.gif", 5, 4, ""},
      {"icon.Bmp", 4, 7, ""},
      {"notes.txt", 0, 0, "line one\r\nline two\r\n"},
      // No engine here: the page's readable text, nothing of its script.
      {"page.htm", 0, 0, "Caf\xC3\xA9\r\n\r\nHej v\xC3\xA4rlden\r\n\r\nLine two\r\nthree"},
      {"shot.png", 0, 0, ""},
      {"broken.jpg", 0, 0, ""},
      {"missing.txt", 0, 0, ""},
  };
  for (const Case& c : cases) {
    viewer.ShowRow(Path(c.name));
    std::optional<SIZE> picture = viewer.wbView->PictureSize();
    EXPECT_EQ(picture ? picture->cx : 0, c.width) << c.name;
    EXPECT_EQ(picture ? picture->cy : 0, c.height) << c.name;
    EXPECT_EQ(viewer.wbView->ShownText(), c.text) << c.name;
  }
}

TEST_F(FileViewerTest, RightClicksOnTextOrPictureGoToTheOwnersMenu) {
  TfrmViewer viewer;
  std::vector<POINT> menus;
  viewer.wbView->onContextMenu = [&](POINT point) { menus.push_back(point); };
  viewer.ShowRow(Path("notes.txt"));
  HWND text = GetWindow(viewer.wbView->Handle(), GW_CHILD);
  // A right click on the text child carries screen coordinates 300,200, which reach the handler
  // unchanged.
  SendMessageW(text, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(text), MAKELPARAM(300, 200));
  // An lParam of -1 marks a menu opened from the keyboard. The handler gets the view's top-left
  // client corner in screen coordinates.
  SendMessageW(viewer.wbView->Handle(), WM_CONTEXTMENU, 0, static_cast<LPARAM>(-1));
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].x, 300);
  EXPECT_EQ(menus[0].y, 200);
  POINT corner{0, 0};
  ClientToScreen(viewer.wbView->Handle(), &corner);
  EXPECT_EQ(menus[1].x, corner.x) << "from the keyboard: at the top left corner";
  EXPECT_EQ(menus[1].y, corner.y);
}

// The viewer opens at main.left + 5 and main.top + height − 190, sized 166×166. It is topmost, has
// a resizable frame and is owned by the main window, which stays active. It follows selections:
// row 1 shows the text, row 2 (JPEG bytes named .png) shows nothing, and row 0 shows the picture
// again.
TEST_F(FileViewerTest, ViewOpensOverTheMainWindowFollowsTheCacheRowsAndClosesWithAGroupToggle) {
  OpenMainWindow();
  SessionForms forms;
  form->UseSessionForms(forms);
  TfrmViewer& viewer = *forms.frmViewer;
  EXPECT_EQ(viewer.GetText(), "View");
  SelectRow(0);
  ClickView();
  ASSERT_TRUE(viewer.Visible());
  LONG_PTR exStyle = GetWindowLongPtrW(viewer.Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongPtrW(viewer.Handle(), GWL_STYLE) & WS_THICKFRAME);
  gui::Bounds main = form->GetBounds(), placed = viewer.GetBounds();
  EXPECT_EQ(placed.left, main.left + 5);
  EXPECT_EQ(placed.top, main.top + main.height - 190);
  EXPECT_EQ(placed.width, 166);
  EXPECT_EQ(placed.height, 166);
  EXPECT_EQ(GetActiveWindow(), form->Handle()) << "the keyboard stays with the list";
  EXPECT_EQ(GetWindow(viewer.Handle(), GW_OWNER), form->Handle());
  EXPECT_TRUE(viewer.wbView->PictureSize());

  SelectRow(1);
  EXPECT_FALSE(viewer.wbView->PictureSize());
  EXPECT_EQ(viewer.wbView->ShownText(), "line one\r\nline two\r\n");
  SelectRow(2);
  EXPECT_EQ(viewer.wbView->ShownText(), "");
  EXPECT_FALSE(viewer.wbView->PictureSize());
  SelectRow(0);
  EXPECT_TRUE(viewer.wbView->PictureSize());

  // Switching to the System group hides the viewer, and a later selection must leave its last
  // picture in place.
  form->ToggleGroup(SectionGroup::System);
  EXPECT_FALSE(viewer.Visible());
  SelectRow(1);
  EXPECT_TRUE(viewer.wbView->PictureSize()) << "a closed viewer follows nothing";
}

TEST_F(FileViewerTest, ViewDoesNothingWithoutRowsAndSaysSoWithoutAViewer) {
  OpenMainWindow();
  SessionForms forms;
  form->UseSessionForms(forms);
  // With empty Cache results, View must not show the viewer.
  form->Results().ca = {};
  form->ChooseSection(SectionCode::CA);
  ClickView();
  EXPECT_FALSE(forms.frmViewer->Visible());

  // With the viewer destroyed and one row present, View shows a message dialog, which is dismissed
  // and whose text is checked.
  forms.frmViewer.reset();
  form->Results().ca.captions = {Path("notes.txt")};
  form->Results().ca.sizes = {"20"};
  form->Results().ca.dates = {"2004-05-11"};
  form->Results().ca.urls = {"http://example.org/notes.txt"};
  form->Results().ca.checks = {"0"};
  form->ChooseSection(SectionCode::CA);
  DismissNextDialog("Message", 1);
  ClickView();
  EXPECT_EQ(LastDismissedText(),
            "The viewer could not be started. \r\nThis could be the result of the abscense of Internet Explorer 5 or "
            "higher.");
}

}  // namespace
}  // namespace nx::test
