// How many kernel handles this process holds. Wine answers 0 to
// GetProcessHandleCount, so they are counted in the system's handle list.
#pragma once

#include <cstdint>

namespace hostlib {

// -1 when the system's handle list cannot be read.
int32_t kernelhandles();

}  // namespace hostlib
