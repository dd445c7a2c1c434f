// Bitmaps and images: loading bitmap files as DIB sections, reaching their
// pixels, making blank 32-bit DIB sections, and measuring a device context by
// probing its pixels. Nothing here keeps a record of the handles it makes.
#include "bitmaps.h"

#include <cmath>

#include "notices.h"

HBITMAP guiloadbmpdib(const textstring& file) {
  if (!fileispresent(file)) return nullptr;
  // As a DIB section, so that guibitmapbits can reach the pixels.
  HANDLE loaded = LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0,
                             LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION);
  if (loaded == nullptr) {
    guinotice("erreur loadbmp :" + file, "guiloadbmpdib");
    return nullptr;
  }
  return static_cast<HBITMAP>(loaded);
}

void* guibitmapbits(HBITMAP bitmap) {
  BITMAP description = {};
  GetObjectA(bitmap, sizeof description, &description);
  return description.bmBits;
}

HBITMAP guicreatedib(int32_t w, int32_t h) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

namespace {

// The first outside coordinate along one axis, found by bisection between 0
// (never probed, taken as inside) and bound (never probed, taken as outside).
int32_t probeedge(HDC hdc, int32_t bound, bool alongrow) {
  int32_t lo = 0;
  int32_t hi = bound;
  while (hi - lo >= 2) {
    int32_t mid = static_cast<int32_t>(std::floor((lo + hi) / 2.0));
    COLORREF pixel = alongrow ? GetPixel(hdc, mid, 0) : GetPixel(hdc, 0, mid);
    if (pixel == CLR_INVALID) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return hi < 1 ? 1 : hi;
}

}  // namespace

void guiprobedcsize(HDC hdc, int32_t& w, int32_t& h) {
  w = probeedge(hdc, 8000, true);
  h = probeedge(hdc, 2000, false);
}
