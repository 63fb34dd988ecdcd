#pragma once
#include "wingui/Control.h"

namespace nx::gui {

// A two-state check box; onClick follows the user's clicks only.
class CheckBox : public Control {
public:
  CheckBox(HWND parent, Bounds bounds, const std::string& caption);
  void SetChecked(bool checked);
  bool Checked() const;
  std::function<void()> onClick;
  void OnCommand(WORD code) override;
};

}  // namespace nx::gui
