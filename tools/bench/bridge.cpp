// Bridge section: the cost per stereo frame of calvex's processReplacing with
// crestmaker in one and in three slots, the switch off and on, each beside an
// interface-best reference: a bridge loop and a module of this file that keep
// the module interface (one call through a cdecl float (*)(float*) per sample
// per channel, the result coming back on the x87 stack, the same arithmetic)
// written to be fast. With no module bound, calvex also stands beside a plain
// copy loop. Ratios are medians over many short turns of the two sides in
// alternation (see timepair). Before timing, calvex and the reference run side by side from a
// freshly loaded module to show that they give the same bits.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench.h"
#include "vsthost.h"

namespace {

const char sectionname[] = "bridge";
constexpr int32_t blockframes = 512;
constexpr int checkblocks = 12;  // 12 288 calls per module: a dozen updates

// crestmaker.ini: x, y, gain dB, peek, switch, rate.
const char settingsoff[] = " 200\r\n 100\r\n-6\r\n 1000\r\n 0\r\n 50\r\n";
const char settingson[] = " 200\r\n 100\r\n-6\r\n 1000\r\n 1\r\n 50\r\n";
constexpr float settinggaindb = -6.0f;
constexpr int32_t settingpeek = 1000;
constexpr int32_t settingrate = 50;

typedef float(__cdecl* sampleproc)(float* sample);
constexpr int slotcount = 3;

// ---- the reference module --------------------------------------------------
// crestmaker's effect state and sample routine, with the two quotients of the
// result kept beside the state: nothing here changes behind its back.

struct referencestate {
  float gainlinear;
  int32_t peek, rate, enabled;
  float runningpeak, scalefactor;
  int32_t samplecount;
  double step;  // gainlinear / scalefactor
  double pull;  // rate / 100
};

referencestate referencestates[slotcount];

void resetreference(referencestate& s, bool on) {
  s.gainlinear = static_cast<float>(std::pow(10.0, static_cast<double>(settinggaindb) / 20.0));
  s.peek = settingpeek;
  s.rate = settingrate;
  s.enabled = on ? 1 : 0;
  s.runningpeak = 1.0f;
  s.scalefactor = 1.0f;
  s.samplecount = 0;
  s.step = static_cast<double>(s.gainlinear) / static_cast<double>(s.scalefactor);
  s.pull = static_cast<double>(s.rate) / 100.0;
}

template <int k>
__attribute__((noipa)) float __cdecl referenceproc(float* sample) {
  referencestate& s = referencestates[k];
  float x = *sample;
  if (s.enabled == 0) return x * s.gainlinear;
  float magnitude = std::fabs(x);
  if (magnitude > s.runningpeak && magnitude <= FLT_MAX) s.runningpeak = magnitude;
  if (++s.samplecount > 1000) {
    s.samplecount = 0;
    s.scalefactor =
        static_cast<float>(static_cast<double>(s.peek) / static_cast<double>(s.runningpeak));
    if (s.runningpeak > 1.0f)
      s.runningpeak = static_cast<float>(0.9 * static_cast<double>(s.runningpeak));
    s.step = static_cast<double>(s.gainlinear) / static_cast<double>(s.scalefactor);
  }
  float y = x * s.scalefactor;
  double wide = static_cast<double>(y);
  return static_cast<float>(s.step * (wide + (std::floor(wide) - wide) * s.pull));
}

// ---- the reference bridge loop ------------------------------------------------
// Its slots are read once per block, as a host thread rewriting them would be
// seen; volatile so that the calls stay indirect.

sampleproc volatile referenceslots[slotcount];

template <int count>
__attribute__((noipa)) void referencechain(const sampleproc (&procs)[slotcount],
                                           const float* inleft, const float* inright,
                                           float* outleft, float* outright, int32_t frames) {
  sampleproc chain[count];  // locals whose address never escapes: kept in registers where they fit
  for (int k = 0; k < count; ++k) chain[k] = procs[k];
  for (int32_t i = 0; i < frames; ++i) {
    float left = inleft[i];
    float right = inright[i];
    for (int k = 0; k < count; ++k) {
      left = chain[k](&left);
      right = chain[k](&right);
    }
    outleft[i] = left;
    outright[i] = right;
  }
}

__attribute__((noipa)) void plaincopy(const float* inleft, const float* inright, float* outleft,
                                      float* outright, int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) {
    float left = inleft[i];
    float right = inright[i];
    outleft[i] = left;
    outright[i] = right;
  }
}

