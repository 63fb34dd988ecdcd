#pragma once
#include "wingui/Control.h"

namespace nx::gui {

// An automatic check box.
class CheckBox : public Control {
public:
  CheckBox(HWND parent, Bounds bounds, const std::string& caption);
  void SetChecked(bool checked);
  bool Checked() const;
};

}  // namespace nx::gui
