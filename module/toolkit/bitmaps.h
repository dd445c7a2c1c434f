// Bitmaps and images: bitmap files loaded as DIB sections, the pixel address
// of a bitmap, blank 32-bit DIB sections, and the drawable size of a device
// context found by probing pixels. The caller owns every handle returned.
#pragma once

#include "tables.h"

// 0 when the file is missing (silently) or does not load as a bitmap (notice).
HBITMAP guiloadbmpdib(const textstring& file);
// nullptr for a device-dependent bitmap or a handle that is no bitmap.
void* guibitmapbits(HBITMAP bitmap);
// A w x h DIB section at 32 bits, bottom-up for a positive h; 0 on failure.
HBITMAP guicreatedib(int32_t w, int32_t h);
// Width up to 8000 and height up to 2000, each at least 1.
void guiprobedcsize(HDC hdc, int32_t& w, int32_t& h);
