// Window lifecycle: the class "GUIZENTU", opening and closing the toolkit's
// top-level windows, freeing everything the toolkit made (guiclose), emptying
// the tables (guireset), and small window operations by name.
#pragma once

#include <windows.h>

#include <cstdint>

#include "tables.h"

// ---- Window class ----------------------------------------------------------------
// 1 from right before the class is registered until the end of guiclose.
// Written on the window thread, and by guiclose on the closing thread once the
// window thread has ended.
extern int32_t classregistered;

// Closes every window quietly when the class is registered, frees what the
// controls still hold, renews the window icon and the edit and list-box
// brushes, and empties the window, control and usersub tables.
void guireset();
// Registers the window under name (or reuses its entry) and creates it with its
// controls; x, y, w, h are its screen position and outer size.
void guiopenwindow(const textstring& name, const textstring& title, int32_t x, int32_t y, int32_t w,
                   int32_t h, DWORD style, DWORD exstyle);
// Creates the window of entry openingwindow; called by guiopenwindow only.
int32_t guicreatewindow(HMODULE module);
void guiclosewindow(const textstring& name);
// Closes every open window ("nomsg": without notices) and frees icons, bitmaps,
// images, menus, the class, brushes and fonts. Registrations stay.
void guiclose(const textstring& mode);
[[noreturn]] void guiend(const textstring& mode);
int32_t guiwindowopened(const textstring& name);  // 1 when the window of this name is open
int32_t guiwindowstate(const textstring& name);   // the same
// Screen rectangle of a window or control, frame included, after showing it
// without activation (a minimised window is restored first).
void guigetrect(const textstring& name, int32_t& x, int32_t& y, int32_t& w, int32_t& h);
void guimove(const textstring& name, int32_t x, int32_t y, int32_t w, int32_t h);
void guishownoactivate(const textstring& name);
