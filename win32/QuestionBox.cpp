/*
 * Shows a yes/no message box with the caller's own button captions. A CBT hook on this thread
 * renames the buttons when the box is activated. The captions live on AskQuestionBox's stack and
 * reach the hook through the thread_local pointer, which is set before MessageBoxW and cleared
 * after it returns.
 */
#include "win32/QuestionBox.h"

#include "win32/WideText.h"

namespace nx {
namespace {

struct Captions {
  HHOOK hook;
  std::wstring yes, no;
};
thread_local Captions* pending = nullptr;

// The box's buttons exist once it is about to be activated.
LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
  Captions* captions = pending;
  if (code == HCBT_ACTIVATE && captions) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    // "#32770" is the dialog class a message box uses, so other windows activated on this thread
    // are left alone.
    if (lstrcmpW(className, L"#32770") == 0) {
      SetDlgItemTextW(box, IDYES, captions->yes.c_str());
      SetDlgItemTextW(box, IDNO, captions->no.c_str());
      // Cleared so that a later activation of the same box does not rename the buttons again.
      pending = nullptr;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool AskQuestionBox(HWND owner, const std::string& text, const std::string& caption, const std::string& yes,
                    const std::string& no) {
  Captions captions{SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId()), Widen(yes), Widen(no)};
  pending = &captions;
  int answer = MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), MB_YESNO | MB_ICONQUESTION);
  pending = nullptr;
  if (captions.hook) UnhookWindowsHookEx(captions.hook);
  return answer == IDYES;
}

}  // namespace nx
