// The effect as a host sees it: the record, every dispatcher answer, the
// bounded text copies byte for byte, the parameter and program, unusual
// requests, and the exported utility functions. No module is present.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "bridgehost.h"

using namespace bridgetest;

namespace {

// Each test gets a fresh record, a temporary folder holding only the bridge, and a loaded effect.
// Since no fixture module is copied in, every slot stays unbound. Member order matters: record is
// built before folder and plugin, so the mapping exists before anything loads.
class identity : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared before loading, so hostcalls() afterwards holds only what loading and creation asked
    // of the host.
    host::clearhostcalls();
    ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
    effect = plugin.effect;
  }
  void TearDown() override {
    // Tests that close the effect themselves set effect to null, so that it is not closed a second
    // time here.
    if (effect) host::close(effect);
    host::unload(plugin);
  }
  // Copies sizeof(T) bytes from a byte offset into the effect record, so fields can be read at
  // fixed offsets without any alignment demand.
  template <typename T>
  T at(size_t offset) const {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(effect) + offset, sizeof value);
    return value;
  }
  recording record;
  bridgefolder folder;
  host::plugin plugin;
  AEffect* effect = nullptr;
};

// The pointer fields sit 4 bytes apart, so these offsets describe the record of a 32-bit build.
TEST_F(identity, record_fields_at_the_hosts_offsets) {
  EXPECT_EQ(at<int32_t>(0), 0x56737450);
  EXPECT_NE(at<uintptr_t>(4), 0u);   // dispatcher
  EXPECT_NE(at<uintptr_t>(8), 0u);   // accumulating process
  EXPECT_NE(at<uintptr_t>(12), 0u);  // setParameter
  EXPECT_NE(at<uintptr_t>(16), 0u);  // getParameter
  EXPECT_EQ(at<int32_t>(20), 1);     // programs
  EXPECT_EQ(at<int32_t>(24), 1);     // parameters
  EXPECT_EQ(at<int32_t>(28), 2);     // inputs
  EXPECT_EQ(at<int32_t>(32), 2);     // outputs
  EXPECT_EQ(at<int32_t>(36), 0x10);  // replacing only
  EXPECT_EQ(at<int32_t>(40), 0);
  EXPECT_EQ(at<int32_t>(44), 0);
  EXPECT_EQ(at<int32_t>(48), 0);     // initial delay
  EXPECT_NE(at<uintptr_t>(64), 0u);  // object
  EXPECT_EQ(at<uintptr_t>(68), 0u);  // user: the host's
  // The unique id is checked three ways: as a number, as the four-character text host::fourcctext
  // makes of it, and in decimal. All three must agree.
  EXPECT_EQ(at<int32_t>(72), 0x37376632);
  EXPECT_EQ(host::fourcctext(at<int32_t>(72)), "77f2");
  EXPECT_EQ(at<int32_t>(72), 926377522);
  EXPECT_EQ(at<int32_t>(76), 1);     // version
  EXPECT_NE(at<uintptr_t>(80), 0u);  // processReplacing
  EXPECT_NE(at<uintptr_t>(84), 0u);  // processDoubleReplacing
  // Every byte from 88 up to 143 must be zero. They are checked one at a time so that a failure
  // names its offset.
  for (size_t offset = 88; offset < 144; ++offset)
    EXPECT_EQ(at<unsigned char>(offset), 0) << "future byte " << offset;
}

// Loading creates the effect, and the only host call allowed is the version query, made with no
// effect pointer and every other argument zero.
TEST_F(identity, creation_asks_the_host_only_for_its_version) {
  std::vector<host::callrecord> calls = host::hostcalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].effect, nullptr);
  EXPECT_EQ(calls[0].opcode, audioMasterVersion);
  EXPECT_EQ(calls[0].index, 0);
  EXPECT_EQ(calls[0].value, 0);
  EXPECT_EQ(calls[0].ptr, nullptr);
  EXPECT_EQ(calls[0].opt, 0.f);
}

