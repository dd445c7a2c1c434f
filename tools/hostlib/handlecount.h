// How many kernel handles this process holds. Wine answers 0 to
// GetProcessHandleCount, so they are counted in the system's handle list.
#pragma once

#include <cstdint>

namespace hostlib {

// -1 when the system's handle list cannot be read.
int32_t kernelhandles();

// Loads the multimedia library (winmm) for the rest of the process, as an audio
// host has it. Loaded and freed along with a plug-in, Wine's winmm leaves the
// handles of its timer thread behind every time, which is no part of what the
// plug-in leaves; a count over reloads holds it first. False when it does not load.
bool holdmultimedia();

}  // namespace hostlib
