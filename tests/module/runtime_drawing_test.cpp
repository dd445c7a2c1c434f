// The drawing layer: the desktop's figures until a frame buffer is open,
// images filled with their colour, copies clipped to the buffer, and nothing
// copied between different depths.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "runtime.h"

namespace {

// Reads pixel (x, y) from a tightly packed buffer whose rows are width * 4 bytes. memcpy avoids
// unaligned reads.
uint32_t pixel32(const void* pixels, int32_t width, int32_t x, int32_t y) {
  uint32_t value;
  std::memcpy(&value,
              static_cast<const uint8_t*>(pixels) + (static_cast<size_t>(y) * width + x) * 4, 4);
  return value;
}

// Same as pixel32, for 2-byte pixels in rows of width * 2 bytes.
uint16_t pixel16(const void* pixels, int32_t width, int32_t x, int32_t y) {
  uint16_t value;
  std::memcpy(&value,
              static_cast<const uint8_t*>(pixels) + (static_cast<size_t>(y) * width + x) * 2, 2);
  return value;
}

// Runs first in a program run as a whole: no buffer is open yet.
TEST(drawing, desktopinfo_gives_the_desktop_then_the_frame_buffer) {
  // The expected values come from the desktop device context, against which desktopinfo is
  // compared before any buffer exists.
  HDC desktop = GetDC(nullptr);
  int32_t expectedw = GetDeviceCaps(desktop, HORZRES);
  int32_t expectedh = GetDeviceCaps(desktop, VERTRES);
  int32_t expectedd = GetDeviceCaps(desktop, BITSPIXEL);
  ReleaseDC(nullptr, desktop);
  int32_t w = -1, h = -1, d = -1;
  desktopinfo(w, h, d);
  EXPECT_EQ(w, expectedw);
  EXPECT_EQ(h, expectedh);
  EXPECT_EQ(d, expectedd);
  EXPECT_EQ(framebufferpointer(), nullptr);

  // Once a buffer is open, desktopinfo reports its size and depth. No screen window is created for
  // it.
  ASSERT_TRUE(openframebuffer(320, 200, 32));
  desktopinfo(w, h, d);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(d, 32);
  EXPECT_NE(framebufferpointer(), nullptr);
  EXPECT_EQ(screenwindowhandle(), nullptr);
}

// Rejects zero and negative sizes, depths 8 and 12, and a 100000 x 100000 buffer. Depth 24 takes 4
// bytes per pixel like 32, and 15 takes 2 like 16.
TEST(drawing, only_sensible_buffers_open) {
  EXPECT_FALSE(openframebuffer(0, 10, 32));
  EXPECT_FALSE(openframebuffer(10, -1, 32));
  EXPECT_FALSE(openframebuffer(10, 10, 8));
  EXPECT_FALSE(openframebuffer(10, 10, 12));
  EXPECT_FALSE(openframebuffer(100000, 100000, 32));
  EXPECT_EQ(bytesperpixel(32), 4);
  EXPECT_EQ(bytesperpixel(24), 4);
  EXPECT_EQ(bytesperpixel(16), 2);
  EXPECT_EQ(bytesperpixel(15), 2);
}

TEST(drawing, an_image_is_filled_and_put_at_the_top_left) {
  // A 24-bit buffer stores 4 bytes per pixel, so the 10 x 5 image holds 200 bytes.
  ASSERT_TRUE(openframebuffer(64, 32, 24));
  drawingimage* picture = createimage(10, 5, 0xFF102030);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 10);
  EXPECT_EQ(picture->height, 5);
  EXPECT_EQ(picture->depth, 24);
  ASSERT_EQ(picture->pixels.size(), 10u * 5u * 4u);
  // Colour 0xAARRGGBB is stored as bytes B, G, R, A, so pixel32 reads 0xFF102030 back in
  // little-endian order.
  for (size_t i = 0; i < picture->pixels.size(); i += 4) {
    ASSERT_EQ(picture->pixels[i], 0x30);
    ASSERT_EQ(picture->pixels[i + 1], 0x20);
    ASSERT_EQ(picture->pixels[i + 2], 0x10);
    ASSERT_EQ(picture->pixels[i + 3], 0xFF);
  }
  putimage(picture);
  const void* screen = framebufferpointer();
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 64; ++x) {
      // Every pixel outside the image's 10 x 5 corner must still be 0.
      uint32_t expected = (x < 10 && y < 5) ? 0xFF102030u : 0u;
      ASSERT_EQ(pixel32(screen, 64, x, y), expected) << x << "," << y;
    }
  }
  destroyimage(picture);
  // Destroying or putting a null image must be accepted.
  destroyimage(nullptr);
  putimage(nullptr);
}

TEST(drawing, a_larger_image_is_clipped_to_the_buffer) {
  ASSERT_TRUE(openframebuffer(16, 8, 32));
  drawingimage* picture = createimage(100, 50, 0xFF000000);
  ASSERT_NE(picture, nullptr);
  // Byte offset (2 * 100 + 3) * 4 = 812 is the blue byte of pixel (3, 2), so that pixel reads
  // 0xFF00007F.
  picture->pixels[(2 * 100 + 3) * 4] = 0x7F;  // one marked pixel at (3, 2)
  putimage(picture);
  const void* screen = framebufferpointer();
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 16; ++x) {
      uint32_t expected = (x == 3 && y == 2) ? 0xFF00007Fu : 0xFF000000u;
      ASSERT_EQ(pixel32(screen, 16, x, y), expected) << x << "," << y;
    }
  }
  destroyimage(picture);
}

TEST(drawing, images_of_another_depth_are_not_put) {
  ASSERT_TRUE(openframebuffer(16, 8, 32));
  drawingimage* deep = createimage(4, 4, 0xFFFFFFFF);
  ASSERT_NE(deep, nullptr);
  // The image was made at depth 32. After reopening at 16, putimage must skip it and leave the
  // buffer all zero.
  ASSERT_TRUE(openframebuffer(16, 8, 16));
  putimage(deep);
  const void* screen = framebufferpointer();
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(pixel16(screen, 16, x, y), 0) << x << "," << y;
  }
  destroyimage(deep);

  // Created at the open buffer's depth of 16, 2 bytes per pixel. Full red lands in bits 10 to 14.
  drawingimage* red = createimage(2, 2, 0xFFFF0000);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->depth, 16);
  ASSERT_EQ(red->pixels.size(), 2u * 2u * 2u);
  putimage(red);
  EXPECT_EQ(pixel16(framebufferpointer(), 16, 1, 1), 0x7C00);  // 5-5-5 red
  // (2, 1) lies just outside the 2 x 2 image.
  EXPECT_EQ(pixel16(framebufferpointer(), 16, 2, 1), 0);
  destroyimage(red);
}

TEST(drawing, empty_and_negative_sizes_make_empty_images) {
  ASSERT_TRUE(openframebuffer(16, 8, 32));
  // Zero and negative sizes still yield non-null images with no pixels, which put and destroy
  // accept.
  for (auto size : {std::pair<int32_t, int32_t>{0, 0}, {-5, 3}, {3, -5}}) {
    drawingimage* picture = createimage(size.first, size.second, 0xFFFFFFFF);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixels.empty());
    putimage(picture);
    destroyimage(picture);
  }
  EXPECT_EQ(pixel32(framebufferpointer(), 16, 0, 0), 0u);
  // A size too large to allocate yields null instead.
  EXPECT_EQ(createimage(100000, 100000, 0), nullptr);
}

}  // namespace
