// Four small exports for callers outside the system; nothing in calvex or
// crestmaker calls them.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

extern "C" {

// The text an output string stream in its default state gives ("%g": six
// significant digits, two exponent digits at least), made without the stream
// library, which would be most of the DLL.
std::string str(double value) {
  // The stream prints a NaN without its sign.
  if (std::isnan(value)) return "nan";
  char text[32];
  int length = std::snprintf(text, sizeof text, "%g", value);
  if (length < 0 || length >= static_cast<int>(sizeof text)) return std::string();
  // The stream formats in the classic locale; printf follows the process's
  // C locale, whose decimal point a host may have changed.
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    bool kept = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || std::isinf(value);
    if (!kept) text[i] = '.';
  }
  // At most 13 characters: the string keeps them in itself and allocates nothing.
  return std::string(text, static_cast<size_t>(length));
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
