// Small valid picture files written by the tests of bitmaps, factories and
// start-up: a 16 x 16 icon file and a bottom-up 24-bit BMP file.
#pragma once

#include <cstdint>
#include <string>

namespace picturefiles {

inline void put16(std::string& bytes, uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

inline void put32(std::string& bytes, uint32_t value) {
  put16(bytes, value & 0xFFFF);
  put16(bytes, value >> 16);
}

// One 16 x 16 image at 32 bits a pixel, every pixel the opaque colour bgra.
inline std::string icofile(uint32_t bgra = 0xFFFF0000) {
  const uint32_t side = 16;
  const uint32_t xorbytes = side * side * 4;
  const uint32_t andbytes = side * 4;  // 1 bit a pixel, rows padded to 32 bits
  const uint32_t imagebytes = 40 + xorbytes + andbytes;
  std::string bytes;
  put16(bytes, 0);  // reserved
  put16(bytes, 1);  // icon
  put16(bytes, 1);  // one image
  bytes += static_cast<char>(side);
  bytes += static_cast<char>(side);
  bytes += '\0';     // no palette
  bytes += '\0';     // reserved
  put16(bytes, 1);   // planes
  put16(bytes, 32);  // bits a pixel
  put32(bytes, imagebytes);
  put32(bytes, 6 + 16);
  put32(bytes, 40);
  put32(bytes, side);
  put32(bytes, side * 2);  // colour and mask images together
  put16(bytes, 1);
  put16(bytes, 32);
  put32(bytes, 0);
  put32(bytes, xorbytes + andbytes);
  put32(bytes, 0);
  put32(bytes, 0);
  put32(bytes, 0);
  put32(bytes, 0);
  for (uint32_t i = 0; i < side * side; ++i) put32(bytes, bgra);
  bytes.append(andbytes, '\0');
  return bytes;
}

// A width x height bitmap at 24 bits a pixel, rows bottom-up, one colour.
inline std::string bmpfile(uint32_t width, uint32_t height, uint32_t rgb = 0x00336699) {
  const uint32_t rowbytes = (width * 3 + 3) / 4 * 4;
  const uint32_t pixelbytes = rowbytes * height;
  std::string bytes = "BM";
  put32(bytes, 14 + 40 + pixelbytes);
  put32(bytes, 0);
  put32(bytes, 14 + 40);
  put32(bytes, 40);
  put32(bytes, width);
  put32(bytes, height);
  put16(bytes, 1);
  put16(bytes, 24);
  put32(bytes, 0);
  put32(bytes, pixelbytes);
  put32(bytes, 2835);
  put32(bytes, 2835);
  put32(bytes, 0);
  put32(bytes, 0);
  for (uint32_t y = 0; y < height; ++y) {
    std::string row;
    for (uint32_t x = 0; x < width; ++x) {
      row += static_cast<char>(rgb & 0xFF);
      row += static_cast<char>((rgb >> 8) & 0xFF);
      row += static_cast<char>((rgb >> 16) & 0xFF);
    }
    row.resize(rowbytes, '\0');
    bytes += row;
  }
  return bytes;
}

}  // namespace picturefiles