// noipa, like the chain and the copy: the frame count stays a run-time value,
// as it is for calvex.
__attribute__((noipa)) void referenceprocess(float** inputs, float** outputs, int32_t frames) {
  sampleproc procs[slotcount];
  int count = 0;
  for (int k = 0; k < slotcount; ++k)
    if (sampleproc proc = referenceslots[k]) procs[count++] = proc;
  switch (count) {
    case 0:
      plaincopy(inputs[0], inputs[1], outputs[0], outputs[1], frames);
      break;
    case 1:
      referencechain<1>(procs, inputs[0], inputs[1], outputs[0], outputs[1], frames);
      break;
    case 2:
      referencechain<2>(procs, inputs[0], inputs[1], outputs[0], outputs[1], frames);
      break;
    default:
      referencechain<3>(procs, inputs[0], inputs[1], outputs[0], outputs[1], frames);
      break;
  }
}

// ---- scenarios ----------------------------------------------------------------

struct stereo {
  explicit stereo(size_t frames) : left(frames), right(frames) {}
  std::vector<float> left, right;
  float* channels[2] = {left.data(), right.data()};
};

// Audio-like input with now and then a sample above full scale, so that the
// check sees the peak rise and decay.
void fillinput(stereo& s) {
  for (size_t i = 0; i < s.left.size(); ++i) {
    s.left[i] = static_cast<float>(0.9 * std::sin(static_cast<double>(i) * 0.0731));
    s.right[i] = static_cast<float>(0.7 * std::sin(static_cast<double>(i) * 0.0177 + 1.0));
    if (i % 2999 == 1500) s.left[i] = 1.3f;
  }
}

struct scenario {
  const char* label;
  int modules;  // crestmaker copies in plugin, plugin2, plugin3
  bool on;      // the switch
};

std::string oneline(const std::string& label, const char* what) { return label + ": " + what; }

// First frame (of a block of the check) where calvex and the reference differ, or -1.
long firstdifference(const stereo& a, const stereo& b, size_t frames) {
  for (size_t i = 0; i < frames; ++i)
    if (std::memcmp(&a.left[i], &b.left[i], sizeof(float)) != 0 ||
        std::memcmp(&a.right[i], &b.right[i], sizeof(float)) != 0)
      return static_cast<long>(i);
  return -1;
}

// Both sides measured in short turns, one after the other, many times: the
// best time of each side, and the median of the turns' ratios, which a slow
// stretch of the machine (another program's work) shifts least.
struct pairtiming {
  double first, second;  // ns per frame, best turn
  double ratio;          // first / second, median over the turns
};

double turnseconds(const std::function<void()>& run, long repeats) {
  double start = bench::seconds();
  for (long r = 0; r < repeats; ++r) run();
  return (bench::seconds() - start) / repeats;
}

pairtiming timepair(const std::function<void()>& first, const std::function<void()>& second) {
  const double turnlength = 0.004;  // seconds per side and turn
  const int turns = 41;
  first();
  second();
  double once = std::max(turnseconds(first, 1), turnseconds(second, 1));
  long repeats = std::max(1L, static_cast<long>(turnlength / std::max(once, 1e-7)));
  pairtiming t{1e300, 1e300, 0};
  std::vector<double> ratios;
  for (int turn = 0; turn < turns; ++turn) {
    // Alternating which side goes first, so that neither always follows the other.
    double a, b;
    if (turn % 2 == 0) {
      a = turnseconds(first, repeats);
      b = turnseconds(second, repeats);
    } else {
      b = turnseconds(second, repeats);
      a = turnseconds(first, repeats);
    }
    t.first = std::min(t.first, a);
    t.second = std::min(t.second, b);
    ratios.push_back(a / b);
  }
  std::nth_element(ratios.begin(), ratios.begin() + turns / 2, ratios.end());
  t.ratio = ratios[turns / 2];
  t.first = t.first / blockframes * 1e9;
  t.second = t.second / blockframes * 1e9;
  return t;
}

