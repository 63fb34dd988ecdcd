/*
 * Switches one child area between a decoded picture painted in WM_PAINT, a browser control created
 * on the first page, and a read-only text box. Each Show method calls Clear first, so at most one
 * of them is visible. The browser is hidden rather than destroyed, and later pages reuse it. Right
 * clicks from the text box and from the view itself both end in onContextMenu.
 */
#include "wingui/FileView.h"

#include <commctrl.h>
#include <windowsx.h>

#include "core/TextUtil.h"
#include "services/PageText.h"
#include "win32/Win32FileSystem.h"

namespace nx::gui {
namespace {

// More than anyone reads in a small viewer; the box stays quick.
constexpr size_t kMaxTextBytes = 1 << 20;

// The text box's own menu would hide the owner's; the click goes up instead.
LRESULT CALLBACK PassContextMenuUp(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // Handing WM_CONTEXTMENU to the parent lets FileView's own handler serve clicks on the text too.
  if (message == WM_CONTEXTMENU) return SendMessageW(GetParent(edit), message, wParam, lParam);
  // The subclass must be removed before the window is gone.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, PassContextMenuUp, 0);
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

FileView::FileView(HWND parent, Bounds bounds) {
  CreateWindowOfClass(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, bounds);
  SetColor(GetSysColor(COLOR_WINDOW));
  // The text box is read-only and has no border, and it fills the view.
  text_ = std::make_unique<Memo>(hwnd_, Bounds{0, 0, bounds.width, bounds.height}, true, false);
  text_->SetVisible(false);
  SetWindowSubclass(text_->Handle(), PassContextMenuUp, 0, 0);
}

void FileView::Clear() {
  picture_.reset();
  if (browser_) ShowWindow(browser_->Handle(), SW_HIDE);
  text_->SetText("");
  text_->SetVisible(false);
  // Erasing the whole area removes any picture painted before.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void FileView::ShowPicture(const std::string& path) {
  Clear();
  picture_ = Picture::Load(path);
}

void FileView::ShowPage(const std::string& path) {
  Clear();
  // The browser is tried only once; when creating it fails, every later page falls back to
  // readable text.
  if (!browserTried_) {
    browserTried_ = true;
    RECT client;
    GetClientRect(hwnd_, &client);
    browser_ = WebBrowser::Create(hwnd_, {0, 0, client.right, client.bottom});
  }
  if (browser_) {
    ShowWindow(browser_->Handle(), SW_SHOW);
    browser_->Navigate(path);
    return;
  }
  // The read is capped at kMaxTextBytes, which keeps the text box quick.
  std::optional<std::string> bytes = Win32FileSystem().ReadFile(path, kMaxTextBytes);
  if (bytes) ShowText(ReadablePageText(PageCharacters(*bytes, Win32AnsiCodec())));
}

void FileView::ShowTextFile(const std::string& path) {
  Clear();
  std::optional<std::string> bytes = Win32FileSystem().ReadFile(path, kMaxTextBytes);
  if (bytes) ShowText(Win32AnsiCodec().FromAnsi(std::move(*bytes)));
}

void FileView::ShowText(const std::string& text) {
  // A multi-line edit control breaks lines only at CR LF pairs, so the text is converted before it
  // is set.
  text_->SetText(WithCrLf(text));
  text_->SetVisible(true);
}

std::optional<SIZE> FileView::PictureSize() const {
  if (!picture_) return std::nullopt;
  return picture_->Size();
}

std::string FileView::ShownText() const {
  // Gives an empty string while a picture, a page or nothing is shown, since the box is then
  // hidden.
  return text_->Visible() ? text_->GetText() : "";
}

std::optional<LRESULT> FileView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The text box always covers the whole client area, and so does the browser when there is
      // one.
      text_->SetBounds({0, 0, LOWORD(lParam), HIWORD(lParam)});
      if (browser_) MoveWindow(browser_->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;
    case WM_CONTEXTMENU: {
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A context menu opened from the keyboard arrives at (-1, -1), so the menu is placed at the
      // view's top-left corner in screen coordinates.
      if (point.x == -1 && point.y == -1) {  // from the keyboard
        point = {0, 0};
        ClientToScreen(hwnd_, &point);
      }
      if (onContextMenu) onContextMenu(point);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd_, &paint);
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(dc, &client, BackgroundBrush());
      // The picture is drawn from the top-left corner over the freshly filled background.
      if (picture_) picture_->Draw(dc, client);
      EndPaint(hwnd_, &paint);
      return 0;
    }
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace nx::gui
