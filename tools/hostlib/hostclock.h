// The one clock of the tools and the tests: the benchmark's figures, the soak's
// and the tests' waits and time limits all read it.
#pragma once

namespace host {

// Seconds since an arbitrary start, from the high-resolution counter.
double seconds();

}  // namespace host