// The cases run in order against one effect. The effSetProgram calls between the effGetProgram
// reads show that neither program 0 nor 5 changes the answer, which stays 0.
TEST_F(identity, numeric_answers) {
  struct {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    intptr_t answer;
  } cases[] = {
      {effGetVendorVersion, 0, 0, 1000},
      {effGetVstVersion, 0, 0, 2400},
      {effGetPlugCategory, 0, 0, 0},
      {effGetProgram, 0, 0, 0},
      {effSetProgram, 0, 0, 0},
      {effGetProgram, 0, 0, 0},
      {effSetProgram, 0, 5, 0},
      {effGetProgram, 0, 0, 0},
      {effOpen, 0, 0, 0},
      {effSetBlockSize, 0, 512, 0},
      {effMainsChanged, 0, 1, 0},
      {effMainsChanged, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::dispatch(effect, c.opcode, c.index, c.value), c.answer) << c.opcode;
  // The sample rate travels in the float argument, so it gets its own call with opt set.
  EXPECT_EQ(host::dispatch(effect, effSetSampleRate, 0, 0, nullptr, 96000.f), 0);
}

// Each text is copied into a std::string so the effect gets a writable buffer. An empty text and a
// null pointer are answered -1 like the rest.
TEST_F(identity, cando_answers_minus_one_for_every_text) {
  const char* texts[] = {"receiveVstEvents", "bypass", "", "sendVstMidiEvent", "x"};
  for (const char* text : texts) {
    std::string copy = text;
    EXPECT_EQ(host::dispatch(effect, effCanDo, 0, 0, &copy[0]), -1) << text;
  }
  EXPECT_EQ(host::dispatch(effect, effCanDo, 0, 0, nullptr), -1);
}

// Each text request writes exactly limit + 1 bytes: the text, NUL bytes up to
// the limit, and the NUL at the limit; nothing beyond.
TEST_F(identity, text_answers_byte_for_byte) {
  // limit is the index of the last byte the effect may write, which must be a NUL. answer is the
  // dispatcher's return: 1 for the three name strings, 0 for the rest.
  struct {
    int32_t opcode;
    int32_t index;
    const char* text;
    size_t limit;
    intptr_t answer;
  } cases[] = {
      {effGetEffectName, 0, "calvex", 32, 1},    {effGetVendorString, 0, "BRAVIK.Zentu", 64, 1},
      {effGetProductString, 0, "calvex", 64, 1}, {effGetParamName, 0, "Gain", 8, 0},
      {effGetParamName, 7, "Gain", 8, 0},        {effGetParamName, -1, "Gain", 8, 0},
      {effGetParamLabel, 0, "dB", 8, 0},         {effGetParamLabel, 3, "dB", 8, 0},
      {effGetProgramName, 0, "Default", 24, 0},  {effGetParamDisplay, 0, "0.000000", 8, 0},
      {effGetParamDisplay, 2, "0.000000", 8, 0},
  };
  // Worked case for effGetParamName: "Gain" is 4 bytes, so bytes 4 through 8 must be NUL and bytes
  // 9 through 299 must still hold the sentinel. Indices 7 and -1 give the same text as 0.
  for (const auto& c : cases) {
    std::vector<char> buffer = sentinelbuffer();
    EXPECT_EQ(host::dispatch(effect, c.opcode, c.index, 0, buffer.data()), c.answer) << c.opcode;
    size_t length = std::strlen(c.text);
    EXPECT_EQ(std::string(buffer.data(), length), c.text) << c.opcode;
    for (size_t i = length; i <= c.limit; ++i)
      EXPECT_EQ(buffer[i], 0) << "opcode " << c.opcode << " byte " << i;
    // ASSERT leaves the test at the first stray byte, so one overrun is reported once rather than
    // for every byte after it.
    for (size_t i = c.limit + 1; i < buffer.size(); ++i)
      ASSERT_EQ(static_cast<unsigned char>(buffer[i]), sentinel)
          << "opcode " << c.opcode << " wrote byte " << i;
  }
}

// Of the 30 characters, 24 come back, followed by a NUL at byte 24, and byte 25 is untouched. The
// stored name is thus at most 24 characters plus its terminator.
TEST_F(identity, program_name_keeps_its_first_24_characters) {
  std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  EXPECT_EQ(host::dispatch(effect, effSetProgramName, 0, 0, &thirty[0]), 0);
  std::vector<char> buffer = sentinelbuffer();
  host::dispatch(effect, effGetProgramName, 0, 0, buffer.data());
  EXPECT_EQ(std::string(buffer.data(), 24), thirty.substr(0, 24));
  EXPECT_EQ(buffer[24], 0);
  EXPECT_EQ(static_cast<unsigned char>(buffer[25]), sentinel);

  // A name without any NUL within its 24 characters: no more is read.
  std::vector<char> unterminated(24, 'q');
  // This is 24 'q' followed by 16 'Z', with no NUL at all. Reading back exactly 24 'q' shows the
  // copy stops at 24 characters rather than searching for a terminator.
  unterminated.resize(40, 'Z');
  host::dispatch(effect, effSetProgramName, 0, 0, unterminated.data());
  EXPECT_EQ(host::text(effect, effGetProgramName), std::string(24, 'q'));

  // A shorter name replaces the whole previous one: bytes 4 through 24 must be NUL, so none of the
  // earlier 'q' survive.
  std::string shortname = "Mine";
  host::dispatch(effect, effSetProgramName, 0, 0, &shortname[0]);
  buffer = sentinelbuffer();
  host::dispatch(effect, effGetProgramName, 0, 0, buffer.data());
  EXPECT_EQ(std::string(buffer.data()), "Mine");
  for (size_t i = 4; i <= 24; ++i) EXPECT_EQ(buffer[i], 0) << i;
}

// Every set, whatever its index or value (negative ones included), leaves both index 0 and the
// given index reading 1.0, and the display text unchanged.
TEST_F(identity, parameter_stays_at_unity) {
  struct {
    int32_t index;
    float value;
  } cases[] = {{0, 0.f}, {0, 0.5f}, {0, 1.f}, {3, 0.25f}, {-1, -7.f}};
  EXPECT_EQ(effect->getParameter(effect, 0), 1.f);
  for (const auto& c : cases) {
    effect->setParameter(effect, c.index, c.value);
    EXPECT_EQ(effect->getParameter(effect, 0), 1.f);
    EXPECT_EQ(effect->getParameter(effect, c.index), 1.f);
    EXPECT_EQ(host::text(effect, effGetParamDisplay, c.index), "0.000000");
  }
}

// The record is cleared first, so the empty list shows that starting and switching the effect off
// and on again made no call to the host.
TEST_F(identity, switching_on_and_off_asks_nothing_of_the_host) {
  host::clearhostcalls();
  host::start(effect, 48000.f, 256);
  host::dispatch(effect, effMainsChanged, 0, 0);
  host::dispatch(effect, effMainsChanged, 0, 1);
  EXPECT_TRUE(host::hostcalls().empty());
}

// Requests the effect does not answer: 0, and not a byte written, whatever
// index, value or buffer comes with them.
TEST_F(identity, other_requests_answer_zero_and_write_nothing) {
  // These opcodes are answered and covered by the tests above, so the sweep below skips them.
  const int32_t answered[] = {effOpen,
                              effClose,
                              effSetProgram,
                              effGetProgram,
                              effSetProgramName,
                              effGetProgramName,
                              effGetParamLabel,
                              effGetParamDisplay,
                              effGetParamName,
                              effSetSampleRate,
                              effSetBlockSize,
                              effMainsChanged,
                              effGetPlugCategory,
                              effGetEffectName,
                              effGetVendorString,
                              effGetProductString,
                              effGetVendorVersion,
                              effCanDo,
                              effGetVstVersion};
  std::vector<int32_t> opcodes;
  // The sweep covers -3 to 139, plus 1000 and both int32 extremes, to reach negative, unknown and
  // boundary opcodes.
  for (int32_t opcode = -3; opcode < 140; ++opcode) opcodes.push_back(opcode);
  opcodes.insert(opcodes.end(), {1000, 0x7fffffff, static_cast<int32_t>(0x80000000)});
  for (int32_t opcode : opcodes) {
    bool known = false;
    for (int32_t a : answered) known = known || a == opcode;
    if (known) continue;
    std::vector<char> buffer = sentinelbuffer();
    // Each unanswered request carries a non-zero index, value and float and a full buffer. It must
    // still return 0 and leave all 300 sentinel bytes.
    EXPECT_EQ(host::dispatch(effect, opcode, 5, 77, buffer.data(), 2.5f), 0) << opcode;
    for (size_t i = 0; i < buffer.size(); ++i)
      ASSERT_EQ(static_cast<unsigned char>(buffer[i]), sentinel) << "opcode " << opcode;
  }
  // Reading the unique id after the sweep shows the record was not overwritten.
  EXPECT_EQ(host::fourcctext(effect->uniqueID), "77f2");  // still alive and intact
}

// Every text opcode with a null buffer returns 0. The program name read afterwards is still
// "Default", so the null effSetProgramName changed nothing.
TEST_F(identity, null_text_buffers_are_refused_quietly) {
  exports bridge(plugin.library);
  const int32_t textual[] = {effSetProgramName,  effGetProgramName,  effGetParamLabel,
                             effGetParamDisplay, effGetParamName,    effGetEffectName,
                             effGetVendorString, effGetProductString};
  for (int32_t opcode : textual) EXPECT_EQ(host::dispatch(effect, opcode, 0, 0, nullptr), 0);
  // A refused display request does nothing else either: no timer is armed.
  EXPECT_EQ(bridge.timerid(), 0u);
  EXPECT_EQ(host::text(effect, effGetProgramName), "Default");
}

// The timer id starts at 0, becomes non-zero on the first display request, and stays non-zero
// after a second request with another index. Closing the effect sets it back to 0, and effect is
// nulled so TearDown does not close it again.
TEST_F(identity, display_request_without_modules_arms_the_timer) {
  exports bridge(plugin.library);
  EXPECT_EQ(bridge.timerid(), 0u);
  EXPECT_EQ(host::text(effect, effGetParamDisplay, 0), "0.000000");
  UINT first = bridge.timerid();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(host::text(effect, effGetParamDisplay, 9), "0.000000");
  EXPECT_NE(bridge.timerid(), 0u);
  host::close(effect);
  effect = nullptr;
  EXPECT_EQ(bridge.timerid(), 0u);
}

// Each call lacks one array: all inputs, all outputs, the right output, or the left input. Both
// outputs, preset to -1, must stay -1 throughout, so a block with any array missing is skipped
// whole.
TEST_F(identity, blocks_with_missing_arrays_are_left_alone) {
  float left[4] = {1, 2, 3, 4}, right[4] = {5, 6, 7, 8};
  float outleft[4] = {-1, -1, -1, -1}, outright[4] = {-1, -1, -1, -1};
  float* inputs[2] = {left, right};
  float* outputs[2] = {outleft, outright};
  float* missingright[2] = {outleft, nullptr};
  effect->processReplacing(effect, nullptr, outputs, 4);
  effect->processReplacing(effect, inputs, nullptr, 4);
  effect->processReplacing(effect, inputs, missingright, 4);
  float* missingin[2] = {nullptr, right};
  effect->processReplacing(effect, missingin, outputs, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outleft[i], -1.f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outright[i], -1.f);
  // The accumulating and the double-precision forms are not offered; they write nothing.
  effect->process(effect, inputs, outputs, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outleft[i], -1.f);
  // The double form gets complete, valid arrays and must still write nothing.
  double dl[2] = {1, 2}, dr[2] = {3, 4}, dol[2] = {-1, -1}, dor[2] = {-1, -1};
  double* din[2] = {dl, dr};
  double* dout[2] = {dol, dor};
  effect->processDoubleReplacing(effect, din, dout, 2);
  EXPECT_EQ(dol[0], -1.0);
  EXPECT_EQ(dor[1], -1.0);
}

// Hooks called with no record, or with a record that is not ours, do nothing.
TEST_F(identity, hooks_without_a_record_do_nothing) {
  // A copy of the real record with magic zeroed stands for a record that is not the bridge's; null
  // is tried as well.
  AEffect stranger = *effect;
  stranger.magic = 0;
  float left[1] = {1.f}, out[1] = {-1.f};
  float* inputs[2] = {left, left};
  float* outputs[2] = {out, out};
  // For both records, dispatch answers 0 and writes nothing, processing leaves the output alone,
  // and getParameter answers 0 rather than the real effect's 1.
  for (AEffect* record : {static_cast<AEffect*>(nullptr), &stranger}) {
    std::vector<char> buffer = sentinelbuffer();
    EXPECT_EQ(effect->dispatcher(record, effGetEffectName, 0, 0, buffer.data(), 0.f), 0);
    EXPECT_EQ(effect->dispatcher(record, effClose, 0, 0, nullptr, 0.f), 0);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), sentinel);
    effect->processReplacing(record, inputs, outputs, 1);
    EXPECT_EQ(out[0], -1.f);
    effect->setParameter(record, 0, 0.5f);
    EXPECT_EQ(effect->getParameter(record, 0), 0.f);
  }
  EXPECT_EQ(host::text(effect, effGetEffectName), "calvex");  // the real one is untouched
}

