// The toolkit's window, control and user-callback tables, the values that
// travel beside them, and lookup by name and by handle.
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

constexpr uint32_t nguimax = 900;      // highest index of both tables
constexpr uint32_t usersubmax = 10000; // highest index of usersub
constexpr uint32_t usersubmin = 1000;

extern uint32_t nwin;  // entries 1..nwin of windowtable in use
extern uint32_t ngui;  // entries 1..ngui of controltable in use
extern table<guiwindow> windowtable;
extern table<guicontrol> controltable;
extern table<guihandler> usersub;

extern uint32_t currentcontrol;   // control of the current operation or event
extern HWND foundhwnd;            // handle the last lookup found
extern textstring lookupkind;     // "window", "control" or ""
extern uint32_t openingwindow;    // window entry being opened
extern guirect openingrect;       // geometry of the window being opened
extern textstring newkind;        // kind of the control being added
extern DWORD newstyle;            // default style of the control being added

extern HICON windowicon;                 // small icon of every toolkit window
extern textstring iconfile;              // where guireset looks for the icon
extern HMODULE hmodule;                  // the module's own handle
extern BITMAPV4HEADER framebufferheader; // describes the frame buffer to WM_PAINT

// Sizes the three tables (0..nguimax, 0..usersubmax), every entry cleared.
void sizetables();

void guiaddcontrol(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                   int32_t y, int32_t w, int32_t h, DWORD style);
uint32_t guifind(const textstring& name);
HWND guigethwnd(const textstring& name);
textstring guigetname(HWND handle);
textstring guicontrolname();
int32_t guimax(int32_t a, int32_t b);
int32_t guimin(int32_t a, int32_t b);
