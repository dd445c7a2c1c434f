// Runtime drawing layer: one off-screen frame buffer without a window or a
// thread, and images of its depth copied onto it. Module start-up opens the
// buffer inside the loader's lock, so nothing here loads a library or waits.
#include <cstring>
#include <new>

#include "runtime.h"

namespace {

// ---- The frame buffer ---------------------------------------------------------------
// Opened by module start-up on the loader thread; afterwards only the window
// thread draws into it.
struct framebuffer {
  bool open = false;
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  std::vector<uint8_t> pixels;  // rows top-down
};
framebuffer screen;

// Largest buffer or image accepted, in bytes: keeps every size product in range.
constexpr uint64_t largestpixels = 1u << 30;

bool sizeacceptable(int32_t width, int32_t height, int32_t bytes) {
  return width >= 0 && height >= 0 && bytes > 0 &&
         static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytes <= largestpixels;
}

// A colour 0xAARRGGBB as the pixel bytes of the depth. Two-byte pixels are
// 5-5-5, which is what an uncompressed 15- or 16-bit device-independent
// bitmap holds.
void storecolour(uint8_t* pixel, int32_t bytes, uint32_t colour) {
  if (bytes == 4) {
    pixel[0] = static_cast<uint8_t>(colour);
    pixel[1] = static_cast<uint8_t>(colour >> 8);
    pixel[2] = static_cast<uint8_t>(colour >> 16);
    pixel[3] = static_cast<uint8_t>(colour >> 24);
  } else if (bytes == 2) {
    uint32_t red = (colour >> 19) & 0x1F, green = (colour >> 11) & 0x1F,
             blue = (colour >> 3) & 0x1F;
    uint32_t packed = (red << 10) | (green << 5) | blue;
    pixel[0] = static_cast<uint8_t>(packed);
    pixel[1] = static_cast<uint8_t>(packed >> 8);
  } else if (bytes == 1) {
    pixel[0] = static_cast<uint8_t>(colour);
  }
}

}  // namespace

int32_t bytesperpixel(int32_t depth) {
  switch (depth) {
    case 32:
    case 24:
      return 4;
    case 16:
    case 15:
      return 2;
    case 8:
      return 1;
    default:
      return 0;
  }
}

void desktopinfo(int32_t& width, int32_t& height, int32_t& depth) {
  if (screen.open) {
    width = screen.width;
    height = screen.height;
    depth = screen.depth;
    return;
  }
  width = height = depth = 0;
  HDC desktop = GetDC(nullptr);
  if (desktop == nullptr) return;
  width = GetDeviceCaps(desktop, HORZRES);
  height = GetDeviceCaps(desktop, VERTRES);
  depth = GetDeviceCaps(desktop, BITSPIXEL) * GetDeviceCaps(desktop, PLANES);
  ReleaseDC(nullptr, desktop);
}

// Opening again replaces the one buffer. Only depths 15, 16, 24 and 32 are
// taken; the old buffer stays when the new one cannot be made.
bool openframebuffer(int32_t width, int32_t height, int32_t depth) {
  int32_t bytes = depth == 8 ? 0 : bytesperpixel(depth);
  if (width <= 0 || height <= 0 || !sizeacceptable(width, height, bytes)) return false;
  std::vector<uint8_t> pixels;
  try {
    pixels.assign(static_cast<size_t>(width) * height * bytes, 0);
  } catch (...) {
    return false;
  }
  screen.pixels.swap(pixels);
  screen.width = width;
  screen.height = height;
  screen.depth = depth;
  screen.open = true;
  return true;
}

void* framebufferpointer() { return screen.open ? screen.pixels.data() : nullptr; }

HWND screenwindowhandle() { return nullptr; }

// Made at the buffer's depth, or the desktop's while no buffer is open. A
// size below 0 counts as 0: such an image holds no pixels and draws nothing.
drawingimage* createimage(int32_t width, int32_t height, uint32_t colour) {
  int32_t w = 0, h = 0, depth = 0;
  desktopinfo(w, h, depth);
  int32_t bytes = bytesperpixel(depth);
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (!sizeacceptable(width, height, bytes)) return nullptr;
  drawingimage* picture = new (std::nothrow) drawingimage;
  if (picture == nullptr) return nullptr;
  try {
    picture->pixels.resize(static_cast<size_t>(width) * height * bytes);
  } catch (...) {
    delete picture;
    return nullptr;
  }
  picture->width = width;
  picture->height = height;
  picture->depth = depth;
  uint8_t pattern[4];
  storecolour(pattern, bytes, colour);
  for (size_t at = 0; at < picture->pixels.size(); at += bytes) {
    std::memcpy(picture->pixels.data() + at, pattern, bytes);
  }
  return picture;
}

void destroyimage(drawingimage* picture) { delete picture; }

void putimage(drawingimage* picture) {
  if (picture == nullptr || !screen.open || picture->depth != screen.depth) return;
  int32_t bytes = bytesperpixel(screen.depth);
  int32_t columns = picture->width < screen.width ? picture->width : screen.width;
  int32_t rows = picture->height < screen.height ? picture->height : screen.height;
  // An image whose pixels were changed to a wrong size draws only what it holds.
  size_t rowbytes = static_cast<size_t>(picture->width) * bytes;
  if (rowbytes == 0 || picture->pixels.size() / rowbytes < static_cast<size_t>(rows)) return;
  for (int32_t row = 0; row < rows; ++row) {
    std::memcpy(screen.pixels.data() + static_cast<size_t>(row) * screen.width * bytes,
                picture->pixels.data() + static_cast<size_t>(row) * rowbytes,
                static_cast<size_t>(columns) * bytes);
  }
}
