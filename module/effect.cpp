// The quantiser's effect state, the update that derives the working values
// from the settings, and the sample routine that the bridge calls for every
// sample on the audio thread.
#include "effect.h"

#include <cfloat>
#include <cmath>

// ---- Effect state ----------------------------------------------------------------
// One set per process, shared by both channels and by every effect that drives
// the module. No lock guards them: a reader sees each word before or after a
// concurrent write, and one call may see some settings changed and others not.
// Settings: written by plugininit (host thread that creates an effect) and by
// the settings window's handlers (window thread); read by the audio thread.
std::atomic<float> gaindb{0.0f};
std::atomic<float> gainlinear{0.0f};
std::atomic<int32_t> peek{1};
std::atomic<int32_t> rate{0};
std::atomic<int32_t> enabled{0};
// Set by pluginclose, the quit button and the close box; cleared by the
// display-request thread before it starts a window thread.
std::atomic<int32_t> quitflag{0};
// Processing state: written by the audio thread(s) alone, never reset.
// Several audio threads share them without a guard; a lost count or peak
// only shifts an update.
std::atomic<float> runningpeak{1.0f};
std::atomic<float> scalefactor{1.0f};
std::atomic<int32_t> samplecount{0};
// Window position: written by plugininit and by the window thread at the end
// of its run.
std::atomic<int32_t> winx{0};
std::atomic<int32_t> winy{0};

namespace {
constexpr std::memory_order relaxed = std::memory_order_relaxed;
}

void pluginupdate() {
  int32_t steps = peek.load(relaxed);
  if (steps < 100) steps = 100;
  peek.store(steps, relaxed);

  double exponent = static_cast<double>(gaindb.load(relaxed)) / 20.0;
  gainlinear.store(static_cast<float>(std::pow(10.0, exponent)), relaxed);

  int32_t percent = rate.load(relaxed);
  if (percent > 200) percent = 200;
  if (percent < 10) percent = 10;
  rate.store(percent, relaxed);
}

extern "C" {

// Audio thread: no allocation, no lock, no system call, constant time.
float pluginproc(float x) {
  float gain = gainlinear.load(relaxed);
  if (enabled.load(relaxed) == 0) return x * gain;

  // Only a finite magnitude may raise the peak: one infinite sample would
  // otherwise leave the scale factor at 0 and every later result not a
  // number for as long as the module is loaded. NaN fails the first test.
  float peak = runningpeak.load(relaxed);
  float magnitude = std::fabs(x);
  if (magnitude > peak && magnitude <= FLT_MAX) {
    peak = magnitude;
    runningpeak.store(peak, relaxed);
  }

  float scale = scalefactor.load(relaxed);
  int32_t count = samplecount.load(relaxed) + 1;
  if (count > 1000) {
    samplecount.store(0, relaxed);
    scale = static_cast<float>(static_cast<double>(peek.load(relaxed)) /
                               static_cast<double>(peak));
    scalefactor.store(scale, relaxed);
    if (peak > 1.0f) runningpeak.store(static_cast<float>(0.9 * static_cast<double>(peak)), relaxed);
  } else {
    samplecount.store(count, relaxed);
  }

  // The scaled sample is rounded to single; the rest stays double until the
  // one rounding of the result, in this order.
  float y = x * scale;
  double step = static_cast<double>(gain) / static_cast<double>(scale);
  double pull = static_cast<double>(rate.load(relaxed)) / 100.0;
  double wide = static_cast<double>(y);
  double below = std::floor(wide) - wide;
  double moved = wide + below * pull;
  return static_cast<float>(step * moved);
}

float mypluginproc(const float* sample) { return pluginproc(*sample); }

int32_t pluginclose() {
  quitflag.store(1, relaxed);
  return 0;
}

}  // extern "C"
