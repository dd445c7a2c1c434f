// Four small exports for callers outside the system; nothing in calvex or
// crestmaker calls them.
#include <windows.h>

#include <sstream>
#include <string>

extern "C" {

std::string str(double value) {
  try {
    std::ostringstream text;
    text << value;
    return text.str();
  } catch (...) {
    return std::string();  // nothing may unwind into the caller
  }
}

void notice(std::string text) { MessageBoxA(nullptr, text.c_str(), "notice", MB_OK); }

const char* varptr(const char* text) { return text; }

// The value is kept in one process-wide place whose address stays valid for
// the life of the library; the next call overwrites it.
float* varptr2(float value) {
  static float kept;
  kept = value;
  return &kept;
}

}
