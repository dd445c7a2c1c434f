// Sample routine section: the cost per sample of crestmaker's pluginproc,
// called through its export, with the switch off and on, beside the same
// arithmetic written inline. Before timing, both are run side by side from the
// module's fresh state to show that they compute the same bits.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench.h"

namespace {

const char sectionname[] = "sampleroutine";
constexpr int samplecountper = 4096;  // samples per timed run
constexpr int checksamples = 5000;    // covers several updates (every 1001 calls)

typedef float(__cdecl* sampleproc)(float);
typedef int(__cdecl* initproc)();

// crestmaker.ini: x, y, gain dB, peek, switch, rate.
const char settingsoff[] = " 200\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 100\r\n";
const char settingson[] = " 200\r\n 100\r\n 0\r\n 32000\r\n 1\r\n 100\r\n";

// The values those files give after the module's update: 10^(0/20), 32000, 100.
volatile float settinggain = 1.0f;
volatile int32_t settingpeek = 32000;
volatile int32_t settingrate = 100;

// The quantising path, inline: the module's effect state as locals.
struct quantiser {
  float gainlinear;
  int32_t peek, rate;
  float runningpeak = 1.0f;
  float scalefactor = 1.0f;
  int32_t samplecount = 0;

  inline float operator()(float x) {
    float magnitude = std::fabs(x);
    if (magnitude > runningpeak) runningpeak = magnitude;
    if (++samplecount > 1000) {
      samplecount = 0;
      scalefactor = static_cast<float>(static_cast<double>(peek) / runningpeak);
      if (runningpeak > 1.0f) runningpeak = static_cast<float>(0.9 * runningpeak);
    }
    float y = x * scalefactor;
    double step = static_cast<double>(gainlinear) / scalefactor;
    double pull = static_cast<double>(rate) / 100.0;
    return static_cast<float>(step * (y + pull * (std::floor(static_cast<double>(y)) - y)));
  }
};

std::vector<float> testsamples() {
  // Within -1..1, as audio is: the running peak stays at 1.0.
  std::vector<float> x(samplecountper);
  for (int i = 0; i < samplecountper; ++i) x[i] = static_cast<float>(0.9 * std::sin(i * 0.0731));
  return x;
}

__attribute__((noinline, optimize("no-tree-vectorize"))) float runmodule(
    sampleproc proc, const std::vector<float>& x) {
  float sum = 0.0f;
  for (float v : x) sum += proc(v);
  return sum;
}

__attribute__((noinline, optimize("no-tree-vectorize"))) float runinlinegain(
    float gain, const std::vector<float>& x) {
  float sum = 0.0f;
  for (float v : x) sum += v * gain;
  return sum;
}

__attribute__((noinline, optimize("no-tree-vectorize"))) float runinlinequantiser(
    quantiser& q, const std::vector<float>& x) {
  float sum = 0.0f;
  for (float v : x) sum += q(v);
  return sum;
}

bool samebits(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }

// differ: the first sample at which the export and the inline code gave other bits, or -1.
void agreement(const char* label, int differ) {
  if (differ < 0) {
    bench::note(sectionname, std::string(label) +
                                 ": pluginproc and the inline arithmetic agree bit for bit on " +
                                 std::to_string(checksamples) + " samples");
  } else {
    bench::note(sectionname, std::string(label) +
                                 ": pluginproc differs from the inline arithmetic at sample " +
                                 std::to_string(differ));
  }
}

void printpair(const char* label, double module, double inlined) {
  bench::figure(sectionname, std::string(label) + ": pluginproc export", module, "ns/sample");
  bench::figure(sectionname, std::string(label) + ": inline arithmetic", inlined, "ns/sample");
  bench::figure(sectionname, std::string(label) + ": ratio", module / inlined, "x");
}

void runsampleroutine() {
  std::string source = bench::distfolder() + "\\plugin\\crestmaker.dll";
  std::string folder = bench::makefolder(bench::scratchfolder() + "\\sampleroutine\\plugin");
  std::string dll = folder + "\\crestmaker.dll";
  std::string ini = folder + "\\crestmaker.ini";
  if (!bench::copyfile(source, dll) || !bench::writefile(ini, settingsoff)) {
    bench::note(sectionname, "no " + source + "; section skipped");
    return;
  }
  // crestmaker keeps itself loaded once loaded, so it is never freed here;
  // the next run of bench removes the scratch folder.
  HMODULE module = LoadLibraryA(dll.c_str());
  if (!module) {
    bench::note(sectionname, dll + " does not load; section skipped");
    return;
  }
  auto proc =
      reinterpret_cast<sampleproc>(reinterpret_cast<void*>(GetProcAddress(module, "pluginproc")));
  auto init =
      reinterpret_cast<initproc>(reinterpret_cast<void*>(GetProcAddress(module, "plugininit")));
  if (!proc || !init) {
    bench::note(sectionname, "crestmaker.dll lacks pluginproc or plugininit; section skipped");
    return;
  }
  std::vector<float> x = testsamples();

  init();
  float gain = settinggain;
  int differ = -1;
  for (int i = 0; i < checksamples && differ < 0; ++i) {
    float v = x[i % samplecountper];
    if (!samebits(proc(v), v * gain)) differ = i;
  }
  agreement("switch off", differ);
  printpair("switch off",
            bench::nanosecondsper(samplecountper, [&] { bench::sink = runmodule(proc, x); }),
            bench::nanosecondsper(samplecountper, [&] { bench::sink = runinlinegain(gain, x); }));

  // Calls with the switch off do not count toward the update, so the module
  // starts quantising from the state it had at load, as the inline one does.
  if (!bench::writefile(ini, settingson)) {
    bench::note(sectionname, "cannot write " + ini + "; switch-on figures skipped");
    return;
  }
  init();
  quantiser q{settinggain, settingpeek, settingrate};
  differ = -1;
  for (int i = 0; i < checksamples && differ < 0; ++i) {
    float v = x[i % samplecountper];
    if (!samebits(proc(v), q(v))) differ = i;
  }
  agreement("switch on", differ);
  printpair("switch on",
            bench::nanosecondsper(samplecountper, [&] { bench::sink = runmodule(proc, x); }),
            bench::nanosecondsper(samplecountper, [&] { bench::sink = runinlinequantiser(q, x); }));
}

bench::registrar registration(sectionname, runsampleroutine);

}  // namespace
