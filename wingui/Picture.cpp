/*
 * Loads the first frame of an image file through the Windows Imaging Component and converts it to
 * premultiplied 32-bit BGRA. Its pixels are copied into a top-down DIB section that the Picture
 * then owns. A move hands the bitmap over, so each bitmap has one owner to delete it. Draw
 * alpha-blends the bitmap from a memory DC and shrinks it to fit, but never enlarges it.
 */
#include "wingui/Picture.h"

#include <wincodec.h>

#include <algorithm>
#include <utility>

#include "win32/ComObjects.h"
#include "win32/WideText.h"

namespace nx::gui {
namespace {

// A cached file can claim any size; beyond this it is not worth the memory.
constexpr unsigned long long kMaxPixels = 16ull * 1024 * 1024;

}  // namespace

std::optional<Picture> Picture::Load(const std::string& path) {
  ComScope com;
  Released<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory.pointer))))
    return std::nullopt;
  Released<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromFilename(Widen(path).c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder.pointer)))
    return std::nullopt;
  Released<IWICBitmapFrameDecode> frame;
  // Only frame 0 is read, so a multi-frame file shows its first image.
  if (FAILED(decoder->GetFrame(0, &frame.pointer))) return std::nullopt;
  Released<IWICBitmapSource> pixels;
  // AlphaBlend with AC_SRC_ALPHA expects premultiplied pixels, which is why PBGRA is requested.
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.pointer, &pixels.pointer)))
    return std::nullopt;
  UINT width = 0, height = 0;
  // Rejecting a zero size keeps Draw's divisions valid. The product is taken in 64 bits so it
  // cannot overflow; 5000 by 4000 gives 20,000,000, which is over the 16,777,216 limit.
  if (FAILED(pixels->GetSize(&width, &height)) || width == 0 || height == 0 ||
      static_cast<unsigned long long>(width) * height > kMaxPixels)
    return std::nullopt;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as the codecs deliver the rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return std::nullopt;
  // Rows are four bytes per pixel with no padding, which matches a 32-bit DIB's rows. Since the
  // pixel count is limited, stride times height stays within 64 MiB.
  const UINT stride = width * 4;
  if (FAILED(pixels->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
    DeleteObject(bitmap);
    return std::nullopt;
  }
  // The new Picture takes over the bitmap; from here its destructor deletes it.
  return Picture(bitmap, {static_cast<LONG>(width), static_cast<LONG>(height)});
}

Picture::Picture(Picture&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), size_(other.size_) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  // Swapping gives the old bitmap to the moved-from object, whose destructor then deletes it.
  std::swap(bitmap_, other.bitmap_);
  std::swap(size_, other.size_);
  return *this;
}

Picture::~Picture() {
  if (bitmap_) DeleteObject(bitmap_);
}

void Picture::Draw(HDC dc, const RECT& area) const {
  // For example, a 800 by 400 picture in a 400 by 300 area gets a fit of min(1, 0.5, 0.75) = 0.5,
  // so it is drawn at 400 by 200.
  const double fit = std::min({1.0, static_cast<double>(area.right - area.left) / size_.cx,
                               static_cast<double>(area.bottom - area.top) / size_.cy});
  // At least one pixel is kept, even when the area is tiny.
  const int width = std::max(1, static_cast<int>(size_.cx * fit)), height = std::max(1, static_cast<int>(size_.cy * fit));
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap_);
  // The constant alpha is 255, so only each pixel's own alpha decides transparency.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, area.left, area.top, width, height, source, 0, 0, size_.cx, size_.cy, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace nx::gui
