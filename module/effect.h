// The quantiser's effect state and its sample routine: the values behind the
// plug-in module interface, the update that derives the working values from
// the settings, and the exported per-sample entry points.
#pragma once

#include <atomic>
#include <cstdint>

// Every value is one aligned 32-bit word shared by all threads of the process
// without a lock; the audio path reads and writes them with relaxed order.
extern std::atomic<float> gaindb;       // gain in decibels
extern std::atomic<float> gainlinear;   // 10 ^ (gaindb / 20), set by pluginupdate
extern std::atomic<int32_t> peek;       // quantising steps at the running peak; >= 100 once updated
extern std::atomic<int32_t> rate;       // pull toward the step below, percent; 10..200 once updated
extern std::atomic<int32_t> enabled;    // 0: gain only; anything else: quantise
extern std::atomic<int32_t> quitflag;   // 1 asks the window run to end
extern std::atomic<float> runningpeak;  // largest finite magnitude seen, decaying above 1.0
extern std::atomic<float> scalefactor;  // peek / runningpeak at the last update
extern std::atomic<int32_t> samplecount;  // quantising calls since the last update
extern std::atomic<int32_t> winx;       // window position in screen pixels
extern std::atomic<int32_t> winy;

// Clamps peek (at least 100) and rate (10..200) and computes gainlinear.
void pluginupdate();

extern "C" {
float pluginproc(float x);
float mypluginproc(const float* sample);
int32_t pluginclose();
}
