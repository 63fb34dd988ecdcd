/*
 * Keeps one tooltip window for an owner form and registers each control as a tool identified by
 * its window handle. Update removes a control's tool before it may add it again, so calling it
 * again after a hint or flag change leaves at most one entry per control.
 */
#include "wingui/ToolTip.h"

#include <commctrl.h>

#include "win32/WideText.h"

namespace nx::gui {

ToolTip::ToolTip(HWND owner) : owner_(owner) {
  // A topmost popup, so the tip shows above other windows, and TTS_ALWAYSTIP shows it even when
  // the form is inactive.
  tip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

ToolTip::~ToolTip() {
  DestroyWindow(tip_);
}

void ToolTip::SetPause(int milliseconds) {
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, milliseconds);
}

void ToolTip::Update(const Control& control) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!control.showHint || control.hint.empty()) return;
  std::wstring text = Widen(control.hint);
  // With TTF_SUBCLASS the tooltip watches the control's own mouse messages, so the owner need not
  // relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.lpszText = text.data();
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ApplyHintSetting(ToolTip& tips, const std::vector<Control*>& controls, bool showHints) {
  for (Control* control : controls) {
    // A control with an empty hint gets its flag cleared even when hints are on.
    control->showHint = showHints && !control->hint.empty();
    tips.Update(*control);
  }
}

}  // namespace nx::gui
