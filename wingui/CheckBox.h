#pragma once
#include "wingui/Control.h"

namespace nx::gui {

// A button with a check state: the check box and the radio button.
class CheckableButton : public Control {
public:
  void SetChecked(bool checked);
  bool Checked() const;

protected:
  // kind: BS_AUTOCHECKBOX or BS_AUTORADIOBUTTON.
  CheckableButton(HWND parent, Bounds bounds, const std::string& caption, DWORD kind);
};

// An automatic check box.
class CheckBox : public CheckableButton {
public:
  CheckBox(HWND parent, Bounds bounds, const std::string& caption)
      : CheckableButton(parent, bounds, caption, BS_AUTOCHECKBOX) {}
};

}  // namespace nx::gui
