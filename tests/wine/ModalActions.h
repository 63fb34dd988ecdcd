#pragma once
// Acting on a modal form from inside its modal loop, as a user would: a
// timer finds the shown form and runs the test's action on it.
#include <windows.h>

#include <functional>

#include "wingui/Form.h"

namespace nx::test {

inline std::function<bool()> pendingAction;
inline UINT_PTR actionTimer = 0;

inline void StopPendingAction() {
  KillTimer(nullptr, actionTimer);
  pendingAction = nullptr;
}

inline void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR, DWORD) {
  if (pendingAction && pendingAction()) StopPendingAction();
}

// The shown modal form of that type, or nullptr while there is none.
template <typename FormType>
FormType* ShownForm() {
  FormType* found = nullptr;
  // Only this thread's windows: their user data is known to be ours.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t className[32];
        GetClassNameW(window, className, 32);
        if (lstrcmpW(className, L"NeatrixWindow") != 0 || !IsWindowVisible(window)) return TRUE;
        auto* form = dynamic_cast<FormType*>(gui::ControlFromHandle(window));
        if (!form || !form->IsModal()) return TRUE;
        *reinterpret_cast<FormType**>(result) = form;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs the action once a form of that type is shown modally.
template <typename FormType>
void WhenShown(std::function<void(FormType&)> action) {
  pendingAction = [action] {
    FormType* form = ShownForm<FormType>();
    if (form) action(*form);
    return form != nullptr;
  };
  actionTimer = SetTimer(nullptr, 0, 10, &RunPendingAction);
}

inline void Click(const gui::Control& button) {
  PostMessageW(button.Handle(), BM_CLICK, 0, 0);
}

// A click handled before it returns, for a form that is not modal.
inline void ClickNow(const gui::Control& button) {
  SendMessageW(button.Handle(), BM_CLICK, 0, 0);
}

// As the keyboard does: to the control that has the focus.
inline void PressKey(WPARAM key) {
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
  PostMessageW(GetFocus(), WM_KEYUP, key, 0);
}

}  // namespace nx::test
