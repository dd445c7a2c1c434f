// The toolkit's window, control and user-callback tables with the values
// that travel beside them, control registration, the scans and the lookups by
// name and by handle built on them (windows before controls), and the pictures
// a control entry owns.
#include "tables.h"

#include <shellapi.h>

#include <algorithm>

#include "notices.h"

// ---- Tables and the values beside them ------------------------------------------------
// Written by the loader thread at module start-up (sizetables, guireset) and
// by the window thread during a window run; the closing thread's guiclose
// comes only after the window thread has ended. No other thread reads them:
// a display request raises the handle the window thread publishes for it.
uint32_t nwin = 0;
uint32_t ngui = 0;
table<guiwindow> windowtable;
table<guicontrol> controltable;
table<guihandler> usersub;  // entry i: handler of command identifier i

uint32_t currentcontrol = 0;  // 0 also when a registration was refused
HWND foundhwnd = nullptr;     // also written by WM_COMMAND and guicreatewindow
textstring lookupkind;        // written by guifind only
uint32_t openingwindow = 0;   // written by guiopenwindow, read on WM_CREATE
guirect openingrect = {10, 10, 200, 100};
textstring newkind;  // set by each control factory just before guiaddcontrol
DWORD newstyle = 0;

HICON windowicon = nullptr;             // made by guireset, destroyed by guiclose
textstring iconfile;                    // set at module start-up
HMODULE hmodule = nullptr;              // set at module start-up
BITMAPV4HEADER framebufferheader = {};  // filled at module start-up, never changed

void sizetables() {
  resizetable(windowtable, nguimax);
  resizetable(controltable, nguimax);
  resizetable(usersub, usersubmax);
}

uint32_t lastwindow() {
  uint32_t count = nwin;
  return windowtable.empty() ? 0 : std::min<uint32_t>(count, windowtable.size() - 1);
}

uint32_t lastcontrol() {
  uint32_t count = ngui;
  return controltable.empty() ? 0 : std::min<uint32_t>(count, controltable.size() - 1);
}

uint32_t windowindex(const textstring& name) {
  return firstwindow([&](const guiwindow& w) { return w.name == name; });
}

uint32_t controlindex(const textstring& name) {
  return firstcontrol([&](const guicontrol& c) { return c.name == name; });
}

uint32_t windowofhandle(HWND hwnd) {
  return firstwindow([&](const guiwindow& w) { return w.hwnd == hwnd; });
}

uint32_t controlofhandle(HWND handle) {
  return firstcontrol([&](const guicontrol& c) { return c.handle == handle; });
}

void releasepicture(HICON& icon) {
  if (icon) DestroyIcon(icon);
  icon = nullptr;
}

void releasepicture(HBITMAP& bitmap) {
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
}

void releasepicture(drawingimage*& image) {
  if (image) destroyimage(image);
  image = nullptr;
}

void releasepictures(guicontrol& entry) {
  releasepicture(entry.icon);
  releasepicture(entry.bitmap);
  releasepicture(entry.image);
}

void handtochild(HWND child, UINT imagetype, HANDLE picture) {
  if (child == nullptr || !IsWindow(child)) return;
  char classname[16] = {};
  GetClassNameA(child, classname, sizeof classname);
  UINT message = lstrcmpiA(classname, "button") == 0 ? BM_SETIMAGE : STM_SETIMAGE;
  SendMessageA(child, message, imagetype, reinterpret_cast<LPARAM>(picture));
}

HICON firsticon(const textstring& file) {
  HICON icon = ExtractIconA(hmodule, file.c_str(), 0);
  // 1: the file is no icon file, program or library.
  if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;
  return icon;
}

void guiaddcontrol(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                   int32_t y, int32_t w, int32_t h, DWORD style) {
  uint32_t i = controlindex(name);
  if (i == 0) {
    if (ngui >= nguimax || ngui + 1 >= controltable.size()) {
      guinotice(uinttotext(nguimax) + " max ngui reached !", "guinotice");
      currentcontrol = 0;
      return;
    }
    ++ngui;
    i = ngui;
  }
  guicontrol& entry = controltable[i];
  entry.kind = newkind;
  entry.style = style != 0 ? style : newstyle;
  entry.name = name;
  int32_t point = textfind(name, 1, ".");
  entry.windowpart = point > 0 ? textleft(name, point - 1) : textstring();
  entry.text = text;
  entry.oncommand = handler;
  entry.x = x;
  entry.y = y;
  entry.w = w;
  entry.h = h;
  if (entry.windowpart.empty()) {
    guinotice("invalid window control name : " + name + " !", "guiaddcontrol");
    currentcontrol = 0;
    return;
  }
  currentcontrol = i;
}

uint32_t guifind(const textstring& name) {
  foundhwnd = nullptr;
  lookupkind.clear();
  if (uint32_t i = windowindex(name)) {
    foundhwnd = windowtable[i].hwnd;
    lookupkind = "window";
    return i;
  }
  if (uint32_t i = controlindex(name)) {
    foundhwnd = controltable[i].handle;
    lookupkind = "control";
    return i;
  }
  return 0;
}

// The result is the handle found here, not whatever foundhwnd holds when the
// scan ends: a lookup on a second thread at the same moment (none does today)
// cannot change the answer.
HWND guigethwnd(const textstring& name) {
  HWND found = nullptr;
  foundhwnd = nullptr;
  if (uint32_t i = windowindex(name)) {
    found = windowtable[i].hwnd;
  } else if (uint32_t i = controlindex(name)) {
    found = controltable[i].handle;
  }
  foundhwnd = found;
  return found;
}

textstring guigetname(HWND handle) {
  if (uint32_t i = windowofhandle(handle)) return windowtable[i].name;
  if (uint32_t i = controlofhandle(handle)) return controltable[i].name;
  return textstring();
}

textstring guicontrolname() {
  if (currentcontrol >= controltable.size()) return textstring();
  return controltable[currentcontrol].name;
}

int32_t guimax(int32_t a, int32_t b) { return a < b ? b : a; }

int32_t guimin(int32_t a, int32_t b) { return a > b ? b : a; }
