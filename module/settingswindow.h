// The module's settings window: its window thread, the display-request and
// close entry points, and the handlers of its controls.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime.h"
#include "toolkit/tables.h"

// ---- The settings window's shape ------------------------------------------------
// The soak driver, the benchmark and the tests find and work the window by
// these, so they are named here once.
constexpr int32_t settingswindowwidth = 300;   // outer size in pixels; the position is
constexpr int32_t settingswindowheight = 150;  // clamped so that all of it is on the desktop
// A close box and a minimise box, no sizing border (0x000A0000).
constexpr DWORD settingswindowstyle = WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD settingswindowexstyle = 0;
constexpr COLORREF settingswindowcolour = RGB(250, 200, 0);  // background
// Held down while the window's thread polls, it ends the run like the quit button.
constexpr int32_t settingswindowquitkey = VK_ESCAPE;

// Child-window ids of the nine controls. The toolkit numbers a window's
// controls 1, 2, ... in the order they are added after a reset, so
// addsettingscontrols adds them in this order and no other.
enum settingscontrolid : int {
  idquit = 1,  // push button "quit"
  idtvol,      // label "gain(db)"
  idvol,       // gain combo box
  idtpeek,     // label "peek"
  idpeek,      // peek combo box
  idtrate,     // label "rate%"
  idrate,      // rate combo box
  idcheck,     // check box "crestmaker", the on/off switch
  idmsg,       // empty label
};

// The controls' handlers; nullptr for none.
struct settingshandlers {
  guihandler quit = nullptr;
  guihandler setgain = nullptr;
  guihandler setpeek = nullptr;
  guihandler setrate = nullptr;
  guihandler toggle = nullptr;
};
// Registers the nine controls of the window "win" with the toolkit's
// factories, in the order of their ids; they are created when it opens.
void addsettingscontrols(const settingshandlers& handlers);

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
