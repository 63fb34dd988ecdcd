/*
 * A message box with a gradient backdrop, a text label and two buttons; pressing a button records
 * 1 or 2 in Tag and closes the box. ShowMsg sets the buttons and caption, lets SetMessage size the
 * box to the text, shows it modally and returns Tag. SetClientHeight rebuilds the background,
 * places the buttons and centres the window, so every height change passes through it.
 */
#include "dialogs/uMsgFrm.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "wingui/Application.h"
#include "wingui/Gradient.h"

namespace nx {
namespace {

constexpr int kClientWidth = 417, kClientHeight = 139;
constexpr int kMargin = 8, kButtonWidth = 90, kButtonHeight = 21, kButtonGap = 10;
constexpr int kTextWidth = 401, kTextHeight = 89;
// The right button's left edge is 319; the left button sits one gap and one width further left, at
// 219.
constexpr int kRightButtonLeft = kClientWidth - kMargin - kButtonWidth;

void PaintBackground(HDC dc, const RECT& area) {
  gui::FillVerticalGradient(dc, area, RGB(255, 255, 255), RGB(206, 222, 246));
}

}  // namespace

TfrmMsg::TfrmMsg() : DialogForm("", gui::DialogFrame::FixedNoSystemMenu) {
  // No prefix: an "&" in a file name must show as it is.
  lblMsg = std::make_unique<gui::Label>(Handle(), gui::Bounds{kMargin, kMargin, kTextWidth, kTextHeight}, "",
                                        SS_LEFT | SS_NOPREFIX);
  but1 = std::make_unique<gui::Button>(Handle(), gui::Bounds{}, "");
  btn2 = std::make_unique<gui::Button>(Handle(), gui::Bounds{}, "");
  SetClientHeight(kClientHeight);
  but1->onClick = [this] {
    Tag = 1;
    SetModalResult(gui::kModalOk);
  };
  btn2->onClick = [this] {
    Tag = 2;
    SetModalResult(gui::kModalOk);
  };
}

void TfrmMsg::SetClientHeight(int height) {
  // The picture is rebuilt at the new height, and the buttons follow the bottom edge: top 110 for
  // the default height of 139.
  background_ = std::make_unique<gui::PictureBackground>(Handle(), kClientWidth, height, PaintBackground);
  int buttonTop = height - kMargin - kButtonHeight;
  but1->SetBounds({kRightButtonLeft - kButtonGap - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight});
  btn2->SetBounds({kRightButtonLeft, buttonTop, kButtonWidth, kButtonHeight});
  SetClientSize(kClientWidth, height);
  CenterOnScreen();
}

void TfrmMsg::SetMessage(const std::string& text) {
  lblMsg->SetText(text);
  // The label area never shrinks below its default height of 89.
  int textHeight = std::max(kTextHeight, lblMsg->TextHeight(text, kTextWidth));
  RECT work, frame{0, 0, 0, 0};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  // The tallest client area the work area allows once the window frame is taken off.
  int tallest = (work.bottom - work.top) - (frame.bottom - frame.top);
  // A text 200 high in a work area allowing 700 gives 139 + 200 - 89 = 250. A text 1000 high gives
  // 700, a label area of 650, and so scrolls. The max keeps the box at least 139 high on a tiny
  // work area.
  int height = std::min(kClientHeight + textHeight - kTextHeight, std::max(tallest, kClientHeight));
  gui::Bounds area{kMargin, kMargin, kTextWidth, height - kClientHeight + kTextHeight};
  lblMsg->SetBounds(area);
  bool scrolls = height - kClientHeight + kTextHeight < textHeight;
  lblMsg->SetVisible(!scrolls);
  // A memo from an earlier call is dropped first, so a shorter text goes back to the label.
  memMsg.reset();
  if (scrolls) {
    memMsg = std::make_unique<gui::Memo>(Handle(), area, true, false);
    memMsg->SetText(WithCrLf(text));
  }
  SetClientHeight(height);
}

void TfrmMsg::FormActivate() {
  // So that Enter answers "Yes" to a question and "OK" to a notice.
  SetFocus(but1->Visible() ? but1->Handle() : btn2->Handle());
}

std::optional<LRESULT> TfrmMsg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A scrolling text cannot show through to a picture that stays put.
  if (message == WM_CTLCOLORSTATIC && memMsg && reinterpret_cast<HWND>(lParam) == memMsg->Handle()) {
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  if (background_)
    if (auto result = background_->HandleMessage(message, wParam, lParam)) return result;
  return DialogForm::HandleMessage(message, wParam, lParam);
}

int ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
            const std::string& rightCaption, bool showLeft, bool showRight) {
  TfrmMsg form;
  // Visibility is set before ShowModal, so FormActivate focuses the left button only when it
  // shows.
  form.but1->SetVisible(showLeft);
  form.btn2->SetVisible(showRight);
  form.but1->SetText(leftCaption);
  form.btn2->SetText(rightCaption);
  form.SetCaption(caption);
  form.SetMessage(text);
  // Pending repaints first, so that no half-drawn window sits behind the box.
  gui::ProcessMessages();
  form.ShowModal();
  return form.Tag;
}

void ShowNotice(const std::string& text) {
  ShowMsg(Text(Str::MessageCaption), text, "", Text(Str::DialogOk), false, true);
}

int AskYesNo(const std::string& caption, const std::string& text) {
  return ShowMsg(caption, text, Text(Str::DialogYes), Text(Str::DialogNo), true, true);
}

}  // namespace nx
