/*
 * Holds the GUI's process-wide state (title, main form, busy flag and terminated flag) and runs
 * the message loop. Every message, whether it comes through RunMessageLoop or ProcessMessages,
 * goes through DispatchMessageTo. There the top-level Form sees key presses first, then dialog
 * navigation gets its turn, then normal dispatch.
 */
#include "wingui/Application.h"

#include <windows.h>

#include "wingui/Form.h"

namespace nx::gui {
namespace {
std::string title;
Form* mainForm = nullptr;
bool terminated = false;
bool busyCursor = false;

}  // namespace

void DispatchMessageTo(MSG& msg) {
  HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (top && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
    // The high bit of GetKeyState is set while the key is down.
    auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    // A root window whose user data holds no Form gives null here, and its keys go on to dialog
    // handling.
    auto* form = dynamic_cast<Form*>(ControlFromHandle(top));
    if (form && form->FormKeyDown(static_cast<int>(msg.wParam), down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU)))
      return;
  }
  if (top && IsDialogMessageW(top, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void SetBusyCursor(bool busy) {
  busyCursor = busy;
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

bool BusyCursor() {
  return busyCursor;
}

void SetApplicationTitle(const std::string& text) {
  title = text;
}
std::string ApplicationTitle() {
  return title;
}
void SetMainForm(Form* form) {
  mainForm = form;
}
Form* MainForm() {
  return mainForm;
}

int RunMessageLoop() {
  MSG msg;
  while (!terminated && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageTo(msg);
  // However the loop ended, including a GetMessageW error, the flag is set so that later calls
  // return at once.
  terminated = true;
  return 0;
}

void Terminate() {
  // Only the first call posts WM_QUIT.
  if (!terminated) PostQuitMessage(0);
  terminated = true;
}

bool Terminated() {
  return terminated;
}

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A WM_QUIT taken off the queue here never reaches the main loop, so the flag records it
    // instead.
    if (msg.message == WM_QUIT) {
      terminated = true;
      break;
    }
    DispatchMessageTo(msg);
  }
}

void ProcessMessagesNowAndThen() {
  static ULONGLONG processedAt = 0;
  ULONGLONG now = GetTickCount64();
  // The unsigned difference is measured in milliseconds since the last pass.
  if (now - processedAt < 10) return;
  processedAt = now;
  ProcessMessages();
}

}  // namespace nx::gui
