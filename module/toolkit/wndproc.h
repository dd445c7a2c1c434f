// The window procedure of the class "GUIZENTU" and the event variables from
// which handlers, which take no arguments, learn about their event.
#pragma once

#include <windows.h>

#include <cstdint>

#include "tables.h"

// ---- Event variables -----------------------------------------------------------
// Written by guiwndproc on the window thread just before it calls a handler;
// never cleared, so each keeps what the last event that wrote it left.
extern HWND eventhwnd;      // window of a control command, size, close or key event
extern LPARAM eventlparam;  // that message's lParam
extern WPARAM eventwparam;  // that message's wParam
extern int32_t eventcode;   // notification code of a control command: 0 or 1
extern int32_t eventkey;    // virtual-key code of WM_KEYDOWN / WM_KEYUP
extern int32_t eventmsg;    // WM_KEYDOWN (256) or WM_KEYUP (257)
extern int32_t mousex;      // pointer relative to the control a mouse trap hit: 0..w
extern int32_t mousey;      // 0..h

LRESULT CALLBACK guiwndproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