// effClose answers 1 and ends the effect, so effect is nulled and TearDown does not close it
// again.
TEST_F(identity, close_answers_one) {
  EXPECT_EQ(host::dispatch(effect, effClose), 1);
  effect = nullptr;
}

// With host version 0 the entry gives no effect, yet the library stays loaded. No fixture module
// records an event and slot 1's module export stays null. hostversion is set back at the end for
// later tests.
TEST(entry, version_zero_host_gets_no_effect_and_nothing_is_loaded) {
  recording record;
  bridgefolder folder;
  folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
  host::hostversion = 0;
  host::plugin plugin;
  std::string why;
  EXPECT_FALSE(host::load(folder.bridgepath(), plugin, &why));
  EXPECT_NE(why.find("VSTPluginMain of " + folder.bridgepath() + " returned no effect"),
            std::string::npos)
      << why;
  ASSERT_NE(plugin.library, nullptr);
  EXPECT_EQ(plugin.effect, nullptr);
  EXPECT_TRUE(record.events().empty());
  EXPECT_EQ(exports(plugin.library).module(1), nullptr);
  host::unload(plugin);
  host::hostversion = kVstVersion;
}

TEST(entry, main_is_the_same_entry) {
  bridgefolder folder;
  HMODULE library = LoadLibraryA(folder.bridgepath().c_str());
  ASSERT_NE(library, nullptr);
  // "MAIN" is cast through a plain function pointer to the entry's type, then called with the test
  // host's callback; the record it returns must match the usual one.
  typedef AEffect*(VSTCALL * entryproc)(audioMasterCallback);
  auto mainentry =
      reinterpret_cast<entryproc>(reinterpret_cast<void (*)()>(GetProcAddress(library, "MAIN")));
  ASSERT_NE(mainentry, nullptr);
  AEffect* effect = mainentry(host::callback());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->uniqueID, 0x37376632);
  EXPECT_EQ(host::text(effect, effGetEffectName), "calvex");
  EXPECT_EQ(mainentry(nullptr), nullptr);  // no host callback: nothing to ask
  host::close(effect);
  FreeLibrary(library);
}

