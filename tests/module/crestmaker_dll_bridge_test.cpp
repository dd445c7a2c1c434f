// The real bridge driving the real module: calvex.dll with crestmaker.dll in
// its "plugin" folder, created through our small host, processing blocks. The
// module sees left and right samples alternating in one stream.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "effect_model.h"
#include "testsupport.h"
#include "vsthost.h"

namespace {

uint32_t bitsof(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class crestmaker_bridge : public ::testing::Test {
protected:
  testsupport::tempfolder folder;
  host::plugin effect;

  void load(const std::string& settings) {
    folder.copyin(testsupport::distpath("calvex.dll"), "calvex.dll");
    folder.copyin(testsupport::distpath("plugin\\crestmaker.dll"), "plugin\\crestmaker.dll");
    folder.writefile("plugin\\crestmaker.ini", settings);
    ASSERT_TRUE(host::load(folder.path() + "\\calvex.dll", effect));
    host::start(effect.effect, 44100.0f, 512);
  }

  void TearDown() override {
    if (effect.effect) host::close(effect.effect);
    effect.effect = nullptr;
    host::unload(effect);
  }

  // Processes frames in blocks of the given size; output is left, right.
  void run(const std::vector<float>& left, const std::vector<float>& right,
           std::vector<float>& outleft, std::vector<float>& outright, size_t block) {
    outleft.assign(left.size(), -99.0f);
    outright.assign(right.size(), -99.0f);
    for (size_t at = 0; at < left.size(); at += block) {
      int32_t frames = static_cast<int32_t>(std::min(block, left.size() - at));
      float* inputs[2] = {const_cast<float*>(left.data() + at),
                          const_cast<float*>(right.data() + at)};
      float* outputs[2] = {outleft.data() + at, outright.data() + at};
      host::process(effect.effect, inputs, outputs, frames);
    }
  }
};

TEST_F(crestmaker_bridge, gain_only_settings_scale_every_sample_by_the_linear_gain) {
  load(" 200\r\n 100\r\n-6\r\n 32000\r\n 0\r\n 100\r\n");
  std::vector<float> left, right, outleft, outright;
  for (int i = 0; i < 700; ++i) {
    left.push_back(std::sin(i * 0.05f));
    right.push_back(-0.75f * std::cos(i * 0.031f));
  }
  run(left, right, outleft, outright, 256);
  for (size_t i = 0; i < left.size(); ++i) {
    ASSERT_EQ(bitsof(left[i] * 0.5011872f), bitsof(outleft[i])) << "left " << i;
    ASSERT_EQ(bitsof(right[i] * 0.5011872f), bitsof(outright[i])) << "right " << i;
  }
}

TEST_F(crestmaker_bridge, quantising_counts_left_and_right_in_one_stream) {
  load(" 200\r\n 100\r\n 0\r\n 100\r\n 1\r\n 100\r\n");
  std::vector<float> left, right, outleft, outright;
  for (int i = 0; i < 1600; ++i) {
    left.push_back(0.9f * std::sin(i * 0.013f));
    right.push_back(0.6f * std::sin(i * 0.029f + 1.0f));
  }
  right[3] = -1.75f;  // a peak in the right channel only
  run(left, right, outleft, outright, 333);

  model::quantiser expected;
  expected.peek = 100;
  expected.rate = 100;
  expected.gain = 1.0f;
  for (size_t i = 0; i < left.size(); ++i) {
    float l = expected.process(left[i]);
    float r = expected.process(right[i]);
    ASSERT_EQ(bitsof(l), bitsof(outleft[i])) << "left " << i;
    ASSERT_EQ(bitsof(r), bitsof(outright[i])) << "right " << i;
  }
  // Until call 1001, the left sample of frame 500, the scale is 1.0 and every
  // sample falls to its floor; from there on the steps are 1.75 / 100.
  for (size_t i = 0; i < 500; ++i) {
    ASSERT_EQ(std::floor(left[i]), outleft[i]) << i;
    ASSERT_EQ(std::floor(right[i]), outright[i]) << i;
  }
  EXPECT_NE(std::floor(left[500]), outleft[500]);
}

}  // namespace
