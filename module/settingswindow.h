// The module's settings window: its window thread, the display-request and
// close entry points, and the handlers of its controls.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime.h"

// ---- Window thread and window run ---------------------------------------------
// The running window thread, 0 when none. Set by the display-request thread
// before the thread may run; cleared by the window thread as its last step.
extern std::atomic<threadrecord*> threadhandle;
// Clock (seconds) when the window thread was started or its window last
// raised. Display-request thread only.
extern double lastraise;
extern textstring wintitle;              // window thread: made at the start of every run
extern int32_t deskw, deskh, deskdepth;  // window thread: desktop as the run found it
extern int32_t winw, winh;               // window thread: outer size at the end of a run

void pluginthread(void* argument);
void windowrun();  // one run of the settings window on the calling thread

// Handlers of the settings window (window thread, from the window procedure).
void pluginquit();
void pluginsetgain();
void pluginsetpeek();
void pluginsetrate();
void plugintoggle();

extern "C" {
int32_t startpluginmain();
int32_t closepluginmain();
int32_t pluginmain();
}
