// The quantiser's arithmetic written out step by step, for the tests to
// compute what a call must return: the scaled sample rounded to single, every
// later intermediate in double, one rounding of the result.
#pragma once

#include <cmath>
#include <cstdint>

namespace model {

// One quantising call once the scale factor is known.
inline float quantised(float x, float scale, float gain, int32_t rate) {
  float y = x * scale;
  double step = static_cast<double>(gain) / static_cast<double>(scale);
  double pull = static_cast<double>(rate) / 100.0;
  double below = std::floor(static_cast<double>(y)) - static_cast<double>(y);
  double sum = static_cast<double>(y) + pull * below;
  return static_cast<float>(step * sum);
}

inline float linear(float db) {
  return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

// The whole processing state of a module from its load, fed one stream.
struct quantiser {
  float gain = 1.0f;
  int32_t peek = 100;
  int32_t rate = 100;
  int32_t enabled = 1;
  float runningpeak = 1.0f;
  float scalefactor = 1.0f;
  int32_t samplecount = 0;

  float process(float x) {
    if (enabled == 0) return x * gain;
    float magnitude = std::fabs(x);
    if (magnitude > runningpeak && std::isfinite(magnitude)) runningpeak = magnitude;
    if (++samplecount > 1000) {
      samplecount = 0;
      scalefactor =
          static_cast<float>(static_cast<double>(peek) / static_cast<double>(runningpeak));
      if (runningpeak > 1.0f)
        runningpeak = static_cast<float>(0.9 * static_cast<double>(runningpeak));
    }
    return quantised(x, scalefactor, gain, rate);
  }
};

}  // namespace model
