// The built crestmaker.dll loaded as a host loads it: start-up runs once per
// process (the module keeps itself loaded), the loading thread's
// floating-point state survives it, and the window icon comes from the host's
// current directory at load time.
#include <gtest/gtest.h>

#include "../toolkit/bitmaps_files.h"
#include "startup_floating.h"
#include "testsupport.h"

namespace {

using entrypoint = int32_t(__cdecl*)();

class startup_dll : public ::testing::Test {
protected:
  void SetUp() override {
    modulepath =
        folder.copyin(testsupport::distpath("plugin\\crestmaker.dll"), "plugin\\crestmaker.dll");
    ASSERT_TRUE(testsupport::fileexists(modulepath));
  }
  void TearDown() override { SetCurrentDirectoryA("C:\\"); }

  testsupport::tempfolder folder;
  std::string modulepath;
};

TEST_F(startup_dll, freed_module_stays_loaded_and_loads_again_as_the_same_module) {
  HMODULE first = LoadLibraryA(modulepath.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleA(modulepath.c_str()), first);
  HMODULE second = LoadLibraryA(modulepath.c_str());
  EXPECT_EQ(second, first);
  ASSERT_TRUE(FreeLibrary(second));
  EXPECT_EQ(GetModuleHandleA(modulepath.c_str()), first);
  EXPECT_NE(GetProcAddress(first, "mypluginproc"), nullptr);
}

TEST_F(startup_dll, loading_leaves_the_threads_floating_point_state_unchanged) {
  floating::state before = floating::current();
  floating::set({floating::unusualx87, floating::unusualmxcsr});
  HMODULE module = LoadLibraryA(modulepath.c_str());
  floating::state after = floating::current();
  floating::set(before);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(after.x87, floating::unusualx87);
  EXPECT_EQ(after.sse, floating::unusualmxcsr);
  FreeLibrary(module);
}

// The small icon of the module's window while a window run shows it; 0 when
// the window has none. Ends the window run again.
HICON windowsmallicon(HMODULE module, COLORREF& centre) {
  auto start = reinterpret_cast<entrypoint>(GetProcAddress(module, "startpluginmain"));
  auto close = reinterpret_cast<entrypoint>(GetProcAddress(module, "closepluginmain"));
  if (start == nullptr || close == nullptr) return nullptr;
  start();
  HWND window = nullptr;
  for (int i = 0; i < 200 && window == nullptr; ++i) {
    window = FindWindowA("GUIZENTU", "plugin/crestmaker.dll");
    if (window == nullptr) Sleep(50);
  }
  HICON icon = nullptr;
  centre = CLR_INVALID;
  if (window != nullptr) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_GETICON, ICON_SMALL, 0, SMTO_NORMAL, 10000, &answer);
    icon = reinterpret_cast<HICON>(answer);
    ICONINFO info = {};
    if (icon != nullptr && GetIconInfo(icon, &info)) {
      BITMAP description = {};
      GetObjectA(info.hbmColor, sizeof description, &description);
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, info.hbmColor);
      centre = GetPixel(dc, description.bmWidth / 2, description.bmHeight / 2);
      SelectObject(dc, old);
      DeleteDC(dc);
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    }
  }
  close();
  return icon;
}

TEST_F(startup_dll, icon_file_of_the_load_time_directory_is_kept_across_reloads) {
  std::string withicon = folder.makedir("host");
  folder.writefile("host\\gui_zentu.ico", picturefiles::icofile());
  std::string without = folder.makedir("elsewhere");
  ASSERT_TRUE(SetCurrentDirectoryA(withicon.c_str()));
  HMODULE module = LoadLibraryA(modulepath.c_str());
  ASSERT_NE(module, nullptr);
  auto init = reinterpret_cast<entrypoint>(GetProcAddress(module, "plugininit"));
  ASSERT_NE(init, nullptr);
  init();
  COLORREF centre = 0;
  EXPECT_NE(windowsmallicon(module, centre), nullptr);
  EXPECT_EQ(centre, RGB(255, 0, 0));

  // A second start-up would take the icon file from the new directory, which
  // has none, and the window would get the test program's (none at all).
  ASSERT_TRUE(FreeLibrary(module));
  ASSERT_TRUE(SetCurrentDirectoryA(without.c_str()));
  HMODULE again = LoadLibraryA(modulepath.c_str());
  ASSERT_EQ(again, module);
  init();
  EXPECT_NE(windowsmallicon(again, centre), nullptr);
  EXPECT_EQ(centre, RGB(255, 0, 0));
  FreeLibrary(again);
}

TEST_F(startup_dll, without_icon_file_at_load_time_the_window_has_the_host_programs_none) {
  std::string without = folder.makedir("elsewhere");
  ASSERT_TRUE(SetCurrentDirectoryA(without.c_str()));
  HMODULE module = LoadLibraryA(modulepath.c_str());
  ASSERT_NE(module, nullptr);
  auto init = reinterpret_cast<entrypoint>(GetProcAddress(module, "plugininit"));
  ASSERT_NE(init, nullptr);
  init();
  // The icon file appearing later changes nothing: start-up looked once.
  folder.writefile("elsewhere\\gui_zentu.ico", picturefiles::icofile());
  COLORREF centre = 0;
  EXPECT_EQ(windowsmallicon(module, centre), nullptr);
  FreeLibrary(module);
}

}  // namespace
