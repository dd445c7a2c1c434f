// Window section: how long crestmaker's settings window takes to appear after
// the first display request through calvex, and how long destroying the effect
// takes with that window open (the close waits for the window thread to save
// and includes the bridge's two 200 ms pauses).
#include <algorithm>
#include <string>
#include <vector>

#include "bench.h"
#include "vsthost.h"

namespace {

const char sectionname[] = "window";
const char windowtitle[] = "plugin/crestmaker.dll";
constexpr int runs = 3;

// Milliseconds until the module's window is visible; negative after timeoutms.
double waitvisible(double timeoutms) {
  double start = bench::seconds();
  for (;;) {
    HWND window = FindWindowA(nullptr, windowtitle);
    double elapsed = (bench::seconds() - start) * 1000.0;
    if (window != nullptr && IsWindowVisible(window)) return elapsed;
    if (elapsed > timeoutms) return -1.0;
    Sleep(1);
  }
}

void runwindow() {
  std::string folder = bench::makefolder(bench::scratchfolder() + "\\window");
  if (!bench::copyfile(bench::distfolder() + "\\calvex.dll", folder + "\\calvex.dll") ||
      !bench::copyfile(bench::distfolder() + "\\plugin\\crestmaker.dll",
                       folder + "\\plugin\\crestmaker.dll") ||
      !bench::writefile(folder + "\\plugin\\crestmaker.ini",
                        " 200\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 100\r\n")) {
    bench::note(sectionname, "calvex.dll or plugin\\crestmaker.dll missing; skipped");
    return;
  }
  host::plugin p;
  std::string why;
  if (!host::load(folder + "\\calvex.dll", p, &why)) {
    host::unload(p);
    bench::note(sectionname, why + "; skipped");
    return;
  }

  std::vector<double> opens, closes;
  AEffect* effect = p.effect;
  for (int run = 0; run < runs && effect != nullptr; ++run) {
    double start = bench::seconds();
    host::text(effect, effGetParamDisplay);
    double visible = waitvisible(20000.0);
    if (visible < 0.0) {
      bench::note(sectionname, "no window appeared (is there a display?); skipped");
      host::close(effect);
      effect = nullptr;
      break;
    }
    opens.push_back((bench::seconds() - start) * 1000.0);
    Sleep(300);  // let the window thread settle into its loop
    start = bench::seconds();
    host::close(effect);
    closes.push_back((bench::seconds() - start) * 1000.0);
    effect = run + 1 < runs ? host::create(p.library) : nullptr;
  }
  if (effect != nullptr) host::close(effect);
  host::unload(p);

  if (!opens.empty()) {
    bench::figure(
        sectionname,
        "first display request to visible window, best of " + std::to_string(opens.size()),
        *std::min_element(opens.begin(), opens.end()), "ms");
    bench::figure(
        sectionname,
        "destroying the effect with the window open, best of " + std::to_string(closes.size()),
        *std::min_element(closes.begin(), closes.end()), "ms");
  }
}

bench::registrar registration(sectionname, runwindow);

}  // namespace
