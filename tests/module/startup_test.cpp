// The module's start-up run in a test program: value lists, the frame-buffer
// header on the test display, the module handle, the toolkit's tables and
// icon file, the settings file name, and the caller's floating-point state.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../toolkit/bitmaps_files.h"
#include "settings.h"
#include "startup.h"
#include "startup_floating.h"
#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

// Entries before the first empty element after element 0, and whether every
// element behind it is empty too.
size_t shownlength(const table<textstring>& list) {
  // Counts from element 0 up to the first empty element; a list with no empty element gives its
  // full size.
  size_t n = 0;
  while (n < list.size() && !list[n].empty()) ++n;
  return n;
}

// True when every element from first to the end is empty, and also when first is past the end.
bool emptyfrom(const table<textstring>& list, size_t first) {
  for (size_t i = first; i < list.size(); ++i)
    if (!list[i].empty()) return false;
  return true;
}

// Parses only the shown entries as base-10 integers.
std::vector<long> numbers(const table<textstring>& list) {
  std::vector<long> values;
  for (size_t i = 0; i < shownlength(list); ++i)
    values.push_back(std::strtol(list[i].c_str(), nullptr, 10));
  return values;
}

TEST(startup, value_lists_hold_their_entries_and_empty_ends) {
  pluginmodulemain(0, nullptr);
  // Each list has 101 elements, most of them empty after the shown values.
  ASSERT_EQ(gainlist.size(), 101u);
  ASSERT_EQ(peeklist.size(), 101u);
  ASSERT_EQ(ratelist.size(), 101u);
  EXPECT_EQ(shownlength(gainlist), 21u);
  EXPECT_EQ(shownlength(peeklist), 64u);
  EXPECT_EQ(shownlength(ratelist), 39u);
  EXPECT_TRUE(emptyfrom(gainlist, 21));
  EXPECT_TRUE(emptyfrom(peeklist, 64));
  EXPECT_TRUE(emptyfrom(ratelist, 39));

  EXPECT_EQ(gainlist[0], "10");
  EXPECT_EQ(gainlist[9], "1");
  EXPECT_EQ(gainlist[10], "0");
  EXPECT_EQ(gainlist[11], "-1");
  EXPECT_EQ(gainlist[20], "-10");

  EXPECT_EQ(peeklist[0], "100000");
  EXPECT_EQ(peeklist[1], "98000");
  EXPECT_EQ(peeklist[34], "32000");
  EXPECT_EQ(peeklist[49], "2000");
  EXPECT_EQ(peeklist[50], "1800");
  EXPECT_EQ(peeklist[54], "1000");
  EXPECT_EQ(peeklist[55], "900");
  EXPECT_EQ(peeklist[63], "100");

  EXPECT_EQ(ratelist[0], "200");
  EXPECT_EQ(ratelist[1], "195");
  EXPECT_EQ(ratelist[20], "100");
  EXPECT_EQ(ratelist[38], "10");

  // Steps between neighbours: gain 1, peek 2000 then 200 then 100, rate 5.
  std::vector<long> peeks = numbers(peeklist);
  for (size_t i = 1; i < peeks.size(); ++i) {
    long step = peeks[i - 1] - peeks[i];
    // Peek falls 2000 per step from 100000 to 2000 (49 steps, indices 1 to 49), 200 per step to
    // 1000 (indices 50 to 54), then 100 per step to 100 (indices 55 to 63).
    long expected = i <= 49 ? 2000 : i <= 54 ? 200 : 100;
    EXPECT_EQ(step, expected) << i;
  }
  std::vector<long> gains = numbers(gainlist);
  for (size_t i = 1; i < gains.size(); ++i) EXPECT_EQ(gains[i - 1] - gains[i], 1) << i;
  std::vector<long> rates = numbers(ratelist);
  // Rate goes from 200 down to 10 in 38 steps of 5, and gain from 10 to -10 in 20 steps of 1.
  for (size_t i = 1; i < rates.size(); ++i) EXPECT_EQ(rates[i - 1] - rates[i], 5) << i;
}

TEST(startup, frame_buffer_header_describes_the_test_display) {
  pluginmodulemain(0, nullptr);
  // The expected numbers below hold only for a 1920x1080 display, so a different screen stops the
  // test here.
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  const BITMAPV4HEADER& h = framebufferheader;
  EXPECT_EQ(h.bV4Size, 108u);
  EXPECT_EQ(h.bV4Width, 1920);
  // The negative height marks top-down rows.
  EXPECT_EQ(h.bV4Height, -1080);
  EXPECT_EQ(h.bV4Planes, 1);
  EXPECT_EQ(h.bV4BitCount, 32);
  EXPECT_EQ(h.bV4V4Compression, static_cast<DWORD>(BI_RGB));
  // 1920 * 1080 * 4 bytes = 8294400.
  EXPECT_EQ(h.bV4SizeImage, 8294400u);
  EXPECT_EQ(h.bV4RedMask, 0x0F00u);
  EXPECT_EQ(h.bV4GreenMask, 0x00F0u);
  EXPECT_EQ(h.bV4BlueMask, 0x000Fu);
  EXPECT_EQ(h.bV4AlphaMask, 0xF000u);
  EXPECT_EQ(h.bV4XPelsPerMeter, 0);
  EXPECT_EQ(h.bV4ClrUsed, 0u);
  EXPECT_EQ(h.bV4CSType, 0u);
  EXPECT_EQ(h.bV4GammaBlue, 0u);
  // It matches the frame buffer that start-up opened.
  int32_t w = 0, hgt = 0, depth = 0;
  // desktopinfo reports the frame buffer start-up opened; the header's image size has to equal
  // width * height * bytesperpixel(depth) for it.
  desktopinfo(w, hgt, depth);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(hgt, 1080);
  EXPECT_EQ(static_cast<int32_t>(h.bV4SizeImage), w * hgt * bytesperpixel(depth));
}

