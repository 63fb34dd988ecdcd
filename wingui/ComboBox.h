#pragma once
#include <vector>

#include "wingui/Control.h"

namespace nx::gui {

// A drop-down list: the user picks one of its entries and cannot type.
class ComboBox : public Control {
public:
  ComboBox(HWND parent, Bounds bounds);
  void SetItems(const std::vector<std::string>& items);
  std::string Item(int index) const;
  // The chosen entry; -1 when none is.
  int ItemIndex() const;
  void SetItemIndex(int index);

  std::function<void()> onChange;   // the user chose another entry
  std::function<void()> onCloseUp;  // the list closed, chosen or not
  void OnCommand(WORD code) override;
};

}  // namespace nx::gui
