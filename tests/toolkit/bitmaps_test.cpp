// Bitmap files loaded as DIB sections, pixel addresses, blank DIB sections and
// the pixel-probed size of device contexts, on real GDI objects and files.
#include <gtest/gtest.h>

#include <cstring>

#include "bitmaps_files.h"
#include "testsupport.h"
#include "toolkit/bitmaps.h"

namespace {

class bitmaps : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
  }
  testsupport::tempfolder folder;
};

// Neither a path to no file nor an empty path brings up a message box: the watcher sees none
// within 1.5 seconds.
TEST_F(bitmaps, missing_or_empty_file_gives_no_bitmap_and_no_notice) {
  testsupport::noticewatcher watcher;
  EXPECT_EQ(guiloadbmpdib(folder.path() + "\\nothing.bmp"), nullptr);
  EXPECT_EQ(guiloadbmpdib(""), nullptr);
  EXPECT_FALSE(watcher.waitfor(1, 1500));
}

TEST_F(bitmaps, present_file_that_is_no_bitmap_gives_one_notice_naming_it) {
  std::string path = folder.writefile("notes.bmp", "this is no bitmap at all\r\n");
  testsupport::noticewatcher watcher;
  EXPECT_EQ(guiloadbmpdib(path), nullptr);
  ASSERT_TRUE(watcher.waitfor(1));
  // Waits half a second after the first notice so that a second box would have time to appear,
  // which makes the size check show exactly one.
  Sleep(500);
  auto seen = watcher.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "guiloadbmpdib");
  EXPECT_EQ(seen[0].text, "erreur loadbmp :" + path);
}

// A 3 x 2 BMP of 0x00336699 stores each pixel as blue, green, red, so the first three bytes must
// read 0x99, 0x66, 0x33.
TEST_F(bitmaps, valid_file_loads_as_dib_section_with_reachable_pixels) {
  std::string path = folder.writefile("three.bmp", picturefiles::bmpfile(3, 2, 0x00336699));
  testsupport::noticewatcher watcher;
  HBITMAP bitmap = guiloadbmpdib(path);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
  DIBSECTION section = {};
  ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 3);
  EXPECT_EQ(section.dsBm.bmHeight, 2);
  auto* bits = static_cast<const uint8_t*>(guibitmapbits(bitmap));
  ASSERT_NE(bits, nullptr);
  // The pointer must be the section's own pixel memory as GDI reports it, not a copy.
  EXPECT_EQ(bits, section.dsBm.bmBits);
  EXPECT_EQ(bits[0], 0x99);  // blue, green, red of the first pixel
  EXPECT_EQ(bits[1], 0x66);
  EXPECT_EQ(bits[2], 0x33);
  EXPECT_FALSE(watcher.waitfor(1, 500));
  DeleteObject(bitmap);
}

// Only a DIB section has a pixel address; no handle, a device-dependent bitmap from CreateBitmap,
// or a brush passed as a bitmap all give null.
TEST_F(bitmaps, pixel_address_is_null_for_no_handle_a_device_bitmap_or_another_object) {
  EXPECT_EQ(guibitmapbits(nullptr), nullptr);
  HBITMAP device = CreateBitmap(8, 8, 1, 1, nullptr);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(guibitmapbits(device), nullptr);
  DeleteObject(device);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(guibitmapbits(reinterpret_cast<HBITMAP>(brush)), nullptr);
  DeleteObject(brush);
}

// Four pixels at 4 bytes give 16 bytes a row. Bottom-up means the device context's last row (y 2)
// is stored first, at offset 0, and the top row (y 0) comes 2 rows later, at 2 x 16 = 32.
TEST_F(bitmaps, created_dib_is_32_bit_and_bottom_up) {
  HBITMAP dib = guicreatedib(4, 3);
  ASSERT_NE(dib, nullptr);
  BITMAP description = {};
  ASSERT_NE(GetObjectA(dib, sizeof description, &description), 0);
  EXPECT_EQ(description.bmWidth, 4);
  EXPECT_EQ(description.bmHeight, 3);
  EXPECT_EQ(description.bmBitsPixel, 32);
  EXPECT_EQ(description.bmWidthBytes, 16);
  auto* bits = static_cast<const uint8_t*>(guibitmapbits(dib));
  ASSERT_NE(bits, nullptr);

  // Paint the bottom row (y 2 on the device context) and the top row (y 0).
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  for (int x = 0; x < 4; ++x) {
    SetPixel(dc, x, 2, RGB(0x10, 0x20, 0x30));
    SetPixel(dc, x, 0, RGB(0xA0, 0xB0, 0xC0));
  }
  // GdiFlush makes the batched SetPixel calls reach the pixel memory before it is read directly.
  GdiFlush();
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(bits[x * 4 + 0], 0x30) << x;  // first 16 bytes: the bottom row
    EXPECT_EQ(bits[x * 4 + 1], 0x20) << x;
    EXPECT_EQ(bits[x * 4 + 2], 0x10) << x;
    EXPECT_EQ(bits[32 + x * 4 + 0], 0xC0) << x;  // bytes 32..47: the top row
    EXPECT_EQ(bits[32 + x * 4 + 2], 0xA0) << x;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

// A 0 x 0 request gives a null handle rather than an empty bitmap.
TEST_F(bitmaps, created_dib_of_no_pixels_fails_with_zero) {
  EXPECT_EQ(guicreatedib(0, 0), nullptr);
}

// One probe case: the size of the bitmap selected into the memory device context and the size the
// probe should report.
struct probecase {
  int32_t width, height;  // of the bitmap in the memory device context
  int32_t expectw, expecth;
};

void PrintTo(const probecase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class probe : public bitmaps, public ::testing::WithParamInterface<probecase> {};

// The cases show the probe stops at 8000 x 2000: 10000 x 3000 reads back as 8000 x 2000, while
// 8000 x 2000, 7999 x 1999 and smaller sizes come back as they are.
TEST_P(probe, memory_dc_measures_its_bitmap_up_to_the_bounds) {
  const probecase& c = GetParam();
  // One bit a pixel keeps the 10000 x 3000 case small.
  HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, 1, nullptr);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // -7 is no possible size, so a probe that left the outputs unwritten would fail the checks.
  int32_t w = -7, h = -7;
  guiprobedcsize(dc, w, h);
  EXPECT_EQ(w, c.expectw);
  EXPECT_EQ(h, c.expecth);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    sizes, probe,
    ::testing::Values(probecase{640, 480, 640, 480}, probecase{10000, 3000, 8000, 2000},
                      probecase{8000, 2000, 8000, 2000}, probecase{7999, 1999, 7999, 1999},
                      probecase{1, 1, 1, 1}, probecase{2, 3, 2, 3}),
    [](const ::testing::TestParamInfo<probecase>& info) {
      // Names each instance by its bitmap size, such as "640x480", the same text PrintTo gives.
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// With no device context the probe still writes 1 by 1 rather than leaving the zeros.
TEST_F(bitmaps, probe_of_no_device_context_gives_one_by_one) {
  int32_t w = 0, h = 0;
  guiprobedcsize(nullptr, w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
}

}  // namespace
