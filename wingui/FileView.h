#pragma once
// Shows one local file: a picture through the platform's imaging codecs, or
// the file's text in a read-only box. It never opens a dialog of its own.
#include <functional>
#include <memory>
#include <optional>

#include "wingui/Memo.h"
#include "wingui/Picture.h"
#include "wingui/Window.h"

namespace nx::gui {

class FileView : public Window {
public:
  FileView(HWND parent, Bounds bounds);
  // Each leaves the view empty when the file cannot be shown.
  void ShowPicture(const std::string& path);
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
  std::optional<Picture> picture_;
  std::unique_ptr<Memo> text_;
};

}  // namespace nx::gui