void measure(const scenario& c, int index) {
  std::string label = c.label;
  // Every scenario has a folder and module file names of its own: crestmaker
  // stays loaded once loaded, and each scenario must start from a fresh one.
  std::string folder =
      bench::makefolder(bench::scratchfolder() + "\\bridge" + std::to_string(index));
  if (!bench::copyfile(bench::distfolder() + "\\calvex.dll", folder + "\\calvex.dll")) {
    bench::note(sectionname, label + ": no " + bench::distfolder() + "\\calvex.dll; skipped");
    return;
  }
  const char* subs[slotcount] = {"plugin", "plugin2", "plugin3"};
  for (int k = 0; k < slotcount; ++k) bench::makefolder(folder + "\\" + subs[k]);
  for (int k = 0; k < c.modules; ++k) {
    std::string sub = folder + "\\" + subs[k];
    std::string name = "crestmaker" + std::to_string(index) + std::to_string(k + 1) + ".dll";
    if (!bench::copyfile(bench::distfolder() + "\\plugin\\crestmaker.dll", sub + "\\" + name) ||
        !bench::writefile(sub + "\\crestmaker.ini", c.on ? settingson : settingsoff)) {
      bench::note(sectionname,
                  label + ": no " + bench::distfolder() + "\\plugin\\crestmaker.dll; skipped");
      return;
    }
  }
  sampleproc referenceprocs[slotcount] = {referenceproc<0>, referenceproc<1>, referenceproc<2>};
  for (int k = 0; k < slotcount; ++k) {
    resetreference(referencestates[k], c.on);
    referenceslots[k] = k < c.modules ? referenceprocs[k] : nullptr;
  }

  host::plugin p;
  std::string why;
  if (!host::load(folder + "\\calvex.dll", p, &why)) {
    host::unload(p);
    bench::note(sectionname, label + ": " + why + "; skipped");
    return;
  }
  AEffect* e = p.effect;
  host::start(e, 44100.0f, blockframes);

  stereo signal(static_cast<size_t>(checkblocks) * blockframes);
  fillinput(signal);
  stereo out(blockframes), expected(blockframes);
  long differ = -1;
  int block = 0;
  for (; block < checkblocks && differ < 0; ++block) {
    float* in[2] = {signal.channels[0] + block * blockframes,
                    signal.channels[1] + block * blockframes};
    e->processReplacing(e, in, out.channels, blockframes);
    referenceprocess(in, expected.channels, blockframes);
    differ = firstdifference(out, expected, blockframes);
  }
  if (differ < 0)
    bench::note(sectionname, label + ": calvex gives the reference's bits on " +
                                 std::to_string(checkblocks * blockframes) + " frames");
  else
    bench::note(sectionname, label + ": calvex differs from the reference at frame " +
                                 std::to_string((block - 1) * blockframes + differ));

  float* in[2] = {signal.channels[0], signal.channels[1]};
  pairtiming t = timepair([&] { e->processReplacing(e, in, out.channels, blockframes); },
                          [&] { referenceprocess(in, out.channels, blockframes); });
  bench::figure(sectionname, oneline(label, "calvex processReplacing"), t.first, "ns/frame");
  // With no module the reference is the plain copy loop.
  bench::figure(sectionname,
                oneline(label, c.modules ? "interface-best reference" : "plain copy loop"),
                t.second, "ns/frame");
  bench::figure(sectionname,
                oneline(label, c.modules ? "ratio to the reference" : "ratio to the plain copy"),
                t.ratio, "x");
  host::dispatch(e, effMainsChanged, 0, 0);
  host::close(e);
  host::unload(p);
}

void runbridge() {
  const scenario scenarios[] = {
      {"no module bound", 0, false},     {"1 module, switch off", 1, false},
      {"1 module, switch on", 1, true},  {"3 modules, switch off", 3, false},
      {"3 modules, switch on", 3, true},
  };
  int index = 0;
  for (const scenario& c : scenarios) measure(c, ++index);
}

bench::registrar registration(sectionname, runbridge);

}  // namespace
