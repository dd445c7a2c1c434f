// Text and state of windows and controls: the by-handle operations, their
// by-name twins, and the module's one text buffer. A name or window that gives
// no handle makes an operation do nothing and report nothing.
#include "textstate.h"

#include <cstring>

// ---- Text buffer ---------------------------------------------------------------
// Written by the text readers on the window thread; never shared between threads.
char textbuffer[textbuffersize] = {};

void guisettexthwnd(HWND hwnd, const textstring& text) {
  if (hwnd) SetWindowTextA(hwnd, text.c_str());
}

void guisettext(const textstring& name, const textstring& text) {
  guisettexthwnd(guigethwnd(name), text);
}

textstring guigettexthwnd(HWND hwnd) {
  textbuffer[0] = 0;
  if (hwnd) {
    if (GetWindowTextA(hwnd, textbuffer, textbuffersize) == 0) textbuffer[0] = 0;
    // Whatever the window answered, the buffer ends inside its 4000 bytes.
    textbuffer[textbuffersize - 1] = 0;
  }
  return textstring(textbuffer, strlen(textbuffer));
}

textstring guigettext(const textstring& name) { return guigettexthwnd(guigethwnd(name)); }

void guiredrawhwnd(HWND hwnd) {
  if (hwnd) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void guiredraw(const textstring& name) { guiredrawhwnd(guigethwnd(name)); }

void guiredrawwindow(const textstring& name) {
  uint32_t i = windowindex(name);
  if (i == 0) return;
  if (windowtable[i].hwnd) RedrawWindow(windowtable[i].hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

void guiinvalidateall() {
  for (uint32_t i = 1, last = lastwindow(); i <= last; ++i)
    if (windowtable[i].hwnd) InvalidateRect(windowtable[i].hwnd, nullptr, TRUE);
}

void guienablehwnd(HWND hwnd) {
  if (hwnd) EnableWindow(hwnd, TRUE);
}

void guidisablehwnd(HWND hwnd) {
  if (hwnd) EnableWindow(hwnd, FALSE);
}

void guienable(const textstring& name) { guienablehwnd(guigethwnd(name)); }
void guidisable(const textstring& name) { guidisablehwnd(guigethwnd(name)); }

void guishowhwnd(HWND hwnd) {
  if (hwnd) ShowWindow(hwnd, SW_SHOW);
}

void guihidehwnd(HWND hwnd) {
  if (hwnd) ShowWindow(hwnd, SW_HIDE);
}

void guishow(const textstring& name) { guishowhwnd(guigethwnd(name)); }
void guihide(const textstring& name) { guihidehwnd(guigethwnd(name)); }

// No check of the kind: whatever the name gives receives BM_SETCHECK.
void guicheck(const textstring& name) {
  HWND hwnd = guigethwnd(name);
  if (hwnd) SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

void guiuncheck(const textstring& name) {
  HWND hwnd = guigethwnd(name);
  if (hwnd) SendMessageA(hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
}

void guisetfocushwnd(HWND hwnd) {
  if (hwnd) SetFocus(hwnd);
}

void guisetfocus(const textstring& name) { guisetfocushwnd(guigethwnd(name)); }

void guimovecontrol(const textstring& name, int32_t x, int32_t y, int32_t w, int32_t h) {
  uint32_t index = guifind(name);
  if (lookupkind != "control" || !foundhwnd) return;
  HWND hwnd = foundhwnd;
  if (w == 0) w = controltable[index].w;
  if (h == 0) h = controltable[index].h;
  MoveWindow(hwnd, x, y, w, h, TRUE);
  // MoveWindow may have run handlers of the parent; the entry is indexed anew.
  guicontrol& entry = controltable[index];
  entry.x = x;
  entry.y = y;
  entry.w = w;
  entry.h = h;
}
