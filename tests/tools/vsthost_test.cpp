// vsthost.exe as a user runs it: on calvex.dll (alone in a temporary folder,
// so no module is bound) a WAV file comes out bit for bit as it went in, and
// DLLs that are no VST effect end the program with an error line and a
// non-zero exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "testsupport.h"
#include "wav.h"

namespace {

// exitcode starts as 0xFFFFFFFF and keeps that value when the program cannot be started or is
// killed after the timeout, because GetExitCodeProcess is then never called. Any test that expects
// 0 or 1 therefore fails in those cases.
struct runresult {
  DWORD exitcode = 0xFFFFFFFF;
  std::string out, err;
};

// Runs vsthost.exe with arguments, its output and errors sent to files in folder.
runresult runvsthost(const testsupport::tempfolder& folder, const std::string& arguments) {
  std::string exe = testsupport::distpath("..\\tools\\vsthost.exe");
  std::string outpath = folder.path() + "\\stdout.txt", errpath = folder.path() + "\\stderr.txt";
  // bInheritHandle TRUE makes the two file handles inheritable, and CreateProcessA below passes
  // TRUE for inheritance, so the child can write straight into these files.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // CREATE_ALWAYS truncates the file, so a second run in the same folder (the refusal test runs
  // three times in one folder) never reads an earlier run's text.
  HANDLE out = CreateFileA(outpath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           0, nullptr);
  HANDLE err = CreateFileA(errpath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           0, nullptr);
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  // The child shares the test's own standard input; only output and errors are redirected.
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = out;
  start.hStdError = err;
  PROCESS_INFORMATION process{};
  // The executable is quoted so that a path with spaces stays one token, which the child then sees
  // as its first argument.
  std::string commandline = "\"" + exe + "\" " + arguments;
  runresult r;
  // The command line goes in as a writable buffer (&commandline[0]), since CreateProcessA takes a
  // non-const pointer for it.
  if (CreateProcessA(exe.c_str(), &commandline[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &start, &process)) {
    // The wait is 90000 ms. On a timeout the child is terminated with code 99, but r.exitcode
    // stays at its initial value.
    if (WaitForSingleObject(process.hProcess, 90000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process.hProcess, &r.exitcode);
    else
      TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    ADD_FAILURE() << "cannot start " << exe << ": error " << GetLastError();
  }
  // The test's copies of the handles are closed before the files are read back.
  CloseHandle(out);
  CloseHandle(err);
  // The program writes text-mode lines (CR LF); the tests compare lines.
  auto lines = [](std::string text) {
    // Example: "a\r\nb\r\n" becomes "a\nb\n", so the expected lines can end in a plain "\n".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  };
  r.out = lines(testsupport::readfile(outpath));
  r.err = lines(testsupport::readfile(errpath));
  return r;
}

// Temporary folder paths may contain spaces, so every path argument is wrapped in double quotes.
std::string inquotes(const std::string& path) { return "\"" + path + "\""; }

// Noise in each format's exact steps, so that the file holds what we compare.
audio testaudio(wavformat format, int channels, size_t frames) {
  audio a;
  a.rate = 44100;
  uint32_t state = 0x2468ace1u;
  double steps = format == wavformat::pcm16   ? 32768.0
                 : format == wavformat::pcm24 ? 8388608.0
                                              : 0.0;
  for (int c = 0; c < channels; ++c) {
    std::vector<float> x(frames);
    for (float& v : x) {
      // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
      state = state * 1664525u + 1013904223u;
      // state / 2^32 lies in [0, 1), so u lies in [-1, 1).
      double u = static_cast<double>(state) / 4294967296.0 * 2.0 - 1.0;
      // floor keeps the value inside the PCM range. The largest u, just below 1, gives
      // floor(32767.99...) / 32768 = 32767/32768 for pcm16, and u = 0.50001 gives 16384/32768 =
      // 0.5. For float32, steps is 0 and u is used as it is.
      v = static_cast<float>(steps > 0 ? std::floor(u * steps) / steps : u);
    }
    a.channels.push_back(x);
  }
  return a;
}

struct passcase {
  const char* name;
  wavformat format;
  int channels;
  size_t frames;
  int block;
};

// gtest uses this to print the case name instead of the struct's raw bytes.
void PrintTo(const passcase& c, std::ostream* os) { *os << c.name; }

class calvex_passthrough : public ::testing::TestWithParam<passcase> {};

TEST_P(calvex_passthrough, output_wav_is_bit_identical_to_the_input) {
  const passcase& c = GetParam();
  testsupport::tempfolder folder;
  // The DLL is copied into the fresh folder with nothing beside it. The assertion that follows
  // fails when the built calvex.dll is absent.
  std::string dll = folder.copyin(testsupport::distpath("calvex.dll"), "calvex.dll");
  ASSERT_TRUE(testsupport::fileexists(dll)) << "calvex.dll is not built";
  audio in = testaudio(c.format, c.channels, c.frames);
  std::string inpath = folder.path() + "\\in.wav", outpath = folder.path() + "\\out.wav", error;
  ASSERT_TRUE(writewav(inpath, in, c.format, error)) << error;

  runresult r = runvsthost(folder, inquotes(dll) + " --in " + inquotes(inpath) + " --out " +
                                       inquotes(outpath) + " --block " + std::to_string(c.block));
  // On failure both captured streams are printed, so the program's own error text shows up in the
  // test log.
  ASSERT_EQ(0u, r.exitcode) << r.out << r.err;
  EXPECT_NE(std::string::npos, r.out.find("output identical to input: yes")) << r.out;
  // The trailing ", " stops, for example, "frames 250" from matching inside "frames 2500".
  EXPECT_NE(std::string::npos, r.out.find("frames " + std::to_string(c.frames) + ", ")) << r.out;

  audio out;
  ASSERT_TRUE(readwav(outpath, out, error)) << error;
  EXPECT_EQ(44100u, out.rate);
  // The output always has two channels, even for mono input.
  ASSERT_EQ(2u, out.channels.size());
  for (int ch = 0; ch < 2; ++ch) {
    // mono goes to both
    const std::vector<float>& expected = in.channels[c.channels == 1 ? 0 : ch];
    ASSERT_EQ(expected.size(), out.channels[ch].size());
    // memcmp compares bits, so even a sign change of a zero counts as a difference, where == would
    // not.
    EXPECT_EQ(0, memcmp(expected.data(), out.channels[ch].data(), expected.size() * sizeof(float)))
        << "channel " << ch;
  }
}

// Block sizes that leave a short last block, and one frame per call.
INSTANTIATE_TEST_SUITE_P(
    files, calvex_passthrough,
    ::testing::Values(passcase{"float_stereo", wavformat::float32, 2, 3000, 256},
                      passcase{"pcm16_mono", wavformat::pcm16, 1, 2500, 100},
                      passcase{"pcm24_stereo", wavformat::pcm24, 2, 700, 1}),
    [](const ::testing::TestParamInfo<passcase>& info) { return std::string(info.param.name); });

// The summary and the output file come from what the plug-in wrote: with a
// module bound that answers 2 * sample + 1, nothing comes out as it went in.
TEST(vsthost, output_is_what_the_plugin_computed) {
  testsupport::tempfolder folder;
  std::string dll = folder.copyin(testsupport::distpath("calvex.dll"), "calvex.dll");
  // The module is placed in a plugin subfolder beside calvex.dll; the passthrough tests leave that
  // folder out.
  std::string module =
      folder.copyin(testsupport::fixturepath("recorder1.dll"), "plugin\\recorder1.dll");
  // This checks the fixture module, not calvex.dll, so a missing fixture build gets its own
  // message.
  ASSERT_TRUE(testsupport::fileexists(module)) << "the fixture modules are not built";
  audio in = testaudio(wavformat::float32, 2, 1000);
  std::string inpath = folder.path() + "\\in.wav", outpath = folder.path() + "\\out.wav", error;
  ASSERT_TRUE(writewav(inpath, in, wavformat::float32, error)) << error;

  runresult r = runvsthost(folder, inquotes(dll) + " --in " + inquotes(inpath) + " --out " +
                                       inquotes(outpath) + " --block 128");
  ASSERT_EQ(0u, r.exitcode) << r.out << r.err;
  EXPECT_NE(std::string::npos, r.out.find("output identical to input: no")) << r.out;
  audio out;
  ASSERT_TRUE(readwav(outpath, out, error)) << error;
  ASSERT_EQ(2u, out.channels.size());
  for (int ch = 0; ch < 2; ++ch) {
    ASSERT_EQ(1000u, out.channels[ch].size());
    for (size_t i = 0; i < 1000; ++i)
      ASSERT_EQ(2.f * in.channels[ch][i] + 1.f, out.channels[ch][i]) << ch << " " << i;
  }
}

TEST(vsthost, prints_what_a_host_learns_about_calvex) {
  testsupport::tempfolder folder;
  std::string dll = folder.copyin(testsupport::distpath("calvex.dll"), "calvex.dll");
  // There is no --in here. A 0.1 s impulse at 44100 Hz is 4410 frames, and with blocks of at most
  // 512 frames that is 9 blocks: eight full ones (4096 frames) and a last one of 314.
  runresult r = runvsthost(folder, inquotes(dll) + " --signal impulse --seconds 0.1");
  ASSERT_EQ(0u, r.exitcode) << r.out << r.err;
  // Each line is searched for as a substring, so order and extra lines do not matter. The trailing
  // "\n" makes sure nothing else follows on that line.
  const char* lines[] = {
      "effect name        calvex\n",
      "vendor             BRAVIK.Zentu\n",
      "product            calvex\n",
      "vendor version     1000\n",
      "VST version        2400\n",
      "plug-in category   0 (unknown)\n",
      "unique id          '77f2' 0x37376632 926377522\n",
      "flags              0x00000010: editor no, replacing yes, double replacing no, chunks no, "
      "synth no\n",
      "inputs/outputs     2 / 2\n",
      "programs/params    1 / 1\n",
      "initial delay      0\n",
      "program name       \"Default\"\n",
      "parameter 0        name \"Gain\", label \"dB\", value 1.000000, display \"0.000000\"\n",
      "canDo              receiveVstEvents     no (-1)\n",
      "frames 4410, 9 blocks of up to 512 frames, 44100 Hz\n",
      "input  left   peak 1.000000  rms 0.015058\n",
      "output right  peak 1.000000  rms 0.015058\n",
      "output identical to input: yes\n",
  };
  for (const char* line : lines)
    EXPECT_NE(std::string::npos, r.out.find(line)) << "missing: " << line << r.out;
}

TEST(vsthost, refuses_dlls_that_are_no_vst_effect) {
  testsupport::tempfolder folder;
  char system[MAX_PATH] = "";
  // The system folder supplies version.dll, a real library that loads but is no effect.
  GetSystemDirectoryA(system, MAX_PATH);
  const struct {
    std::string dll;
    const char* error;
  } cases[] = {
      {std::string(system) + "\\version.dll",
       "has no VST entry point (neither VSTPluginMain nor MAIN)"},
      {folder.writefile("text.dll", "this is no library"), "cannot load"},
      {folder.path() + "\\missing.dll", "cannot load"},
  };
  for (const auto& c : cases) {
    runresult r = runvsthost(folder, inquotes(c.dll) + " --signal sine --seconds 0.1");
    // Each of the three DLLs must end the program with exit code 1, not just any non-zero code.
    EXPECT_EQ(1u, r.exitcode) << c.dll << "\n" << r.out << r.err;
    // find returning 0 means the error prefix starts at the very first character of stderr.
    EXPECT_EQ(0u, r.err.find("vsthost: error: ")) << r.err;
    EXPECT_NE(std::string::npos, r.err.find(c.error)) << r.err;
    // Nothing about an effect may reach stdout once loading has failed.
    EXPECT_EQ(std::string::npos, r.out.find("effect name")) << r.out;
  }
}

}  // namespace
