/*
 * Wraps a top-level window and turns its messages into the virtual events FormShow, FormActivate,
 * FormResize and FormClose. ShowModal runs its own message loop on the calling thread while the
 * thread's other windows are disabled. The loop ends once modalResult_ is nonzero, set by
 * SetModalResult or by closing. Closing never destroys the window: it only hides it, or ends the
 * modal loop. The form owns the message font it creates and deletes it when destroyed.
 */
#include "wingui/Form.h"

#include <algorithm>
#include <vector>

#include "wingui/Application.h"

namespace nx::gui {

Form::Form(const std::string& caption, Bounds bounds) {
  CreateWindowOfClass(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, nullptr, bounds, caption);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // The form takes the system's message font from the nonclient metrics.
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  SetFont(font_);
}

Form::~Form() {
  // Clearing the main-form record stops it from pointing at a destroyed form.
  if (MainForm() == this) SetMainForm(nullptr);
  if (font_) DeleteObject(font_);
}

void Form::Show() {
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void Form::Close() {
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}
void Form::Minimize() {
  ShowWindow(hwnd_, SW_MINIMIZE);
}
void Form::Restore() {
  ShowWindow(hwnd_, SW_RESTORE);
}

void Form::SetSize(int width, int height) {
  SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOnScreen() {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  Bounds b = GetBounds();
  // Centring uses the work area, which leaves out the taskbar.
  SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - b.width) / 2,
               work.top + (work.bottom - work.top - b.height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOver(HWND other) {
  RECT work, over;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(other, &over);
  Bounds b = GetBounds();
  int left = over.left + (over.right - over.left - b.width) / 2;
  int top = over.top + (over.bottom - over.top - b.height) / 2;
  // The form is clamped so that it stays inside the work area. For example, with a work area 1920
  // wide, a 200-wide window at left 1800 and a form 400 wide, left is 1800 + (200 - 400) / 2 =
  // 1700, which is clamped to 1920 - 400 = 1520.
  left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - b.width));
  top = std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - b.height));
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::ShowModal() {
  // Every other enabled window of this thread waits until the form is done.
  std::vector<HWND> disabled;
  // EnumThreadWindows lists the thread's top-level windows. Only those that are visible and
  // enabled are disabled, so the same ones are enabled again afterwards.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window) && IsWindowEnabled(window))
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  // The form itself is taken out of the list, or it could not take input.
  std::erase(disabled, hwnd_);
  for (HWND window : disabled) EnableWindow(window, FALSE);
  modal_ = true;
  modalResult_ = 0;
  Show();
  MSG msg;
  while (modalResult_ == 0) {
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      // GetMessageW removes WM_QUIT from the queue, and it also returns -1 on error.
      PostQuitMessage(0);  // the outer loop must see it too
      break;
    }
    DispatchMessageTo(msg);
  }
  // The windows are enabled again before the form hides, so the system has an enabled window to
  // activate.
  for (HWND window : disabled) EnableWindow(window, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
  modal_ = false;
  return modalResult_;
}

int Form::PixelsPerInch() const {
  HDC dc = GetDC(hwnd_);
  int ppi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(hwnd_, dc);
  // Falls back to 96 when the device reports no value.
  return ppi > 0 ? ppi : 96;
}

std::optional<LRESULT> Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // Because shown_ is checked, FormShow runs once per opening even when several show
      // notifications arrive.
      if (wParam && !shown_) {
        shown_ = true;
        FormShow();
      }
      // Each opening runs the show event again; an owner's minimising does not.
      if (!wParam && lParam == 0) shown_ = false;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) FormActivate();
      break;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // FormResize takes cx and cy by reference, so a subclass can change the size before the
      // window takes it.
      if (!(pos->flags & SWP_NOSIZE) && !IsIconic(hwnd_)) FormResize(pos->cx, pos->cy);
      break;
    }
    case WM_CLOSE:
      // Returning 0 in every case keeps the default handler from destroying the window. When
      // FormClose refuses, nothing happens.
      if (FormClose()) {
        if (modal_) {
          // A result already set by SetModalResult is kept; closing gives kModalCancel only when
          // no result was set.
          if (modalResult_ == 0) modalResult_ = kModalCancel;
        } else {
          ShowWindow(hwnd_, SW_HIDE);
        }
        if (MainForm() == this) Terminate();
      }
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace nx::gui
