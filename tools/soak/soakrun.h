// The soak run: creates and destroys the calvex effect over and over, with
// display requests and window runs of crestmaker in between, while another
// effect's audio runs on a thread of its own throughout. Checks after every
// step that nothing hangs, the settings file is well formed and holds what
// was chosen, and every handle a window run made is gone once it ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct options {
  int32_t iterations = 200;
  std::string distfolder;  // holds calvex.dll and plugin\crestmaker.dll
  uint32_t randomstart = 1;
  bool verbose = false;    // one line per iteration on stdout
  int32_t hangseconds = 180;  // a step taking longer ends the process as hung (exit code 3)
};

struct result {
  int32_t iterations = 0;          // iterations completed
  int32_t quits = 0;               // runs ended by the quit button
  int32_t closedopen = 0;          // effect closed with the window open
  int32_t closedbuilding = 0;      // effect closed right after the display request
  int32_t closednowindow = 0;      // effect closed with no window run
  int64_t audioblocks = 0;         // blocks the audio thread processed
  // Objects the process held after the first round of the four endings and
  // after the last round (-1: not readable on this system).
  int32_t handlesbefore = -1, handlesafter = -1;
  int32_t gdibefore = -1, gdiafter = -1;
  int32_t windowsbefore = -1, windowsafter = -1;
  std::vector<std::string> faults; // empty when everything held
};

// Never waits without a bound: a step that does not finish in time is a fault,
// and the run stops there.
result run(const options& settings);

}  // namespace soak
