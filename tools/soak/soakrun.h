// The soak run: creates and destroys the calvex effect over and over, with
// display requests and window runs of crestmaker in between, while another
// effect's audio runs on a thread of its own throughout. Checks after every
// step that nothing hangs, the settings file is well formed and holds what
// was chosen, and every handle a window run made is gone once it ended.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct options {
  int32_t iterations = 200;
  std::string distfolder;  // holds calvex.dll and plugin\crestmaker.dll
  uint32_t randomstart = 1;
  bool verbose = false;       // one line per iteration on stdout
  int32_t hangseconds = 180;  // a step taking longer ends the process as hung (exit code 3)
};

struct result {
  int32_t iterations = 0;      // iterations completed
  int32_t quits = 0;           // runs ended by the quit button
  int32_t closedopen = 0;      // effect closed with the window open
  int32_t closedbuilding = 0;  // effect closed right after the display request
  int32_t closednowindow = 0;  // effect closed with no window run
  int64_t audioblocks = 0;     // blocks the audio thread processed
  // Objects the process held after the first round of the four endings and
  // after the last round (-1: not readable on this system).
  int32_t handlesbefore = -1, handlesafter = -1;
  int32_t gdibefore = -1, gdiafter = -1;
  int32_t windowsbefore = -1, windowsafter = -1;
  std::vector<std::string> faults;  // empty when everything held
};

// Never waits without a bound: a step that does not finish in time is a fault,
// and the run stops there.
result run(const options& settings);

// Window runs back to back on one effect, audio running, each ended by a
// quit-button click sent the moment the window shows (while its thread may
// still be filling it). A click after which the window is still there after
// missedms counts as missed; the run is then ended by a WM_COMMAND of the
// button, else by the close box, and which one did it is recorded.
struct quitresult {
  int32_t runs = 0;                 // window runs started
  int32_t clicked = 0;              // runs ended by their click
  int32_t missed = 0;               // clicks that did not end the run
  int32_t bycommand = 0;            // of those, runs then ended by the button's WM_COMMAND
  int32_t byclose = 0;              // of those, runs then ended by the close box
  double slowestms = 0.0;           // longest time from a click to the window's end
  std::vector<std::string> misses;  // what was seen at each missed click
  std::vector<std::string> faults;  // no window, a run that did not end, a notice
};
constexpr uint32_t missedms = 10000;
quitresult quitruns(const options& settings);

// Rounds of a host that loads calvex.dll, creates an effect, asks for the
// display text (crestmaker's window opens), closes the effect and frees the
// DLL, with the process's kernel handles counted after every round. The
// first reloadwarmups rounds are not judged: the module stays loaded after
// its first load, and the system's caches settle.
struct reloadresult {
  int32_t rounds = 0;            // rounds completed
  std::vector<int32_t> handles;  // kernel handles after each round (-1: not readable)
  int32_t growth = 0;            // last round's count less the count after the warm-up
  bool flat = false;             // growth within reloadslack
  // handles made since the warm-up and still open, by kind
  std::map<std::string, int32_t> newkinds;
  std::vector<std::string> faults;  // a failed load, no window, a DLL left loaded, a notice
};
constexpr int32_t reloadwarmups = 3;
constexpr int32_t reloadslack = 4;
reloadresult reloadruns(const options& settings);

}  // namespace soak
