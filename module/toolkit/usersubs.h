// User callbacks: handlers bound to the command ids usersubmin..usersubmax,
// run by the window procedure when a toolkit window receives WM_COMMAND with
// such an id. The table itself is usersub (tables.h).
#pragma once

#include "tables.h"

// Binds a free id; refuses, with a notice, an id out of range or already bound.
void addusersub(uint32_t index, guihandler handler);
// Binds or rebinds without the "already bound" check; a null handler frees the id.
void changeusersub(uint32_t index, guihandler handler);
