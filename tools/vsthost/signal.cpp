// Generation of the test signals. Every signal is the same on every run, so
// two runs of a plug-in can be compared.
#include "signal.h"

#include <cmath>

audio makesignal(signalkind kind, uint32_t rate, size_t frames, double frequency) {
  audio a;
  a.rate = rate;
  a.channels.assign(2, std::vector<float>(frames, 0.0f));
  const double twopi = 6.283185307179586;
  uint32_t state[2] = {0x12345678u, 0x9abcdef1u};
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      float v = 0.0f;
      switch (kind) {
        case signalkind::sine:
          // The phase is taken modulo one period, so long signals keep their precision.
          v = static_cast<float>(
              0.5 * std::sin(twopi * std::fmod(frequency * static_cast<double>(i) / rate, 1.0)));
          break;
        case signalkind::noise: {
          uint32_t& x = state[c];  // xorshift32: cheap, fixed, good enough for audio noise
          x ^= x << 13;
          x ^= x >> 17;
          x ^= x << 5;
          v = static_cast<float>(static_cast<double>(x) / 4294967296.0 - 0.5);
          break;
        }
        case signalkind::impulse:
          v = i == 0 ? 1.0f : 0.0f;
          break;
        case signalkind::silence:
          break;
      }
      a.channels[c][i] = v;
    }
  }
  return a;
}
