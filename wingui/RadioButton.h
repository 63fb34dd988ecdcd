#pragma once
#include "wingui/CheckBox.h"

namespace nx::gui {

// An automatic radio button; buttons with the same parent form one group.
class RadioButton : public CheckableButton {
public:
  RadioButton(HWND parent, Bounds bounds, const std::string& caption)
      : CheckableButton(parent, bounds, caption, BS_AUTORADIOBUTTON) {}
  std::function<void()> onClick;
  void OnCommand(WORD code) override;
};

}  // namespace nx::gui
