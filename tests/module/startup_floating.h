// The x87 control word and MXCSR of the calling thread, read and set
// directly, for the start-up tests that check a host thread's state is kept.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace floating {

// Round toward zero and 24-bit precision (x87), round toward zero (SSE):
// values no host thread is likely to start with.
constexpr uint16_t unusualx87 = 0x0C7F;
constexpr uint32_t unusualmxcsr = 0x7F80;

inline uint16_t x87control() {
  uint16_t word = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}

inline void setx87control(uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

inline uint32_t mxcsr() { return _mm_getcsr(); }
inline void setmxcsr(uint32_t value) { _mm_setcsr(value); }

struct state {
  uint16_t x87;
  uint32_t sse;
};

inline state current() { return {x87control(), mxcsr()}; }
inline void set(const state& s) {
  setx87control(s.x87);
  setmxcsr(s.sse);
}

}  // namespace floating
