// Toolkit section: what a window run of the settings window costs in the
// toolkit itself (opening and closing a window of its shape, nine controls),
// and a lookup by name in full tables. It drives the toolkit's code directly,
// linked into bench.exe.
#include "bench.h"

#include <string>

#include "settingswindow.h"
#include "toolkit/gui.h"

namespace {

const char sectionname[] = "toolkit";

void drainmessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void freshtoolkit() {
  sizetables();
  hmodule = GetModuleHandleA(nullptr);
  iconfile = "";
  guireset();
}

void openwin() {
  guiopenwindow("win", "bench/crestmaker.dll", 40, 40, settingswindowwidth, settingswindowheight,
                settingswindowstyle, settingswindowexstyle);
}

void runwindows() {
  freshtoolkit();
  guisetwindowcolor(GetRValue(settingswindowcolour), GetGValue(settingswindowcolour),
                    GetBValue(settingswindowcolour));
  addsettingscontrols({});
  openwin();
  bool opened = guiwindowopened("win") == 1;
  guiclose("nomsg");
  drainmessages();
  if (!opened) {
    bench::note(sectionname, "no window could be opened (no display?): window figures skipped");
    return;
  }
  // The class stays registered between the two: only the window and its
  // children are made and destroyed.
  double reopen = bench::nanosecondsper(1, [] {
    openwin();
    guiclosewindow("win");
    drainmessages();
  });
  guiclose("nomsg");
  bench::figure(sectionname, "open + guiclosewindow, settings-window shape (9 controls)",
                reopen / 1e6, "ms");
  // A whole run's share: class, brushes and window icon made and freed too.
  double fullrun = bench::nanosecondsper(1, [] {
    guireset();
    guisetwindowcolor(GetRValue(settingswindowcolour), GetGValue(settingswindowcolour),
                      GetBValue(settingswindowcolour));
    addsettingscontrols({});
    openwin();
    guiclose("nomsg");
    drainmessages();
  });
  bench::figure(sectionname, "guireset + register + open + guiclose, settings-window shape",
                fullrun / 1e6, "ms");
}

void runlookups() {
  freshtoolkit();
  // Full tables: 900 windows (not open) and 900 controls; the last control's
  // name is found only after both scans have gone through every entry.
  for (uint32_t i = 1; i <= nguimax; ++i) {
    windowtable[i].name = "window" + std::to_string(i);
    newkind = "static";
    newstyle = 0;
    guiaddcontrol("panel.c" + std::to_string(i), "", nullptr, 0, 0, 10, 10, 0);
  }
  nwin = nguimax;
  if (ngui != nguimax) {
    bench::note(sectionname, "control table did not fill: lookup figures skipped");
    return;
  }
  const textstring lastcontrol = "panel.c" + std::to_string(nguimax);
  const textstring lastwindow = "window" + std::to_string(nguimax);
  const textstring missing = "panel.none";
  double control = bench::nanosecondsper(100, [&] {
    for (int i = 0; i < 100; ++i)
      bench::sink += static_cast<float>(guigethwnd(lastcontrol) == nullptr);
  });
  double window = bench::nanosecondsper(100, [&] {
    for (int i = 0; i < 100; ++i)
      bench::sink += static_cast<float>(guigethwnd(lastwindow) == nullptr);
  });
  double none = bench::nanosecondsper(100, [&] {
    for (int i = 0; i < 100; ++i) bench::sink += static_cast<float>(guigethwnd(missing) == nullptr);
  });
  bench::figure(sectionname, "guigethwnd, last of 900 controls behind 900 windows", control,
                "ns/call");
  bench::figure(sectionname, "guigethwnd, last of 900 windows", window, "ns/call");
  bench::figure(sectionname, "guigethwnd, a name nothing has (1800 compared)", none, "ns/call");
  guireset();
}

void runtoolkit() {
  runwindows();
  runlookups();
}

}  // namespace

static bench::registrar registration("toolkit", runtoolkit);
