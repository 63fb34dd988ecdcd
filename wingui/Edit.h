#pragma once
#include "wingui/Control.h"

namespace nx::gui {

// A single-line edit box.
class Edit : public Control {
public:
  Edit(HWND parent, Bounds bounds, const std::string& text = {});
  // Selects the whole text, so that typing replaces it.
  void SelectAll();
  std::function<void()> onChange;  // the text changed, by the user or by code
  std::function<void()> onExit;    // the box lost the focus
  void OnCommand(WORD code) override;
};

}  // namespace nx::gui
