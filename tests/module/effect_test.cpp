// The sample routine and the update, driven directly: worked examples bit for
// bit, the update period, the running peak, non-finite samples, the gain path.
#include <windows.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "effect.h"
#include "effect_model.h"

namespace {

// Compares all 32 bits, so 0 and -0 differ and no rounding slips through; NaN results are checked
// with isnan instead, since their bit patterns need not agree.
uint32_t bitsof(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

#define EXPECT_SAME_FLOAT(expected, actual) EXPECT_EQ(bitsof(expected), bitsof(actual))

// The processing state lives in globals from effect.h that every test shares, so SetUp rewrites
// all of them before each test and calls no pluginupdate.
class effect : public ::testing::Test {
protected:
  // The state as the module is loaded, whatever an earlier test left.
  void SetUp() override {
    gaindb = 0.0f;
    gainlinear = 0.0f;
    // Peek 1 and rate 0 lie outside what pluginupdate keeps (it turns them into 100 and 10);
    // gainlinear stays 0 until a test calls pluginupdate.
    peek = 1;
    rate = 0;
    enabled = 0;
    quitflag = 0;
    runningpeak = 1.0f;
    scalefactor = 1.0f;
    samplecount = 0;
    winx = 0;
    winy = 0;
  }

  // enabled 1, peek 100, 0 dB, the given rate, and the first update done.
  void quantisingafterupdate(int32_t percent) {
    // pluginupdate clamps the settings and makes gainlinear 1 for 0 dB. Silence keeps the peak at
    // 1, so the update on call 1001 sets the scale to 100 / 1 = 100 and restarts the count; a
    // percent outside 10 to 200 would be clamped first.
    enabled = 1;
    peek = 100;
    rate = percent;
    gaindb = 0.0f;
    pluginupdate();
    runsilence(1001);
    ASSERT_EQ(100.0f, scalefactor.load());
    ASSERT_EQ(0, samplecount.load());
  }

  // Zeros never raise the running peak; they count toward the update only while enabled is
  // non-zero.
  void runsilence(int32_t calls) {
    for (int32_t i = 0; i < calls; ++i) pluginproc(0.0f);
  }
};

struct workedexample {
  float x;
  int32_t rate;
  float shown;  // the rounded value the worked example shows
};

// Trace for 0.123 at rate 100: y = 12.3, floor 12, below -0.3, sum 12.0, step 1 / 100, result
// 0.12. For -0.123 at rate 50: y = -12.3, below -0.7, sum -12.3 + 0.5 * -0.7 = -12.65, result
// -0.1265. At rate 200: 12.3 - 0.6 = 11.7, giving 0.117.
TEST_F(effect, worked_examples_come_out_bit_for_bit) {
  const workedexample examples[] = {
      {0.123f, 100, 0.12f},    {-0.123f, 100, -0.13f}, {0.123f, 50, 0.1215f},
      {-0.123f, 50, -0.1265f}, {0.123f, 200, 0.117f},  {0.123f, 10, 0.1227f},
  };
  for (const workedexample& example : examples) {
    SCOPED_TRACE(testing::Message() << example.x << " at rate " << example.rate);
    // Each example restarts from the load state so that the examples do not share a count or a
    // peak.
    SetUp();
    quantisingafterupdate(example.rate);
    float result = pluginproc(example.x);
    EXPECT_SAME_FLOAT(model::quantised(example.x, 100.0f, 1.0f, example.rate), result);
    EXPECT_NEAR(example.shown, result, 1e-6);
  }
}

// As in the model, the count is raised before it is compared with 1000, so call 1000 still uses
// the old scale and call 1001 updates first and then scales its own sample.
TEST_F(effect, update_runs_on_the_1001st_quantising_call_not_the_1000th) {
  enabled = 1;
  peek = 100;
  rate = 100;
  pluginupdate();
  runsilence(999);
  // Call 1000: still the load scale 1.0, so 0.123 falls to its floor 0.
  EXPECT_SAME_FLOAT(0.0f, pluginproc(0.123f));
  EXPECT_EQ(1.0f, scalefactor.load());
  EXPECT_EQ(1000, samplecount.load());
  // Call 1001 updates before it scales.
  EXPECT_SAME_FLOAT(model::quantised(0.123f, 100.0f, 1.0f, 100), pluginproc(0.123f));
  EXPECT_EQ(100.0f, scalefactor.load());
  EXPECT_EQ(0, samplecount.load());
  // The period is 1001 calls.
  scalefactor = 7.0f;
  runsilence(1000);
  EXPECT_EQ(7.0f, scalefactor.load());
  runsilence(1);
  EXPECT_EQ(100.0f, scalefactor.load());
}

// With enabled 0 the 2000 calls of 5.0 take the gain path, which leaves the count, the peak and
// the scale as they were; 500 quantising calls before and 501 after add up to the 1001 that
// trigger the update.
TEST_F(effect, calls_with_the_switch_off_do_not_count) {
  enabled = 1;
  peek = 100;
  rate = 100;
  pluginupdate();
  runsilence(500);
  enabled = 0;
  for (int32_t i = 0; i < 2000; ++i) pluginproc(5.0f);
  EXPECT_EQ(500, samplecount.load());
  EXPECT_EQ(1.0f, runningpeak.load());
  EXPECT_EQ(1.0f, scalefactor.load());
  enabled = 1;
  runsilence(500);
  EXPECT_EQ(1.0f, scalefactor.load());
  runsilence(1);
  EXPECT_EQ(100.0f, scalefactor.load());
}

TEST_F(effect, before_the_first_update_the_scale_is_one) {
  enabled = 1;
  peek = 100;
  rate = 100;
  pluginupdate();
  EXPECT_SAME_FLOAT(0.0f, pluginproc(0.25f));
  EXPECT_SAME_FLOAT(-1.0f, pluginproc(-0.25f));
  EXPECT_SAME_FLOAT(1.0f, pluginproc(1.05f));
  EXPECT_EQ(1.05f, runningpeak.load());
}

// The update divides peek by the peak, 100 / 1.05 ≈ 95.24, and then multiplies the peak by 0.9 in
// double, giving about 0.945; at the next update 0.945 is not above 1, so it stays, and the scale
// 100 / 0.945 is above 100.
TEST_F(effect, peak_above_1_decays_once_and_then_holds) {
  enabled = 1;
  peek = 100;
  rate = 100;
  pluginupdate();
  pluginproc(1.05f);
  runsilence(1000);  // call 1001: the update
  const float decayed = static_cast<float>(0.9 * static_cast<double>(1.05f));
  EXPECT_SAME_FLOAT(static_cast<float>(100.0 / static_cast<double>(1.05f)), scalefactor.load());
  EXPECT_SAME_FLOAT(decayed, runningpeak.load());
  EXPECT_NEAR(0.945f, runningpeak.load(), 1e-7);

  runsilence(1001);
  EXPECT_SAME_FLOAT(decayed, runningpeak.load());
  EXPECT_SAME_FLOAT(static_cast<float>(100.0 / static_cast<double>(decayed)), scalefactor.load());
  EXPECT_GT(scalefactor.load(), 100.0f);
}

TEST_F(effect, only_a_peak_above_1_decays) {
  const float justabove = std::nextafter(1.0f, 2.0f);
  const struct {
    float peak;
    float after;
  } cases[] = {
      {1.0f, 1.0f},
      {justabove, static_cast<float>(0.9 * static_cast<double>(justabove))},
      {3.0f, static_cast<float>(0.9 * 3.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.peak);
    enabled = 1;
    peek = 100;
    runningpeak = c.peak;
    // A count of 1000 makes the next call run the update at once; the scale always uses the peak
    // before the decay.
    samplecount = 1000;
    pluginproc(0.0f);
    EXPECT_SAME_FLOAT(static_cast<float>(100.0 / static_cast<double>(c.peak)), scalefactor.load());
    EXPECT_SAME_FLOAT(c.after, runningpeak.load());
  }
}

// The peak rises only on a strictly larger magnitude: -1.5 against a peak of 1.5 changes nothing,
// while -2.25 and a value one step above 2.25 both raise it.
TEST_F(effect, only_a_larger_magnitude_raises_the_peak) {
  enabled = 1;
  peek = 100;
  rate = 100;
  pluginupdate();
  for (float x : {1.0f, -1.0f, 0.5f, -0.999f}) pluginproc(x);
  EXPECT_EQ(1.0f, runningpeak.load());
  runningpeak = 1.5f;
  pluginproc(-1.5f);
  EXPECT_EQ(1.5f, runningpeak.load());
  pluginproc(-2.25f);
  EXPECT_EQ(2.25f, runningpeak.load());
  const float above = std::nextafter(2.25f, 3.0f);
  pluginproc(above);
  EXPECT_EQ(above, runningpeak.load());
}

// A sine stays within 1, so the peak stays 1 and the scale after the update equals peek exactly.
TEST_F(effect, within_full_scale_the_scale_equals_peek_after_the_update) {
  enabled = 1;
  peek = 32000;
  rate = 100;
  pluginupdate();
  for (int32_t i = 0; i < 1001; ++i) pluginproc(std::sin(i * 0.01f));
  EXPECT_EQ(32000.0f, scalefactor.load());
  EXPECT_EQ(1.0f, runningpeak.load());
}

// fabs of NaN is never greater than the peak, so the peak stays 1, yet the call still counts; the
// gain path simply multiplies the NaN.
TEST_F(effect, nan_sample_stays_nan_and_leaves_the_peak) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  enabled = 1;
  peek = 100;
  rate = 100;
  pluginupdate();
  EXPECT_TRUE(std::isnan(pluginproc(nan)));
  EXPECT_EQ(1.0f, runningpeak.load());
  EXPECT_EQ(1, samplecount.load());
  enabled = 0;
  EXPECT_TRUE(std::isnan(pluginproc(nan)));
}

// The isfinite check keeps an infinite magnitude out of the peak. The result is NaN because y =
// inf, floor(y) - y = inf - inf, and that NaN runs through the sum; the next update still computes
// 100 / 1.
TEST_F(effect, infinite_sample_does_not_poison_later_samples) {
  const float infinity = std::numeric_limits<float>::infinity();
  quantisingafterupdate(100);
  // The sample itself gives what the arithmetic gives.
  EXPECT_TRUE(std::isnan(pluginproc(infinity)));
  EXPECT_TRUE(std::isnan(pluginproc(-infinity)));
  EXPECT_EQ(1.0f, runningpeak.load());
  runsilence(1001);
  EXPECT_EQ(100.0f, scalefactor.load());
  float result = pluginproc(0.123f);
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_SAME_FLOAT(model::quantised(0.123f, 100.0f, 1.0f, 100), result);
  // The largest finite magnitude still counts.
  pluginproc(-FLT_MAX);
  EXPECT_EQ(FLT_MAX, runningpeak.load());
  // On the gain path an infinite sample is simply multiplied.
  enabled = 0;
  EXPECT_EQ(infinity, pluginproc(infinity));
}

TEST_F(effect, any_non_zero_switch_quantises) {
  quantisingafterupdate(100);
  // Only four calls follow the count reset, so no update interferes; INT_MIN shows that the test
  // is for non-zero, not for a positive value.
  for (int32_t on : {1, 2, -1, INT_MIN}) {
    SCOPED_TRACE(on);
    enabled = on;
    EXPECT_SAME_FLOAT(model::quantised(0.123f, 100.0f, 1.0f, 100), pluginproc(0.123f));
  }
  enabled = 0;
  EXPECT_SAME_FLOAT(0.123f, pluginproc(0.123f));
}

// Enabled is 0 from SetUp. -6 dB gives 10^-0.3 rounded to float, 0.5011872, and 0.5 times that
// gives the 0.2505936 that the module test also expects; count, peak and scale stay at their load
// values.
TEST_F(effect, gain_path_multiplies_by_the_linear_gain_and_touches_nothing_else) {
  gaindb = -6.0f;
  pluginupdate();
  EXPECT_SAME_FLOAT(model::linear(-6.0f), gainlinear.load());
  EXPECT_EQ(0.5011872f, gainlinear.load());
  EXPECT_SAME_FLOAT(0.2505936f, pluginproc(0.5f));
  EXPECT_SAME_FLOAT(0.5f * 0.5011872f, pluginproc(0.5f));
  EXPECT_SAME_FLOAT(-3.0f * 0.5011872f, pluginproc(-3.0f));
  EXPECT_EQ(1.0f, runningpeak.load());
  EXPECT_EQ(1.0f, scalefactor.load());
  EXPECT_EQ(0, samplecount.load());
}

TEST_F(effect, gain_follows_the_decibels_on_the_quantising_path) {
  enabled = 1;
  peek = 100;
  rate = 50;
  gaindb = 2.5f;
  pluginupdate();
  runsilence(1001);
  EXPECT_SAME_FLOAT(model::quantised(-0.4567f, 100.0f, model::linear(2.5f), 50),
                    pluginproc(-0.4567f));
}

// Peek below 100 becomes 100 and larger values are kept, up to INT_MAX; rate is held within 10 to
// 200, so 5 and INT_MIN give 10 and 201 gives 200.
TEST_F(effect, update_clamps_peek_and_rate) {
  const struct {
    int32_t peekin, ratein, peekout, rateout;
  } cases[] = {
      {50, 5, 100, 10},         {99, 201, 100, 200},         {100, 10, 100, 10},
      {32000, 250, 32000, 200}, {INT_MIN, INT_MIN, 100, 10}, {INT_MAX, INT_MAX, INT_MAX, 200},
      {1, 0, 100, 10},          {101, 57, 101, 57},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.peekin << " " << c.ratein);
    peek = c.peekin;
    rate = c.ratein;
    pluginupdate();
    EXPECT_EQ(c.peekout, peek.load());
    EXPECT_EQ(c.rateout, rate.load());
  }
}

// The gain is 10^(dB / 20) computed in double and rounded once to float, as model::linear does,
// and it must hold for large positive and negative decibels too; 0 dB must give exactly 1.
TEST_F(effect, update_gives_ten_to_the_decibels_over_twenty) {
  for (float db : {0.0f, 10.0f, -10.0f, 2.5f, -0.5f, 6.0f, 100.0f, -300.0f}) {
    SCOPED_TRACE(db);
    gaindb = db;
    pluginupdate();
    EXPECT_SAME_FLOAT(model::linear(db), gainlinear.load());
  }
  gaindb = 0.0f;
  pluginupdate();
  EXPECT_EQ(1.0f, gainlinear.load());
}

TEST_F(effect, my_plugin_proc_reads_the_sample_and_never_writes_it) {
  quantisingafterupdate(100);
  // The sample lies on a read-only page: a write would fault.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ASSERT_NE(nullptr, page);
  float* sample = static_cast<float*>(page);
  *sample = -0.123f;
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(page, 4096, PAGE_READONLY, &old));
  EXPECT_SAME_FLOAT(model::quantised(-0.123f, 100.0f, 1.0f, 100), mypluginproc(sample));
  EXPECT_SAME_FLOAT(-0.123f, *sample);
  VirtualFree(page, 0, MEM_RELEASE);
}

