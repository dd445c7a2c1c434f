// The toolkit's message pump, run from the program's own loop, the Enter key
// that runs the focused control's command, and key state.
#pragma once

#include <cstdint>

#include "tables.h"

// ---- Pump state ------------------------------------------------------------------
// Written by guipollevents on the window thread; one per module.
extern int32_t quitseen;    // 1 once guipollevents took WM_QUIT; never cleared
extern int32_t enterlatch;  // 1 from the pass that finds Enter down until one finds it up

// Handles at most 1000 waiting messages of the calling thread without blocking,
// then gives the Enter key to the focused control's oncommand, once per press.
void guipollevents();
// guipollevents, then waits for one more message and dispatches it.
void guiwaitevent();
// -1 while the key is down in the calling thread's key state, else 0.
int32_t guikeydown(int32_t key);
