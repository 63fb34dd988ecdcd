#pragma once
#include "wingui/Control.h"

namespace nx::gui {

class ProgressBar : public Control {
public:
  ProgressBar(HWND parent, Bounds bounds);
  void SetMaximum(int maximum);
  // Held within 0 and the maximum.
  void SetPosition(int position);
};

}  // namespace nx::gui