// pluginclose answers 0 and leaves quitflag at 1, and calling it a second time changes neither.
TEST_F(effect, plugin_close_sets_the_quit_flag) {
  EXPECT_EQ(0, pluginclose());
  EXPECT_EQ(1, quitflag.load());
  EXPECT_EQ(0, pluginclose());
  EXPECT_EQ(1, quitflag.load());
}

// The amplitude grows from 0.2 to about 2.2 over 5000 calls, so the peak rises above 1 and decays.
// Spikes of 3.5 fall at i = 5, 1782 and 3559, and NaN at i = 7, 2229 and 4451.
TEST_F(effect, stream_matches_the_arithmetic_call_by_call) {
  enabled = 1;
  peek = 1000;
  rate = 35;
  gaindb = -3.0f;
  pluginupdate();
  model::quantiser expected;
  expected.gain = model::linear(-3.0f);
  expected.peek = 1000;
  expected.rate = 35;
  for (int32_t i = 0; i < 5000; ++i) {
    // A swell past full scale and back, with a spike and a NaN now and then.
    float x = std::sin(i * 0.037f) * (0.2f + i / 2500.0f);
    if (i % 1777 == 5) x = 3.5f;
    if (i % 2222 == 7) x = std::numeric_limits<float>::quiet_NaN();
    float result = pluginproc(x);
    float want = expected.process(x);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(result)) << "call " << i;
    } else {
      ASSERT_EQ(bitsof(want), bitsof(result)) << "call " << i << " x " << x;
    }
  }
  // The final peak, scale and count must also match the model, not only the outputs.
  EXPECT_EQ(expected.runningpeak, runningpeak.load());
  EXPECT_EQ(expected.scalefactor, scalefactor.load());
  EXPECT_EQ(expected.samplecount, samplecount.load());
}

