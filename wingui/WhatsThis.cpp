/*
 * Each bound control gets its own heap-held Binding, and that Binding is hooked into the control's
 * window procedure through Subclass. Subclass copies the binding's topic into the owner's current
 * topic on mouse moves, and pops up the owner's single menu on a context-menu request. The menu
 * entry and F1 both reach Show, which hands the current topic to the show callback. The destructor
 * unhooks every subclass.
 */
#include "wingui/WhatsThis.h"

#include <commctrl.h>
#include <windowsx.h>

#include "wingui/Window.h"

namespace nx::gui {

WhatsThis::WhatsThis(const std::string& menuCaption, std::function<void(const std::string& topic)> show)
    : show_(std::move(show)) {
  menu_.Add(menuCaption);
  menu_.onCommand = [this](int) { Show(); };
}

WhatsThis::~WhatsThis() {
  // Unhooking must come before bindings_ is freed, because Subclass dereferences the Binding
  // pointer it was given.
  for (const auto& binding : bindings_)
    RemoveWindowSubclass(binding->window, &WhatsThis::Subclass, reinterpret_cast<UINT_PTR>(this));
}

void WhatsThis::Bind(const Control& control, const std::string& topic, bool withMenu) {
  Add(control, topic, withMenu);
}

void WhatsThis::AttachMenu(const Control& control) {
  Add(control, std::nullopt, true);
}

void WhatsThis::Add(const Control& control, std::optional<std::string> topic, bool withMenu) {
  // Each Binding lives behind a unique_ptr, so its address stays fixed while the vector grows;
  // that address is the subclass's reference data.
  bindings_.push_back(std::make_unique<Binding>(Binding{this, control.Handle(), std::move(topic), withMenu}));
  SetWindowSubclass(control.Handle(), &WhatsThis::Subclass, reinterpret_cast<UINT_PTR>(this),
                    reinterpret_cast<DWORD_PTR>(bindings_.back().get()));
}

void WhatsThis::Show() {
  show_(topic_);
}

bool WhatsThis::KeyDown(int key) {
  if (key != VK_F1) return false;
  Show();
  return true;
}

LRESULT CALLBACK WhatsThis::Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* binding = reinterpret_cast<Binding*>(data);
  if (message == WM_MOUSEMOVE && binding->topic) binding->owner->topic_ = *binding->topic;
  // Returning here keeps the message from DefSubclassProc, so the control's own context menu never
  // appears.
  if (message == WM_CONTEXTMENU && binding->menu) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) {  // from the keyboard: at the control's corner
      RECT area;
      GetWindowRect(hwnd, &area);
      at = {area.left, area.bottom};
    }
    return *Guarded([&] {
      binding->owner->menu_.Popup(hwnd, at);
      return std::optional<LRESULT>(0);
    });
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace nx::gui
