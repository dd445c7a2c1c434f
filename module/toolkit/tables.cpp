// The toolkit's window, control and user-callback tables with the values
// that travel beside them, control registration, and lookup by name and by
// handle (plain linear scans, windows before controls).
#include "tables.h"

#include "notices.h"

// ---- Tables and the values beside them ------------------------------------------------
// Written by the loader thread at module start-up and by the window thread
// during a window run; a display request on a host thread only reads, through
// guigethwnd, while the window table's names and handles stay put.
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
textstring newkind;           // set by each control factory just before guiaddcontrol
DWORD newstyle = 0;

HICON windowicon = nullptr;  // made by guireset, destroyed by guiclose
textstring iconfile;         // set at module start-up
HMODULE hmodule = nullptr;   // set at module start-up
BITMAPV4HEADER framebufferheader = {};  // filled at module start-up, never changed

void sizetables() {
  resizetable(windowtable, nguimax);
  resizetable(controltable, nguimax);
  resizetable(usersub, usersubmax);
}

namespace {

// Index of the first window named name among 1..nwin, 0 when none. The count
// is read once, so a scan covers the entries that existed when it began.
uint32_t findwindow(const textstring& name) {
  uint32_t count = nwin;
  for (uint32_t i = 1; i <= count && i < windowtable.size(); ++i) {
    if (windowtable[i].name == name) return i;
  }
  return 0;
}

uint32_t findcontrol(const textstring& name) {
  uint32_t count = ngui;
  for (uint32_t i = 1; i <= count && i < controltable.size(); ++i) {
    if (controltable[i].name == name) return i;
  }
  return 0;
}

}  // namespace

void guiaddcontrol(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                   int32_t y, int32_t w, int32_t h, DWORD style) {
  uint32_t i = findcontrol(name);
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
  if (uint32_t i = findwindow(name)) {
    foundhwnd = windowtable[i].hwnd;
    lookupkind = "window";
    return i;
  }
  if (uint32_t i = findcontrol(name)) {
    foundhwnd = controltable[i].handle;
    lookupkind = "control";
    return i;
  }
  return 0;
}

// Called from a host thread too (raising the window "win") while the window
// thread may run its own lookups: the result is the handle found here, not
// whatever foundhwnd holds when the scan ends.
HWND guigethwnd(const textstring& name) {
  HWND found = nullptr;
  foundhwnd = nullptr;
  if (uint32_t i = findwindow(name)) {
    found = windowtable[i].hwnd;
  } else if (uint32_t i = findcontrol(name)) {
    found = controltable[i].handle;
  }
  foundhwnd = found;
  return found;
}

textstring guigetname(HWND handle) {
  uint32_t windows = nwin;
  for (uint32_t i = 1; i <= windows && i < windowtable.size(); ++i) {
    if (windowtable[i].hwnd == handle) return windowtable[i].name;
  }
  uint32_t controls = ngui;
  for (uint32_t i = 1; i <= controls && i < controltable.size(); ++i) {
    if (controltable[i].handle == handle) return controltable[i].name;
  }
  return textstring();
}

textstring guicontrolname() {
  if (currentcontrol >= controltable.size()) return textstring();
  return controltable[currentcontrol].name;
}

int32_t guimax(int32_t a, int32_t b) { return a < b ? b : a; }

int32_t guimin(int32_t a, int32_t b) { return a > b ? b : a; }
