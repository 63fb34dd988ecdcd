#pragma once
#include "wingui/Control.h"

namespace nx::gui {

// A button that holds a check mark: check boxes and radio buttons.
class CheckableButton : public Control {
public:
  void SetChecked(bool checked);
  bool Checked() const;
  // The user's clicks only.
  std::function<void()> onClick;
  void OnCommand(WORD code) override;

protected:
  CheckableButton(HWND parent, Bounds bounds, const std::string& caption, DWORD style);
};

// A two-state check box.
class CheckBox : public CheckableButton {
public:
  CheckBox(HWND parent, Bounds bounds, const std::string& caption)
      : CheckableButton(parent, bounds, caption, BS_AUTOCHECKBOX) {}
};

// An automatic radio button; buttons with the same parent form one group.
class RadioButton : public CheckableButton {
public:
  RadioButton(HWND parent, Bounds bounds, const std::string& caption)
      : CheckableButton(parent, bounds, caption, BS_AUTORADIOBUTTON) {}
};

}  // namespace nx::gui
