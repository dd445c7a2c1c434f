// Event traps: attaching handlers by name to a window's close request, size
// change and keys, and to the mouse buttons and movement over a control.
#pragma once

#include "tables.h"

// Window traps: looked up in the window table; currentcontrol is left alone.
void trapclose(const textstring& name, guihandler handler);
void trapresize(const textstring& name, guihandler handler);
void trapkeyboard(const textstring& name, guihandler handler);

// Control traps: looked up in the control table by the full name ("win.vol");
// currentcontrol becomes the control found, 0 when none.
void trapleftmouse(const textstring& name, guihandler handler);
void traprightmouse(const textstring& name, guihandler handler);
void trapleftmouseup(const textstring& name, guihandler handler);
void traprightmouseup(const textstring& name, guihandler handler);
void trapmovemouse(const textstring& name, guihandler handler);
