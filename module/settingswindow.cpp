// The settings window: the display request that starts or raises its window
// thread, the close request that ends it, one window run (build, poll, save,
// clean up) and the handlers of its three combo boxes, check box and button.
#include "settingswindow.h"

#include <windows.h>

#include <cmath>
#include <mutex>

#include "effect.h"
#include "settings.h"
#include "startup.h"
#include "toolkit/colours.h"
#include "toolkit/factories.h"
#include "toolkit/lists.h"
#include "toolkit/pump.h"
#include "toolkit/tables.h"
#include "toolkit/textstate.h"
#include "toolkit/traps.h"
#include "toolkit/window.h"

// ---- Window thread and window run ---------------------------------------------
std::atomic<threadrecord*> threadhandle{nullptr};
double lastraise = 0.0;
textstring wintitle;
int32_t deskw = 0, deskh = 0, deskdepth = 0;
int32_t winw = 0, winh = 0;

namespace {

// The record of the last window thread started, kept until it is released:
// by closepluginmain, or by the next start once the thread has ended by itself
// (threadhandle only tells whether the thread still runs). Only touched with
// recordlock held, so a record is never released while someone waits on it.
threadrecord* windowthread = nullptr;

// Serialises startpluginmain and closepluginmain, which hosts may call from
// different threads. The window thread never takes it, so waiting for that
// thread while holding it cannot deadlock.
std::mutex recordlock;

// Set by the window thread when it starts: closepluginmain dismisses the
// notices that thread shows, so a close never waits on a message box.
std::atomic<DWORD> windowthreadid{0};

// The window "win" while a run has it open, for the display thread's raise.
// The window thread publishes it; the display thread never reads the toolkit's
// tables, whose lookup writes values the window thread is using.
std::atomic<HWND> raisewindow{nullptr};

BOOL CALLBACK dismissnotice(HWND window, LPARAM) {
  char classname[16] = {};
  GetClassNameA(window, classname, sizeof classname);
  if (lstrcmpA(classname, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

// Waits until the window thread of record has ended. Meanwhile it presses OK
// on any notice of that thread (nobody is left to read it once the host closes
// the effect), and handles what other threads send to this host thread, so
// that a window thread sending to the host's windows (activating its own
// window does) never waits for a thread that waits for it.
void waitforwindowthread(threadrecord* record) {
  while (!threadended(record)) {
    DWORD id = windowthreadid;
    if (id != 0) EnumThreadWindows(id, dismissnotice, 0);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    sleepms(10);
  }
  waitthread(record);
}

// Under Wine (seen with its 32-bit code run under emulation) two threads that
// create and fill combo boxes at the same moment corrupt the process heap, a
// fault of the platform that plain Win32 code shows as well. Copies of this
// module in two slots start their window threads on the same display request,
// so every copy in the process builds and tears down its window holding this
// one lock. The wait is bounded: a copy held up by a notice must not stop the
// other copies for good.
class buildlock {
public:
  buildlock() {
    textstring name = "Local\\crestmaker-window-" + uinttotext(GetCurrentProcessId());
    handle = CreateMutexA(nullptr, FALSE, name.c_str());
    if (handle == nullptr) return;
    DWORD result = WaitForSingleObject(handle, 3000);
    owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  }
  ~buildlock() {
    if (owned) ReleaseMutex(handle);
    if (handle != nullptr) CloseHandle(handle);
  }
  buildlock(const buildlock&) = delete;
  buildlock& operator=(const buildlock&) = delete;

private:
  HANDLE handle = nullptr;
  bool owned = false;
};

// Steps of a window run before its loop: title, toolkit reset, colour, desktop,
// position, controls, window, close trap, lists, check mark, focus, update.
void buildwindow() {
  wintitle = textmid(dllfolder, textfindlast(dllfolder, "\\") + 1) + "/crestmaker.dll";
  guireset();
  guisetwindowcolor(GetRValue(settingswindowcolour), GetGValue(settingswindowcolour),
                    GetBValue(settingswindowcolour));
  desktopinfo(deskw, deskh, deskdepth);

  int32_t x = winx, y = winy;
  if (x < 0) x = 0;
  if (x > deskw - settingswindowwidth) x = deskw - settingswindowwidth;
  if (y < 0) y = 0;
  if (y > deskh - settingswindowheight) y = deskh - settingswindowheight;
  winx = x;
  winy = y;

  addsettingscontrols({pluginquit, pluginsetgain, pluginsetpeek, pluginsetrate, plugintoggle});

  guiopenwindow("win", wintitle, x, y, settingswindowwidth, settingswindowheight,
                settingswindowstyle, settingswindowexstyle);
  raisewindow = guigethwnd("win");
  trapclose("win", pluginquit);

  guicomboset("win.vol", gainlist);
  guicomboselect("win.vol", singletotext(std::floor(static_cast<float>(gaindb))), gainlist);
  guicomboset("win.peek", peeklist);
  guicomboselect("win.peek", inttotext(peek), peeklist);
  guicomboset("win.rate", ratelist);
  guicomboselect("win.rate", inttotext(rate), ratelist);
  if (enabled == 1) guicheck("win.crestmaker");
  guisetfocus("win.vol");
  pluginupdate();
}

// The end of a run: position, settings file, toolkit closed.
void endwindow() {
  int32_t x = winx, y = winy, w = winw, h = winh;
  guigetrect("win", x, y, w, h);
  winx = x;
  winy = y;
  winw = w;
  winh = h;
  writesettings();
  raisewindow = nullptr;
  guiclose("nomsg");
}

}  // namespace

// In the order of the controls' ids; a combo box's height is that of its
// dropped list.
void addsettingscontrols(const settingshandlers& handlers) {
  guibutton("win.quit", "quit", handlers.quit, 20, 70, 50, 30, 0);
  guistatic("win.tvol", "gain(db)", 20, 4, 60, 16, 0);
  guicombobox("win.vol", handlers.setgain, 20, 23, 60, 300);
  guistatic("win.tpeek", "peek", 100, 4, 60, 16, 0);
  guicombobox("win.peek", handlers.setpeek, 100, 23, 80, 300);
  guistatic("win.trate", "rate%", 200, 4, 60, 16, 0);
  guicombobox("win.rate", handlers.setrate, 200, 23, 60, 300);
  guicheckbox("win.crestmaker", "crestmaker", handlers.toggle, 120, 75, 120, 20);
  guistatic("win.msg", "", 120, 100, 140, 16, 0);
}

void windowrun() {
  {
    buildlock hold;
    buildwindow();
  }
  for (;;) {
    if (guikeydown(settingswindowquitkey) != 0 || quitflag != 0) break;
    guipollevents();
    sleepms(100);
  }
  buildlock hold;
  endwindow();
}

void pluginthread(void*) {
  windowthreadid = GetCurrentThreadId();
  try {
    windowrun();
  } catch (...) {
    // Only an exhausted heap throws here; the thread still ends cleanly so
    // the next display request can start a new run.
  }
  raisewindow = nullptr;
  windowthreadid = 0;
  threadhandle = nullptr;
}

// ---- Handlers (window thread) ---------------------------------------------------
void pluginquit() { quitflag = 1; }

void pluginsetgain() {
  gaindb = static_cast<float>(texttonumber(guicomboget("win.vol", gainlist)));
  pluginupdate();
}

void pluginsetpeek() {
  peek = numbertoint(texttonumber(guicomboget("win.peek", peeklist)));
  pluginupdate();
}

void pluginsetrate() {
  rate = numbertoint(texttonumber(guicomboget("win.rate", ratelist)));
  pluginupdate();
}

void plugintoggle() {
  if (enabled == 1) {
    enabled = 0;
    guiuncheck("win.crestmaker");
  } else {
    enabled = 1;
    guicheck("win.crestmaker");
  }
  pluginupdate();
}

// ---- Entry points -----------------------------------------------------------------
extern "C" {

int32_t startpluginmain() {
  try {
    std::lock_guard<std::mutex> hold(recordlock);
    if (threadhandle == nullptr) {
      if (windowthread != nullptr) {
        // Ended by itself: it cleared threadhandle as its last step, so this
        // wait is at most the runtime's own clean-up of the thread.
        waitthread(windowthread);
        windowthread = nullptr;
      }
      quitflag = 0;
      // Suspended until threadhandle holds the record, so that a run that
      // ends at once cannot clear threadhandle before it was set.
      threadrecord* record = startthread(pluginthread, nullptr, true);
      if (record != nullptr) {
        windowthread = record;
        threadhandle = record;
        resumethread(record);
      }
      lastraise = clockseconds();
    } else {
      if (lastraise > clockseconds() + 99.0) lastraise = clockseconds();
      if (clockseconds() > lastraise + 7.0) {
        SetForegroundWindow(raisewindow);
        sleepms(1500);
        lastraise = clockseconds();
      }
    }
  } catch (...) {
    // The lock or the thread start failed: no window this time, and nothing reaches the bridge.
  }
  return 0;
}

int32_t closepluginmain() {
  try {
    std::lock_guard<std::mutex> hold(recordlock);
    // Under the lock: a start on another host thread clears the flag before
    // its thread runs, and must not clear it after this close set it.
    pluginclose();
    if (windowthread != nullptr) {
      waitforwindowthread(windowthread);
      windowthread = nullptr;
    }
    guiclose("nomsg");
  } catch (...) {
    // The lock failed or the heap ran out: the bridge goes on closing the effect all the same.
  }
  return 0;
}

int32_t pluginmain() {
  try {
    quitflag = 0;
    windowrun();
  } catch (...) {
    // Only an exhausted heap throws in a window run; the caller must never see it.
  }
  return 0;
}

}  // extern "C"
