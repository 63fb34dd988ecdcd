#pragma once
#include <vector>

#include "wingui/Control.h"

namespace nx::gui {

// A drop-down list to choose one of fixed texts from.
class ComboBox : public Control {
public:
  ComboBox(HWND parent, Bounds bounds, const std::vector<std::string>& items);
  // -1 clears the choice.
  void SetIndex(int index);
  int Index() const;
  // The user's choice of an entry.
  std::function<void()> onSelect;
  void OnCommand(WORD code) override;
};

}  // namespace nx::gui
