/*
 * Builds a sizeable topmost tool window whose single file view fills its client area, and places
 * it beside the main window on demand. ShowRow asks ViewKindOf how to treat a row and shows a
 * picture, a page or a text file, or clears the view. WM_SIZE keeps the view at the client size.
 */
#include "app/uViewer.h"

#include "core/Texts.h"
#include "services/FileViewerRules.h"

namespace nx {

TfrmViewer::TfrmViewer() : DialogForm(Text(Str::FormViewer), gui::DialogFrame::SizeableTool) {
  // The 166 by 166 size only gives the view its first bounds; ShowBeside sets the real place and
  // size.
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 166, 166, SWP_NOMOVE | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(Handle(), &client);
  wbView = std::make_unique<gui::FileView>(Handle(), gui::Bounds{0, 0, client.right, client.bottom});
}

void TfrmViewer::ShowBeside(HWND main, const std::string& rowText) {
  // Owned by the main window, it goes and comes with it and stays above it.
  SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main));
  RECT window;
  GetWindowRect(main, &window);
  ViewerPlace place = ViewerPlacement(window.left, window.top, window.bottom - window.top);
  // SWP_NOACTIVATE here and SW_SHOWNOACTIVATE below leave the keyboard with the main window.
  SetWindowPos(Handle(), HWND_TOPMOST, place.left, place.top, place.width, place.height, SWP_NOACTIVATE);
  ShowRow(rowText);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TfrmViewer::ShowRow(const std::string& rowText) {
  switch (ViewKindOf(rowText)) {
    case ViewKind::Picture:
      wbView->ShowPicture(rowText);
      break;
    case ViewKind::Page:
      wbView->ShowPage(rowText);
      break;
    case ViewKind::Text:
      wbView->ShowTextFile(rowText);
      break;
    case ViewKind::None:
      wbView->Clear();
      break;
  }
}

std::optional<LRESULT> TfrmViewer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // LOWORD and HIWORD of lParam are the new client width and height.
  if (message == WM_SIZE && wbView) wbView->SetBounds({0, 0, LOWORD(lParam), HIWORD(lParam)});
  return DialogForm::HandleMessage(message, wParam, lParam);
}

}  // namespace nx
