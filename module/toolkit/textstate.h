// Changing and reading what a window or control shows: text, enabled and
// visible state, check mark, focus, position and repainting, by handle and by
// name (the name looked up with guigethwnd, windows before controls).
#pragma once

#include <windows.h>

#include <cstdint>

#include "tables.h"

// ---- Text buffer ---------------------------------------------------------------
constexpr int32_t textbuffersize = 4000;
// Shared by every text reader of the toolkit (window thread only); valid until
// the next read. Always holds a NUL within its 4000 bytes.
extern char textbuffer[textbuffersize];

void guisettexthwnd(HWND hwnd, const textstring& text);
void guisettext(const textstring& name, const textstring& text);
textstring guigettexthwnd(HWND hwnd);  // at most 3999 bytes; "" for handle 0
textstring guigettext(const textstring& name);

void guiredrawhwnd(HWND hwnd);  // invalidate and erase
void guiredraw(const textstring& name);
void guiredrawwindow(const textstring& name);  // window table only; no erase
void guiinvalidateall();                       // every open toolkit window, with erase

void guienablehwnd(HWND hwnd);
void guidisablehwnd(HWND hwnd);
void guienable(const textstring& name);
void guidisable(const textstring& name);

void guishowhwnd(HWND hwnd);
void guihidehwnd(HWND hwnd);
void guishow(const textstring& name);
void guihide(const textstring& name);

void guicheck(const textstring& name);
void guiuncheck(const textstring& name);

void guisetfocushwnd(HWND hwnd);
void guisetfocus(const textstring& name);

// Moves a control of an open window and stores the new geometry; a w or h of 0
// keeps the stored one.
void guimovecontrol(const textstring& name, int32_t x, int32_t y, int32_t w, int32_t h);
