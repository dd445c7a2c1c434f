// The toolkit's window, control and user-callback tables, the values that
// travel beside them, the scans every lookup by name or by handle is built on,
// and the release and hand-over of what a control entry owns.
#pragma once

#include <windows.h>

#include <cstdint>

#include "../runtime.h"

// A handler takes no arguments; it learns its event from the event variables.
using guihandler = void (*)();

struct guiwindow {
  HWND hwnd = nullptr;  // 0 while not open
  textstring name;      // key of the table, for example "win"
  DWORD style = 0;
  DWORD exstyle = 0;
  HMENU menubar = nullptr;
  guihandler onclose = nullptr;
  guihandler onresize = nullptr;
  guihandler onkeyboard = nullptr;
  textstring title;
  int32_t opened = 0;  // 1 when the last creation gave a window
};

struct guicontrol {
  // The child window once created; for kind "menu" its popup menu, for an
  // appended "menuitem" the value 1; 0 while nothing exists.
  HWND handle = nullptr;
  guihandler oncommand = nullptr;
  textstring name;        // "win.vol"
  textstring windowpart;  // text before the first "."
  textstring kind;        // window class, or "menu" / "menuitem"
  textstring text;
  DWORD style = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
  drawingimage* image = nullptr;  // graphic-box image
  guihandler onleftmouse = nullptr;
  guihandler onrightmouse = nullptr;
  guihandler onmovemouse = nullptr;
  guihandler onleftmouseup = nullptr;
  guihandler onrightmouseup = nullptr;
};

struct guirect {
  int32_t x, y, w, h;
};

constexpr uint32_t nguimax = 900;       // highest index of both tables
constexpr uint32_t usersubmax = 10000;  // highest index of usersub
constexpr uint32_t usersubmin = 1000;

extern uint32_t nwin;  // entries 1..nwin of windowtable in use
extern uint32_t ngui;  // entries 1..ngui of controltable in use
extern table<guiwindow> windowtable;
extern table<guicontrol> controltable;
extern table<guihandler> usersub;

extern uint32_t currentcontrol;  // control of the current operation or event
extern HWND foundhwnd;           // handle the last lookup found
extern textstring lookupkind;    // "window", "control" or ""
extern uint32_t openingwindow;   // window entry being opened
extern guirect openingrect;      // geometry of the window being opened
extern textstring newkind;       // kind of the control being added
extern DWORD newstyle;           // default style of the control being added

extern HICON windowicon;                  // small icon of every toolkit window
extern textstring iconfile;               // where guireset looks for the icon
extern HMODULE hmodule;                   // the module's own handle
extern BITMAPV4HEADER framebufferheader;  // describes the frame buffer to WM_PAINT

// Sizes the three tables (0..nguimax, 0..usersubmax), every entry cleared.
void sizetables();

// ---- Scans ---------------------------------------------------------------------
// Every lookup of the toolkit by name or by handle is one of these: a linear
// scan in index order over entries 1..count, the count read once when the
// scan begins and never past the table's end, the first match winning, names
// compared byte for byte over their whole length. They write nothing: the
// named lookups below (guifind, guigethwnd) set the shared results on top.

// The highest index a scan of the window or control table reads now.
uint32_t lastwindow();
uint32_t lastcontrol();

// Index of the first window or control entry for which test(entry) holds, 0
// when none does.
template <typename Test>
uint32_t firstwindow(Test test) {
  for (uint32_t i = 1, last = lastwindow(); i <= last; ++i)
    if (test(windowtable[i])) return i;
  return 0;
}

template <typename Test>
uint32_t firstcontrol(Test test) {
  for (uint32_t i = 1, last = lastcontrol(); i <= last; ++i)
    if (test(controltable[i])) return i;
  return 0;
}

uint32_t windowindex(const textstring& name);   // the first window named name
uint32_t controlindex(const textstring& name);  // the first control named name
// The first window whose hwnd, or control whose handle, is the value given;
// 0 is compared like any other value, so it finds a closed window.
uint32_t windowofhandle(HWND hwnd);
uint32_t controlofhandle(HWND handle);

// visit(index) for each control whose window part is window, in index order.
// The visit gets the index, not the entry: it may call the platform, which
// may send messages back into the toolkit. The name is a copy of its own.
template <typename Visit>
void forcontrolsof(const textstring window, Visit visit) {
  for (uint32_t i = 1, last = lastcontrol(); i <= last; ++i)
    if (controltable[i].windowpart == window) visit(i);
}

// ---- What a control entry owns -------------------------------------------------
// An entry owns the icon, bitmap and image it holds (and the toolkit its
// windowicon). They are released here and nowhere else: a value that is not
// 0 is freed, and the field becomes 0.
void releasepicture(HICON& icon);
void releasepicture(HBITMAP& bitmap);
void releasepicture(drawingimage*& image);
void releasepictures(guicontrol& entry);  // icon, bitmap and image

// Hands an icon or bitmap (imagetype IMAGE_ICON or IMAGE_BITMAP) to a child
// window, when one exists. The child's own class decides the message, since a
// re-registration may have changed the entry's kind under a live child.
void handtochild(HWND child, UINT imagetype, HANDLE picture);

// The first icon in file (an icon file, a program or a library), 0 when it
// holds none or is none of those kinds.
HICON firsticon(const textstring& file);

void guiaddcontrol(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                   int32_t y, int32_t w, int32_t h, DWORD style);
uint32_t guifind(const textstring& name);
HWND guigethwnd(const textstring& name);
textstring guigetname(HWND handle);
textstring guicontrolname();
int32_t guimax(int32_t a, int32_t b);
int32_t guimin(int32_t a, int32_t b);
