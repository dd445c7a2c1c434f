// Drop-down menus in a toolkit window's menu bar. Menus and their items are
// entries of the control table (kinds "menu" and "menuitem"); an item's
// command id is its table index, dispatched by the window procedure.
#pragma once

#include "tables.h"

// name "win.file"; flags go to AppendMenuA unchanged (a program passes MF_POPUP).
void addmenu(const textstring& name, const textstring& text, int32_t flags);
// name "win.file.open"; handler runs when the item is picked (nullptr: none).
void addmenuitem(const textstring& name, const textstring& text, guihandler handler, int32_t flags);

// position counts the menu's items from 1, separators included; 0 does nothing.
// state replaces the item's whole state (MFS_CHECKED 8, MFS_DISABLED 3, or 0).
void setmenuitemstate(const textstring& menuname, int32_t position, int32_t state);
void checkmenuitem(const textstring& menuname, int32_t position);
void uncheckmenuitem(const textstring& menuname, int32_t position);
void enablemenuitem(const textstring& menuname, int32_t position);
void disablemenuitem(const textstring& menuname, int32_t position);
// The item becomes a text item showing at most the first 254 bytes of text.
void setmenutext(const textstring& menuname, int32_t position, const textstring& text);
