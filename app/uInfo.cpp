/*
 * Builds a tool window with a read-only memo above a gradient-painted button strip, then refills
 * its caption and text and shows it modally on each ShowInformation call. HandleMessage paints the
 * memo in the system tooltip colours and keeps the arrow cursor over it unless the busy cursor is
 * on. ShowHelpTopic looks up a window's help text and routes it into the form. Without a text it
 * opens the form empty for the advanced settings, or gives a notice for any other window.
 */
#include "app/uInfo.h"

#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"
#include "wingui/Application.h"
#include "wingui/Gradient.h"

namespace nx {
namespace {

// The memo fills the client area above the bottom strip, so its height is 373 - 39 = 334.
constexpr int kClientWidth = 297, kClientHeight = 373, kPanelHeight = 39;

}  // namespace

TfrmInformation::TfrmInformation() : DialogForm(Text(Str::FormInformation), gui::DialogFrame::Tool) {
  HWND self = Handle();
  SetColor(GetSysColor(COLOR_INFOBK));
  memInfo =
      std::make_unique<gui::Memo>(self, gui::Bounds{0, 0, kClientWidth, kClientHeight - kPanelHeight}, true, false);
  pnlBottom =
      std::make_unique<gui::PaintBox>(self, gui::Bounds{0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight});
  pnlBottom->onPaint = [](HDC dc, const RECT& area) {
    gui::FillVerticalGradient(dc, area, RGB(238, 243, 250), RGB(190, 208, 236));
  };
  btnClose = std::make_unique<gui::Button>(pnlBottom->Handle(), gui::Bounds{}, Text(Str::DialogClose));
  btnClose->onClick = [this] { Close(); };
  SetDefaultButton(*btnClose);
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();
}

void TfrmInformation::ShowInformation(const std::string& caption, const std::string& text) {
  SetCaption(caption);
  memInfo->SetText(text);
  // Placed again on every show, near the middle of the strip: a window width of 297 gives left 297
  // / 2 - 32 = 116.
  btnClose->SetBounds({GetBounds().width / 2 - 32, 8, 75, 23});
  ShowModal();
}

void TfrmInformation::FormActivate() {
  SetFocus(btnClose->Handle());
}

std::optional<LRESULT> TfrmInformation::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The read-only text reads as a tip, not as a field to type in.
  if (message == WM_CTLCOLORSTATIC && memInfo && reinterpret_cast<HWND>(lParam) == memInfo->Handle()) {
    auto dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    SetBkColor(dc, GetSysColor(COLOR_INFOBK));
    return reinterpret_cast<LRESULT>(BackgroundBrush());
  }
  if (message == WM_SETCURSOR && !gui::BusyCursor() && memInfo && reinterpret_cast<HWND>(wParam) == memInfo->Handle() &&
      LOWORD(lParam) == HTCLIENT) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // TRUE ends the message here, so the memo's own text cursor does not replace the arrow.
    return TRUE;
  }
  return DialogForm::HandleMessage(message, wParam, lParam);
}

void ShowHelpTopic(TfrmInformation& form, HelpWindow window, std::string_view topic) {
  if (std::optional<HelpText> text = FindHelpText(window, topic)) return form.ShowInformation(text->title, text->body);
  if (window == HelpWindow::AdvancedSettings) return form.ShowInformation(Text(Str::FormInformation), "");
  ShowNotice(Text(Str::HelpNoObjectSelected));
}

}  // namespace nx
