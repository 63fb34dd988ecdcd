#pragma once
// "What's this?" for one form: moving the mouse over a bound control makes
// its help topic the current one, right-clicking a control with the menu
// offers "What's this?", and F1 or that entry shows the current topic.
#include <memory>
#include <string>
#include <vector>

#include "wingui/Control.h"
#include "wingui/PopupMenu.h"

namespace nx::gui {

class WhatsThis {
public:
  WhatsThis(const std::string& menuCaption, std::function<void(const std::string& topic)> show);
  ~WhatsThis();
  WhatsThis(const WhatsThis&) = delete;
  WhatsThis& operator=(const WhatsThis&) = delete;

  // The mouse over the control sets the topic; with withMenu, right-clicking
  // it offers the menu. Bound without the menu, the form itself gives its
  // background a topic (the empty one, say).
  void Bind(const Control& control, const std::string& topic, bool withMenu = true);
  // Only the menu, the topic left as it is.
  void AttachMenu(const Control& control);

  // For what sets a topic other than the mouse, such as working a combo box.
  void SetTopic(const std::string& topic) { topic_ = topic; }
  const std::string& Topic() const { return topic_; }

  // Shows the current topic, as the menu's entry does.
  void Show();
  // F1 shows the current topic; true when the key was taken.
  bool KeyDown(int key);

private:
  struct Binding {
    WhatsThis* owner;
    HWND window;
    std::optional<std::string> topic;
    bool menu;
  };
  void Add(const Control& control, std::optional<std::string> topic, bool withMenu);
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR binding);

  std::function<void(const std::string&)> show_;
  std::string topic_;
  PopupMenu menu_;
  std::vector<std::unique_ptr<Binding>> bindings_;
};

}  // namespace nx::gui
