// Shared set-up of the window-core tests: fresh toolkit tables as a window
// run has them, controls registered the way the factories do it, windows
// opened on the test's own thread, and the thread's messages pumped.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "toolkit/gui.h"

namespace windowtest {

// Every test program is its own process: the toolkit starts as module start-up
// leaves it (tables sized and reset), on the test's main thread.
class toolkit : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
    iconfile = "";
    guireset();
  }
  void TearDown() override { guiclose("nomsg"); }
};

// Registers a control as a factory would; returns its index.
inline uint32_t addcontrol(const std::string& name, const std::string& kind,
                           const std::string& text, DWORD style, int32_t x, int32_t y, int32_t w,
                           int32_t h, guihandler handler = nullptr) {
  newkind = kind;
  newstyle = style;
  guiaddcontrol(name, text, handler, x, y, w, h, 0);
  return currentcontrol;
}

constexpr DWORD plainwindow = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Opens window name at a place away from the middle of the screen, where the
// pointer of the virtual display rests, so no stray mouse message arrives.
inline HWND openwindow(const std::string& name, int32_t x = 40, int32_t y = 40, int32_t w = 320,
                       int32_t h = 240, const std::string& title = "") {
  guiopenwindow(name, title.empty() ? "test " + name : title, x, y, w, h, plainwindow, 0);
  return guigethwnd(name);
}

// Handles everything waiting for this thread, without the Enter-key logic.
inline void drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

inline std::string classof(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

inline std::string textof(HWND hwnd) {
  char text[256] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// The child's rectangle in its parent's client area.
inline RECT childrect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A 16 x 16 icon made in memory; DestroyIcon frees it.
inline HICON makeicon() {
  BYTE andmask[32 * 4];
  BYTE xormask[32 * 4];
  memset(andmask, 0xFF, sizeof andmask);
  memset(xormask, 0, sizeof xormask);
  return CreateIcon(GetModuleHandleA(nullptr), 16, 16, 1, 1, andmask, xormask);
}

inline bool iconalive(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

inline bool gdialive(HGDIOBJ object) { return GetObjectType(object) != 0; }

inline bool classregisteredonplatform() {
  WNDCLASSEXA info = {};
  info.cbSize = sizeof info;
  return GetClassInfoExA(hmodule, "GUIZENTU", &info) != 0;
}

}  // namespace windowtest