// ---- quotients kept between calls ----
// The routine keeps gainlinear / scalefactor and rate / 100 between calls;
// whatever changes an operand, the next call must give the bits of dividing anew.

// The result of a quantising call between updates, from the values now set.
float quantisednow(float x) {
  // Uses the globals as they stand without calling pluginupdate, so a gainlinear or rate written
  // directly is taken raw and unclamped.
  return model::quantised(x, scalefactor.load(), gainlinear.load(), rate.load());
}

// After each change five samples must give the bits of dividing anew. Zero and negative zero gains
// differ in the sign of the result; rate 0 drops the pull term; 0.3 after 0.5 checks that
// returning to an earlier value is also noticed.
TEST_F(effect, quotients_follow_every_change_of_their_operands) {
  quantisingafterupdate(100);
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"gain -6 dB",
       [] {
         gaindb = -6.0f;
         pluginupdate();
       }},
      {"linear gain 0.3", [] { gainlinear = 0.3f; }},
      {"linear gain 0.5", [] { gainlinear = 0.5f; }},
      {"linear gain 0.3 again", [] { gainlinear = 0.3f; }},
      {"linear gain 0", [] { gainlinear = 0.0f; }},
      {"linear gain -0", [] { gainlinear = -0.0f; }},
      {"scale 7", [] { scalefactor = 7.0f; }},
      {"scale 100 again", [] { scalefactor.store(100.0f); }},
      {"rate 35", [] { rate = 35; }},
      {"rate 0", [] { rate = 0; }},
      {"rate 9", [] { rate = 9; }},
      {"rate 10", [] { rate = 10; }},
      {"rate 200", [] { rate = 200; }},
      {"rate 201", [] { rate = 201; }},
      {"rate 255", [] { rate = 255; }},
      {"rate 256", [] { rate = 256; }},
      {"rate -1", [] { rate = -1; }},
      {"rate INT_MIN", [] { rate = INT_MIN; }},
      {"rate INT_MAX", [] { rate = INT_MAX; }},
      {"gain 2.5 dB with rate 57",
       [] {
         gaindb = 2.5f;
         rate = 57;
         pluginupdate();
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    for (float x : {0.123f, -0.123f, 0.9999f, -0.5f, 1e-7f})
      EXPECT_SAME_FLOAT(quantisednow(x), pluginproc(x)) << x;
  }
  // 20 changes times 5 samples make 100 calls after a count of 0, so the scale stays 100
  // throughout.
  EXPECT_LT(samplecount.load(), 1000);  // no update ran in between
}

