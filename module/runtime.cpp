// The runtime's start-up. Texts, files, threads and time, and the drawing
// layer live in runtime_text.cpp, runtime_files.cpp, runtime_threads.cpp and
// runtime_drawing.cpp.
#include "runtime.h"

// Runs on the loader's thread, which belongs to the host, inside the loader
// lock. The thread's floating-point control word is left as the host set it:
// the module computes with SSE2, whose results do not depend on the x87
// precision setting, and a host may rely on its own setting after the load.
// Every piece of runtime state starts usable from its static initialiser, so
// there is nothing to prepare here yet.
void startruntime() {}
