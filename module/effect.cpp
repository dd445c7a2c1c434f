// The quantiser's effect state, the update that derives the working values
// from the settings, and the sample routine that the bridge calls for every
// sample on the audio thread.
#include "effect.h"

#include <cfloat>
#include <cmath>
#include <cstring>

// ---- Effect state ----------------------------------------------------------------
// One set per process, shared by both channels and by every effect that drives
// the module. No lock guards them: a reader sees each word before or after a
// concurrent write, and one call may see some settings changed and others not.
// Settings: written by plugininit (host thread that creates an effect) and by
// the settings window's handlers (window thread); read by the audio thread.
sharedfloat gaindb{0.0f};
sharedfloat gainlinear{0.0f};
std::atomic<int32_t> peek{1};
std::atomic<int32_t> rate{0};
std::atomic<int32_t> enabled{0};
// Set by pluginclose, the quit button and the close box; cleared by the
// display-request thread before it starts a window thread.
std::atomic<int32_t> quitflag{0};
// Processing state: written by the audio thread(s) alone, never reset.
// Several audio threads share them without a guard; a lost count or peak
// only shifts an update.
sharedfloat runningpeak{1.0f};
scalefactorword scalefactor{1.0f};
std::atomic<int32_t> samplecount{0};
// Window position: written by plugininit and by the window thread at the end
// of its run.
std::atomic<int32_t> winx{0};
std::atomic<int32_t> winy{0};

namespace {
constexpr std::memory_order relaxed = std::memory_order_relaxed;

uint32_t bitsof(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ---- Quotients of the result -----------------------------------------------------
// Every result needs gainlinear / scalefactor and rate / 100, whose operands
// change only at an update or when a setting changes: the quotients are kept
// rather than divided on every call, computed with the same double division.

// gainlinear / scalefactor, and the gain word it was computed from. Written
// and read by the audio thread(s): a call uses it only when the gain word it
// read equals the key, so a gain that another thread changed is divided anew
// at its first call. Only the sample routine's update changes scalefactor in
// a running module, and it stores the new quotient at once; any other store
// (a test's) empties the key through scalefactorword::store. At load it holds
// the quotient of the values at load, 0.0 / 1.0.
// Plain words, so that the key test is one compare with memory: each access
// is one aligned load or store all the same (the double moves whole as one
// SSE word), and no call reads either twice.
struct stepquotient {
  uint32_t gainbits;
  alignas(8) double step;
};
stepquotient quotient = {0x00000000u, 0.0};
// The key of no quotient: a signalling NaN, which gainlinear never holds
// (pow gives a quiet NaN, and nothing else computes gainlinear).
constexpr uint32_t nokey = 0x7fa00bad;

// rate / 100 for every rate from 0 to 255 (the update leaves 10..200). A
// table, not a value kept beside rate: rate is written by other threads, and a
// table needs no key to stay consistent with it. The compiler fills it: an
// IEEE division rounds the same then as at run time, and dividing while the
// module loads would raise the inexact flag of the loading thread, whose
// floating-point state loading leaves as it was.
constexpr int32_t pullrates = 256;
struct pulltable {
  double pull[pullrates];
  constexpr pulltable() : pull() {
    for (int32_t r = 0; r < pullrates; ++r) pull[r] = static_cast<double>(r) / 100.0;
  }
};
constexpr pulltable pulls;

}  // namespace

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

namespace {

// The sample routine, inlined into both exports so that neither hands the
// sample on to the other. Audio thread: no allocation, no lock, no system
// call, constant time.
__attribute__((always_inline)) inline float processsample(float x) {
  if (enabled.load(relaxed) == 0) return x * gainlinear.load(relaxed);
  float gain = gainlinear.load(relaxed);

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
  double step;
  if (__builtin_expect(count > 1000, 0)) {
    samplecount.store(0, relaxed);
    scale = static_cast<float>(static_cast<double>(peek.load(relaxed)) / static_cast<double>(peak));
    scalefactor.value = scale;  // the quotient follows below
    if (peak > 1.0f)
      runningpeak.store(static_cast<float>(0.9 * static_cast<double>(peak)), relaxed);
    step = static_cast<double>(gain) / static_cast<double>(scale);
    quotient.step = step;
    quotient.gainbits = bitsof(gain);
  } else {
    samplecount.store(count, relaxed);
    if (__builtin_expect(bitsof(gain) == quotient.gainbits, 1)) {
      step = quotient.step;
    } else {
      step = static_cast<double>(gain) / static_cast<double>(scale);
      quotient.step = step;
      quotient.gainbits = bitsof(gain);
    }
  }

  // Before the first update the rate may be any value the settings held.
  int32_t percent = rate.load(relaxed);
  double pull = __builtin_expect((percent & ~(pullrates - 1)) == 0, 1)
                    ? pulls.pull[percent]
                    : static_cast<double>(percent) / 100.0;

  // The scaled sample is rounded to single; the rest stays double until the
  // one rounding of the result, in this order.
  float y = x * scale;
  double wide = static_cast<double>(y);
  double below = std::floor(wide) - wide;
  double moved = wide + below * pull;
  return static_cast<float>(step * moved);
}

}  // namespace

void scalefactorword::store(float v, std::memory_order) {
  value = v;
  quotient.gainbits = nokey;
}

extern "C" {

float pluginproc(float x) { return processsample(x); }

float mypluginproc(const float* sample) { return processsample(*sample); }

int32_t pluginclose() {
  quitflag.store(1, relaxed);
  return 0;
}

}  // extern "C"
