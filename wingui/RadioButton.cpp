/*
 * Passes the button's click notification on to onClick.
 */
#include "wingui/RadioButton.h"

namespace nx::gui {

void RadioButton::OnCommand(WORD code) {
  if (code == BN_CLICKED && onClick) onClick();
}

}  // namespace nx::gui
