#pragma once
#include <memory>

#include "wingui/Edit.h"

namespace nx::gui {

// A number box with up and down arrows, held within its limits.
class SpinEdit : public Control {
public:
  SpinEdit(HWND parent, Bounds bounds, int minimum, int maximum);
  void SetValue(int value);
  // The number shown, brought within the limits.
  int Value() const;
  std::function<void()> onChange;
  void OnCommand(WORD code) override;

private:
  int minimum_, maximum_;
  HWND upDown_ = nullptr;
};

}  // namespace nx::gui
