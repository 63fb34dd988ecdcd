#pragma once
// A picture file decoded through the platform's imaging codecs into a bitmap
// that can be drawn with its transparency.
#include <windows.h>

#include <optional>
#include <string>

namespace nx::gui {

class Picture {
public:
  // nullopt when the file cannot be read or decoded, or is absurdly large.
  static std::optional<Picture> Load(const std::string& path);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  ~Picture();

  SIZE Size() const { return size_; }
  // At its own size, made smaller to fit the area when it does not.
  void Draw(HDC dc, const RECT& area) const;

private:
  Picture(HBITMAP bitmap, SIZE size) : bitmap_(bitmap), size_(size) {}
  HBITMAP bitmap_ = nullptr;
  SIZE size_{};
};

}  // namespace nx::gui