// The window name is the bridge's own file name less its last four
// characters, whatever they are; a shorter name leaves it empty.
TEST(entry, window_name_from_the_file_name) {
  // Worked cases: "fx.mydll" has 8 characters, and dropping the last four leaves "fx.m". "x.dl"
  // has exactly four and "a.b" fewer, so both give an empty name.
  struct {
    const char* file;
    const char* name;
  } cases[] = {
      {"calvex.dll", "calvex"}, {"ab.dll", "ab"}, {"fx.mydll", "fx.m"}, {"x.dl", ""}, {"a.b", ""},
  };
  for (const auto& c : cases) {
    bridgefolder folder(c.file);
    host::plugin plugin;
    ASSERT_TRUE(host::load(folder.bridgepath(), plugin)) << c.file;
    EXPECT_EQ(exports(plugin.library).windowname(), c.name) << c.file;
    host::close(plugin.effect);
    host::unload(plugin);
  }
}

// ---- the exported utility functions ----

class utilities : public ::testing::Test {
protected:
  // The bridge is loaded without calling its entry, so no effect exists; only the exported
  // functions are used.
  void SetUp() override {
    library = LoadLibraryA(folder.bridgepath().c_str());
    ASSERT_NE(library, nullptr);
  }
  void TearDown() override { FreeLibrary(library); }
  template <typename proc>
  proc find(const char* name) {
    // Casting through void(*)() turns GetProcAddress's result into any function type with one cast
    // between function pointer types.
    return reinterpret_cast<proc>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
  }
  bridgefolder folder;
  HMODULE library = nullptr;
};

