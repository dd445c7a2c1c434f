// The quantiser's effect state and its sample routine: the values behind the
// plug-in module interface, the update that derives the working values from
// the settings, and the exported per-sample entry points.
#pragma once

#include <atomic>
#include <cstdint>

// A float shared by the threads of the process as one aligned 32-bit word,
// read and written whole, with the interface of std::atomic<float> that the
// rest of the module uses. A volatile float because the compiler loads an
// atomic float through an integer register, and this one straight into the
// register the audio path computes in. x86 reads and writes an aligned word
// whole; the order arguments ask for nothing more than that.
struct sharedfloat {
  volatile float value;

  float load(std::memory_order = std::memory_order_seq_cst) const { return value; }
  void store(float v, std::memory_order = std::memory_order_seq_cst) { value = v; }
  float operator=(float v) {
    value = v;
    return v;
  }
  operator float() const { return value; }
};
static_assert(sizeof(sharedfloat) == 4 && alignof(sharedfloat) == 4, "one aligned 32-bit word");

// The type of scalefactor: a shared float whose stores also drop the quotient
// that the sample routine keeps from it, so that its next call divides anew.
// The routine's own update writes the value directly and keeps the quotient
// it computes from it at once.
struct scalefactorword {
  volatile float value;

  float load(std::memory_order = std::memory_order_seq_cst) const { return value; }
  void store(float v, std::memory_order = std::memory_order_seq_cst);
  float operator=(float v) {
    store(v);
    return v;
  }
  operator float() const { return value; }
};
static_assert(sizeof(scalefactorword) == 4 && alignof(scalefactorword) == 4,
              "one aligned 32-bit word");

// Every value is one aligned 32-bit word shared by all threads of the process
// without a lock; the audio path reads and writes them with relaxed order.
extern sharedfloat gaindb;             // gain in decibels
extern sharedfloat gainlinear;         // 10 ^ (gaindb / 20), set by pluginupdate
extern std::atomic<int32_t> peek;      // quantising steps at the running peak; >= 100 once updated
extern std::atomic<int32_t> rate;      // pull toward the step below, percent; 10..200 once updated
extern std::atomic<int32_t> enabled;   // 0: gain only; anything else: quantise
extern std::atomic<int32_t> quitflag;  // 1 asks the window run to end
extern sharedfloat runningpeak;        // largest finite magnitude seen, decaying above 1.0
extern scalefactorword scalefactor;    // peek / runningpeak at the last update
extern std::atomic<int32_t> samplecount;  // quantising calls since the last update
extern std::atomic<int32_t> winx;         // window position in screen pixels
extern std::atomic<int32_t> winy;

// Clamps peek (at least 100) and rate (10..200) and computes gainlinear.
void pluginupdate();

extern "C" {
float pluginproc(float x);
float mypluginproc(const float* sample);
int32_t pluginclose();
}
