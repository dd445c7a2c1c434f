// How many kernel handles this process holds. Wine answers 0 to
// GetProcessHandleCount, so they are counted in the system's handle list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hostlib {

// -1 when the system's handle list cannot be read.
int32_t kernelhandles();

// The values of this process's kernel handles; empty when the list cannot be read.
std::vector<uint32_t> kernelhandlevalues();
// How many of the handles in now and not in before are of each kind
// ("Semaphore", "Event", ...; "?" when the system does not say).
std::map<std::string, int32_t> newhandlekinds(const std::vector<uint32_t>& before,
                                              const std::vector<uint32_t>& now);

// Loads the multimedia library (winmm) for the rest of the process, as an audio
// host has it. Loaded and freed along with a plug-in, Wine's winmm leaves the
// handles of its timer thread behind every time, which is no part of what the
// plug-in leaves; a count over reloads holds it first. False when it does not load.
bool holdmultimedia();

// How many GDI objects this process holds: GetGuiResources on Windows; under
// Wine, which answers 0 there, the used cells of its GDI handle table. -1 when
// the table cannot be found.
int32_t gdiobjects();

}  // namespace hostlib