TEST_F(effect, the_update_keeps_the_quotient_of_its_new_scale) {
  enabled = 1;
  peek = 1000;
  rate = 50;
  gaindb = -3.0f;
  pluginupdate();
  runsilence(1000);
  // The peak rises to 1.05 before the update on this call, so the scale is 1000 / 1.05 and the
  // peak becomes about 0.945.
  pluginproc(1.05f);  // the 1001st call: scale 1000 / 1.05, peak decays
  EXPECT_SAME_FLOAT(static_cast<float>(1000.0 / static_cast<double>(1.05f)), scalefactor.load());
  for (float x : {0.25f, -0.75f}) EXPECT_SAME_FLOAT(quantisednow(x), pluginproc(x)) << x;
  // The two samples above and the call below make up the 1001 calls to the next update.
  runsilence(1001 - 3);
  pluginproc(0.0f);  // the next update: scale 1000 / 0.945
  EXPECT_SAME_FLOAT(static_cast<float>(1000.0 / static_cast<double>(runningpeak.load())),
                    scalefactor.load());
  for (float x : {0.25f, -0.75f}) EXPECT_SAME_FLOAT(quantisednow(x), pluginproc(x)) << x;
}

TEST_F(effect, every_rate_gives_the_bits_of_dividing_it) {
  quantisingafterupdate(100);
  std::vector<int32_t> rates = {INT_MIN, INT_MIN + 1, -100000, INT_MAX - 1, INT_MAX};
  // The 906 rates times 2 samples pass an update, but every sample is below 1, so it computes 100
  // again and the expected scale holds.
  for (int32_t r = -300; r <= 600; ++r) rates.push_back(r);
  for (int32_t r : rates) {
    rate = r;
    for (float x : {0.123f, -0.456f})
      ASSERT_EQ(bitsof(model::quantised(x, 100.0f, 1.0f, r)), bitsof(pluginproc(x)))
          << r << " " << x;
  }
}

