/*
 * Implements the base window wrapper and the Label and Button controls. Create makes the window,
 * stores the object pointer in GWLP_USERDATA so ControlFromHandle can find it, and takes the
 * parent's font. The destructor clears that pointer before destroying the window. The other
 * methods forward to window messages or GDI calls on hwnd_.
 */
#include "wingui/Control.h"

#include <stdexcept>

#include "win32/WideText.h"

namespace nx::gui {

Control::~Control() {
  if (hwnd_) {
    // The pointer is cleared first, so messages sent during destruction no longer reach this
    // half-destroyed object through ControlFromHandle.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

std::string Control::EntryText(UINT lengthMessage, UINT textMessage, int index) const {
  auto length = SendMessageW(hwnd_, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};  // LB_ERR and CB_ERR
  // The extra character holds the terminator that the text message writes; the string is cut back
  // to length afterwards.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(hwnd_, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return Narrow(text);
}

void Control::Create(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, Bounds bounds,
                     const std::string& text) {
  hwnd_ = CreateWindowExW(exStyle, className, Widen(text).c_str(), style, bounds.left, bounds.top, bounds.width,
                          bounds.height, parent, nullptr, GetModuleHandleW(nullptr), this);
  // On failure hwnd_ stays null, so the destructor does nothing.
  if (!hwnd_) throw std::runtime_error("CreateWindowEx failed");
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The control takes the parent's current font; a parent without a set font answers null, which
  // selects the system font.
  if (parent) SetFont(reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0)));
}

Control* ControlFromHandle(HWND hwnd) {
  // Gives null for a window whose user data was never set or was cleared by the destructor.
  return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Control::SetBounds(Bounds b) {
  MoveWindow(hwnd_, b.left, b.top, b.width, b.height, TRUE);
}

Bounds Control::GetBounds() const {
  RECT rect;
  GetWindowRect(hwnd_, &rect);
  // GetWindowRect gives screen coordinates, so both corners are mapped into the parent's client
  // area; a window without a parent keeps screen coordinates.
  if (HWND parent = GetParent(hwnd_)) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Control::SetVisible(bool visible) {
  // SW_SHOWNA shows the control without activating it.
  ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}
bool Control::Visible() const {
  return GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE;
}
void Control::SetEnabled(bool enabled) {
  EnableWindow(hwnd_, enabled);
}
bool Control::Enabled() const {
  return IsWindowEnabled(hwnd_);
}
void Control::SetText(const std::string& text) {
  SetWindowTextW(hwnd_, Widen(text).c_str());
}

std::string Control::GetText() const {
  // The extra character is for the terminator, and the string is then cut to the count that was
  // actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void Control::SetFont(HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
HFONT Control::Font() const {
  return reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
}

void Control::SetTextColor(std::optional<COLORREF> color) {
  textColor_ = color;
  // The whole control is invalidated and erased, so it repaints with the new colour.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int Control::TextWidth(const std::string& text) const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, Font());
  std::wstring wide = Widen(text);
  SIZE size{};
  // Measures a single line: tabs and line breaks are not expanded or wrapped.
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return size.cx;
}

int Control::TextHeight(const std::string& text, int width) const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, Font());
  std::wstring wide = Widen(text);
  RECT area{0, 0, width, 0};
  // DT_CALCRECT only measures, and because the top is 0, the bottom of the rectangle is the
  // wrapped height.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return area.bottom;
}

Label::Label(HWND parent, Bounds bounds, const std::string& text, DWORD align) {
  // SS_NOTIFY is needed for the static control to send STN_CLICKED.
  Create(L"STATIC", WS_CHILD | WS_VISIBLE | SS_NOTIFY | align, 0, parent, bounds, text);
}

void Label::OnCommand(WORD code) {
  if (code == STN_CLICKED && onClick) onClick();
}

Button::Button(HWND parent, Bounds bounds, const std::string& caption) {
  Create(L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, parent, bounds, caption);
}

void Button::OnCommand(WORD code) {
  if (code == BN_CLICKED && onClick) onClick();
}

}  // namespace nx::gui