// These are the texts a default output stream gives: six significant digits with trailing zeros
// dropped, and the exponent form once the exponent reaches 6 or drops below -4. So 1234567 becomes
// 1.23457e+06.
TEST_F(utilities, str_writes_the_default_stream_form) {
  auto str = find<std::string (*)(double)>("str");
  ASSERT_NE(str, nullptr);
  struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-2.5, "-2.5"},
      {0.5, "0.5"},
      {100.0, "100"},
      {123456.0, "123456"},
      {1e6, "1e+06"},
      {1234567.0, "1.23457e+06"},
      {1.0 / 3.0, "0.333333"},
      {1e-5, "1e-05"},
      {-0.0, "-0"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(c.value), c.text) << c.value;
}

// The text of a default output string stream, pinned for the values whose form
// printf-like formatting could change: rounding at the sixth digit (exact
// halves too), the switch to the exponent form, exponents of one to three
// digits, the smallest and largest doubles, infinities, NaNs of either sign and
// negative zero.
TEST_F(utilities, str_keeps_the_stream_text_for_every_kind_of_double) {
  // For example, 999999.5 rounds up to seven digits and so switches to 1e+06. -nan and a signaling
  // NaN both print as nan, so neither a NaN's sign nor its kind shows.
  auto str = find<std::string (*)(double)>("str");
  ASSERT_NE(str, nullptr);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double value;
    const char* text;
  } cases[] = {
      {-0.0, "-0"},
      {1e-4, "0.0001"},
      {0.0001234567, "0.000123457"},
      {999999.0, "999999"},
      {999999.5, "1e+06"},
      // Exact halves at the seventh digit go to the even sixth digit.
      {100000.5, "100000"},
      {100001.5, "100002"},
      {1234565.0, "1.23456e+06"},
      {9999995.0, "1e+07"},
      {-123456789.0, "-1.23457e+08"},
      {123.456789, "123.457"},
      {3.14159265358979, "3.14159"},
      {0.1, "0.1"},
      {1e-7, "1e-07"},
      {2.5e-10, "2.5e-10"},
      {65536.0, "65536"},
      {1e15, "1e+15"},
      {1e21, "1e+21"},
      {1e99, "1e+99"},
      {1e-99, "1e-99"},
      {1e100, "1e+100"},
      {-1e-100, "-1e-100"},
      {1e-300, "1e-300"},
      {1e308, "1e+308"},
      {std::numeric_limits<double>::max(), "1.79769e+308"},
      {std::numeric_limits<double>::min(), "2.22507e-308"},
      {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
      {inf, "inf"},
      {-inf, "-inf"},
      {nan, "nan"},
      {-nan, "nan"},
      {std::numeric_limits<double>::signaling_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(c.value), c.text) << c.text;
}

// The same pointer comes back, null included.
TEST_F(utilities, varptr_gives_its_argument_back) {
  auto varptr = find<const char* (*)(const char*)>("varptr");
  ASSERT_NE(varptr, nullptr);
  EXPECT_EQ(varptr(nullptr), nullptr);
  const char* text = "text";
  EXPECT_EQ(varptr(text), text);
}

// The first pointer is shown to lie inside the library by asking which module holds that address,
// without changing that module's reference count.
TEST_F(utilities, varptr2_keeps_the_value_in_the_library) {
  auto varptr2 = find<float* (*)(float)>("varptr2");
  ASSERT_NE(varptr2, nullptr);
  float* first = varptr2(1.5f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, 1.5f);
  HMODULE owner = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(first), &owner);
  EXPECT_EQ(owner, library);
  // After the second call the pointer it returned holds -4; the test does not compare it with
  // first.
  float* second = varptr2(-4.f);
  EXPECT_EQ(*second, -4.f);
}

}  // namespace
