#pragma once
// Shows one local file: a picture through the platform's imaging codecs, a
// web page in the platform's browser control (nothing on it runs or is
// fetched) or, where there is none, the page's readable text, or the file's
// text in a read-only box. It never opens a dialog of its own.
#include <functional>
#include <memory>
#include <optional>

#include "wingui/Memo.h"
#include "wingui/Picture.h"
#include "wingui/WebBrowser.h"
#include "wingui/Window.h"

namespace nx::gui {

class FileView : public Window {
public:
  FileView(HWND parent, Bounds bounds);
  // Each leaves the view empty when the file cannot be shown.
  void ShowPicture(const std::string& path);
  void ShowPage(const std::string& path);
  void ShowTextFile(const std::string& path);
  void Clear();
  // A right click anywhere on it, the text included; screen coordinates.
  std::function<void(POINT)> onContextMenu;

  // What it shows, for a look from outside.
  std::optional<SIZE> PictureSize() const;
  std::string ShownText() const;

protected:
  std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ShowText(const std::string& text);

  std::optional<Picture> picture_;
  std::unique_ptr<Memo> text_;
  // Made at the first page; stays empty where the platform has no engine.
  std::unique_ptr<WebBrowser> browser_;
  bool browserTried_ = false;
};

}  // namespace nx::gui