// The settings window's thread changes the gain and the rate while the audio
// thread runs: every result is the arithmetic of one gain and one rate that
// were set, never of a quotient left from another.
TEST_F(effect, gain_and_rate_changed_on_another_thread_give_the_result_of_values_that_were_set) {
  quantisingafterupdate(35);
  const float gains[] = {model::linear(0.0f), model::linear(-6.0f)};
  const int32_t rates[] = {35, 150};
  std::atomic<bool> done{false};
  // The other thread switches the gain every iteration and the rate every second one, calling
  // pluginupdate each time, which gives four combinations a result may match.
  std::thread settings([&] {
    for (int i = 0; !done; ++i) {
      gaindb = (i & 1) ? -6.0f : 0.0f;
      rate = rates[(i >> 1) & 1];
      pluginupdate();
    }
  });
  int32_t wrong = 0, first = -1;
  for (int32_t i = 0; i < 200000; ++i) {
    // Within full scale, so that the scale factor stays at peek.
    float x = static_cast<float>(std::sin(i * 0.0137)) * 0.99f;
    uint32_t result = bitsof(pluginproc(x));
    bool known = false;
    for (float g : gains)
      for (int32_t r : rates) known = known || result == bitsof(model::quantised(x, 100.0f, g, r));
    // The post-increment is 0 only at the first mismatch, so first records its index and later
    // ones are only counted.
    if (!known && wrong++ == 0) first = i;
  }
  // The loop in the other thread stops on done, and it is joined before the checks so that it no
  // longer writes the globals.
  done = true;
  settings.join();
  EXPECT_EQ(wrong, 0) << "first at call " << first;
  EXPECT_EQ(100.0f, scalefactor.load());
}

}  // namespace
