/*
 * Turns the performance counter into seconds, dividing by its frequency, which is read only once,
 * on the first call.
 */
#include "hostclock.h"

#include <windows.h>

namespace host {

double seconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

}  // namespace host
