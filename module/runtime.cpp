// The runtime's start-up, and what ends the process when an exception finds
// no handler. Texts, files, threads and time, and the drawing layer live in
// runtime_text.cpp, runtime_files.cpp, runtime_threads.cpp and
// runtime_drawing.cpp.
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

#include "runtime.h"

// Runs on the loader's thread, which belongs to the host, inside the loader
// lock. The thread's floating-point control word is left as the host set it:
// the module computes with SSE2, whose results do not depend on the x87
// precision setting, and a host may rely on its own setting after the load.
// Every piece of runtime state starts usable from its static initialiser, so
// there is nothing to prepare here yet.
void startruntime() {}

// The C++ library's default terminate handler, defined here in place of its
// own: the same lines on stderr and then abort, but with the type's name as
// the compiler writes it. The library's version demangles that name, and the
// demangler it brings along was a ninth of the module's size, for a line that
// is only seen when the host has already lost the process.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  static bool terminating = false;
  if (terminating) {
    std::fputs("terminate called recursively\n", stderr);
    std::abort();
  }
  terminating = true;

  std::type_info* type = abi::__cxa_current_exception_type();
  if (type == nullptr) {
    std::fputs("terminate called without an active exception\n", stderr);
    std::abort();
  }
  const char* name = type->name();
  std::fputs("terminate called after throwing an instance of '", stderr);
  std::fputs(name[0] == '*' ? name + 1 : name, stderr);
  std::fputs("'\n", stderr);
  try {
    throw;
  } catch (const std::exception& error) {
    std::fputs("  what():  ", stderr);
    std::fputs(error.what(), stderr);
    std::fputs("\n", stderr);
  } catch (...) {
    // Not a standard exception: there is no message to add.
  }
  std::abort();
}
}  // namespace __gnu_cxx