struct headercase {
  int32_t width, height, depth;
  WORD bits;
  DWORD bytes;
};

// gtest uses this to name a case in failure messages, as WxH at depth.
void PrintTo(const headercase& c, std::ostream* out) {
  *out << c.width << "x" << c.height << " at " << c.depth;
}

class frame_buffer_headers : public ::testing::TestWithParam<headercase> {};

TEST_P(frame_buffer_headers, header_gives_the_bits_the_buffer_really_holds) {
  const headercase& c = GetParam();
  BITMAPV4HEADER h = framebufferdescription(c.width, c.height, c.depth);
  EXPECT_EQ(h.bV4Size, 108u);
  EXPECT_EQ(h.bV4Width, c.width);
  EXPECT_EQ(h.bV4Height, -c.height);
  EXPECT_EQ(h.bV4Planes, 1);
  // The bit count is what each pixel takes in the buffer: depth 24 gives 32 bits and depth 15
  // gives 16.
  EXPECT_EQ(h.bV4BitCount, c.bits);
  EXPECT_EQ(h.bV4V4Compression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(h.bV4SizeImage, c.bytes);
  // A DIB of this header is one GDI can make, with the buffer's row size.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = h.bV4Width;
  info.bmiHeader.biHeight = h.bV4Height;
  info.bmiHeader.biPlanes = h.bV4Planes;
  info.bmiHeader.biBitCount = h.bV4BitCount;
  info.bmiHeader.biCompression = h.bV4V4Compression;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  DIBSECTION section = {};
  GetObjectA(dib, sizeof section, &section);
  // The row width GDI gives this header times the height must equal the header's image size; for
  // 1920 at 32 bits, 7680 * 1080 = 8294400, and for 800x600 at 16 bits, 1600 * 600 = 960000.
  EXPECT_EQ(static_cast<DWORD>(section.dsBm.bmWidthBytes) * c.height, c.bytes);
  DeleteObject(dib);
}

INSTANTIATE_TEST_SUITE_P(depths, frame_buffer_headers,
                         ::testing::Values(headercase{1920, 1080, 32, 32, 8294400},
                                           headercase{1920, 1080, 24, 32, 8294400},
                                           headercase{1920, 1080, 16, 16, 4147200},
                                           headercase{1920, 1080, 15, 16, 4147200},
                                           headercase{640, 480, 24, 32, 1228800},
                                           headercase{800, 600, 15, 16, 960000}),
                         [](const ::testing::TestParamInfo<headercase>& info) {
                           const headercase& c = info.param;
                           return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  "_depth" + std::to_string(c.depth);
                         });

TEST(startup, module_handle_is_the_image_that_holds_the_code) {
  // Cleared first so the check sees the value that start-up itself stored.
  hmodule = nullptr;
  pluginmodulemain(0, nullptr);
  // Linked into this program, the start-up code lives in the program itself.
  EXPECT_EQ(hmodule, GetModuleHandleA(nullptr));
}

TEST(startup, toolkit_tables_are_sized_and_empty) {
  pluginmodulemain(0, nullptr);
  // 901 window and control entries and 10001 usersub entries, so handler ids such as 1000 and 1001
  // fit.
  EXPECT_EQ(windowtable.size(), 901u);
  EXPECT_EQ(controltable.size(), 901u);
  EXPECT_EQ(usersub.size(), 10001u);
  EXPECT_EQ(nwin, 0u);
  EXPECT_EQ(ngui, 0u);
  // Start-up gives only the bare name, and plugininit's reading later puts the module's folder in
  // front of it.
  EXPECT_EQ(inifile, "crestmaker.ini");
}

TEST(startup, icon_file_is_taken_from_the_current_directory) {
  testsupport::tempfolder folder;
  folder.writefile("gui_zentu.ico", picturefiles::icofile());
  ASSERT_TRUE(SetCurrentDirectoryA(folder.path().c_str()));
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  pluginmodulemain(0, nullptr);
  // The icon path joins the current directory and the file name with a forward slash.
  EXPECT_EQ(iconfile, std::string(directory) + "/gui_zentu.ico");
  EXPECT_NE(windowicon, nullptr);
  // Closes the toolkit state start-up opened, then leaves the temporary folder so the process no
  // longer sits in it when it goes out of scope.
  guiclose("nomsg");
  SetCurrentDirectoryA("C:\\");
}

TEST(startup, without_icon_file_the_host_program_is_the_icon_file) {
  testsupport::tempfolder folder;
  ASSERT_TRUE(SetCurrentDirectoryA(folder.path().c_str()));
  pluginmodulemain(0, nullptr);
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  // With no icon file in the current directory, the icon path is the full path of the running
  // program.
  EXPECT_EQ(iconfile, std::string(program));
  guiclose("nomsg");
  SetCurrentDirectoryA("C:\\");
}

TEST(startup, callers_floating_point_state_is_left_as_it_was) {
  floating::state before = floating::current();
  floating::set({floating::unusualx87, floating::unusualmxcsr});
  pluginmodulemain(0, nullptr);
  floating::state after = floating::current();
  // The caller's state is put back before the checks, so a failed check cannot leave later tests
  // running with the unusual rounding and precision.
  floating::set(before);
  EXPECT_EQ(after.x87, floating::unusualx87);
  EXPECT_EQ(after.sse, floating::unusualmxcsr);
}

}  // namespace
