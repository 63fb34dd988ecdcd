#pragma once
// The platform's web-browser control in a child window. It exists only where
// an HTML engine does: Create gives nothing otherwise, quietly, so the caller
// can show something else. The browser shows no dialogs of its own.
#include <memory>
#include <string>

#include "wingui/Window.h"

struct IOleObject;
struct IWebBrowser2;

namespace nx::gui {

class WebBrowser : public Window {
public:
  static std::unique_ptr<WebBrowser> Create(HWND parent, Bounds bounds);
  ~WebBrowser() override;

  // A local path or an address; the empty text shows a blank page. False
  // when the browser cannot go there.
  bool Navigate(const std::string& address);

protected:
  std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  class Site;
  WebBrowser(HWND parent, Bounds bounds);
  bool Embed();

  bool oleStarted_ = false;
  std::unique_ptr<Site> site_;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
};

}  // namespace nx::gui
