// Bridge section: the cost per stereo frame of calvex's processReplacing with
// no module, one and three bench modules bound, each beside the same work in a
// plain frame-by-frame loop with no indirect call.
#include <cstring>
#include <vector>

#include "bench.h"
#include "vsthost.h"

namespace {

const char sectionname[] = "bridge";
constexpr int32_t blockframes = 512;

// Read at run time so the compiler cannot fold the plain loop's multiplications.
volatile float benchfactor = 0.5f;

struct stereo {
  std::vector<float> left = std::vector<float>(blockframes), right = std::vector<float>(blockframes);
  float* channels[2] = {left.data(), right.data()};
};

// What the bridge does with `modules` bench modules bound, frame by frame as
// the bridge does it. Kept from being vectorised: the figure is about the
// indirect calls, not about SIMD.
template <int modules>
__attribute__((noinline, optimize("no-tree-vectorize"))) void plainloop(stereo& in, stereo& out, float factor) {
  const float* inl = in.left.data();
  const float* inr = in.right.data();
  float* outl = out.left.data();
  float* outr = out.right.data();
  for (int32_t i = 0; i < blockframes; ++i) {
    float l = inl[i], r = inr[i];
    for (int m = 0; m < modules; ++m) {
      l = l * factor;
      r = r * factor;
    }
    outl[i] = l;
    outr[i] = r;
  }
}

typedef void (*plainfunction)(stereo&, stereo&, float);

// Loads calvex from folder, checks that the expected modules are bound (the
// output must equal the plain loop's), and prints the two figures and their ratio.
void measure(const std::string& folder, const char* label, plainfunction plain) {
  stereo in, out, expected;
  for (int32_t i = 0; i < blockframes; ++i) {
    in.left[i] = static_cast<float>(i % 200) / 100.0f - 1.0f;
    in.right[i] = static_cast<float>((i * 7) % 200) / 100.0f - 1.0f;
  }
  float factor = benchfactor;
  plain(in, expected, factor);

  host::plugin p;
  std::string why;
  if (!host::load(folder + "\\calvex.dll", p, &why)) {
    host::unload(p);
    bench::note(sectionname, std::string(label) + ": " + why + "; skipped");
    return;
  }
  AEffect* e = p.effect;
  host::start(e, 44100.0f, blockframes);
  e->processReplacing(e, in.channels, out.channels, blockframes);
  bool bound = memcmp(out.left.data(), expected.left.data(), blockframes * sizeof(float)) == 0 &&
               memcmp(out.right.data(), expected.right.data(), blockframes * sizeof(float)) == 0;
  if (bound) {
    double bridge = bench::nanosecondsper(blockframes, [&] { e->processReplacing(e, in.channels, out.channels, blockframes); });
    double direct = bench::nanosecondsper(blockframes, [&] { plain(in, out, factor); });
    bench::figure(sectionname, std::string(label) + ": calvex processReplacing", bridge, "ns/frame");
    bench::figure(sectionname, std::string(label) + ": plain loop", direct, "ns/frame");
    bench::figure(sectionname, std::string(label) + ": ratio", bridge / direct, "x");
  } else {
    bench::note(sectionname, std::string(label) + ": output is not what the bound modules give; skipped");
  }
  host::dispatch(e, effMainsChanged, 0, 0);
  host::close(e);
  host::unload(p);
}

void runbridge() {
  std::string calvex = bench::distfolder() + "\\calvex.dll";
  std::string modules = bench::exefolder() + "\\benchmodules";
  std::string folder = bench::makefolder(bench::scratchfolder() + "\\bridge");
  if (!bench::copyfile(calvex, folder + "\\calvex.dll")) {
    bench::note(sectionname, "no " + calvex + "; section skipped");
    return;
  }
  for (const char* sub : {"\\plugin", "\\plugin2", "\\plugin3"}) bench::makefolder(folder + sub);

  measure(folder, "no module", plainloop<0>);

  if (!bench::copyfile(modules + "\\benchmodule1.dll", folder + "\\plugin\\benchmodule1.dll")) {
    bench::note(sectionname, "no " + modules + "\\benchmodule1.dll; module figures skipped");
    return;
  }
  measure(folder, "one module", plainloop<1>);

  if (!bench::copyfile(modules + "\\benchmodule2.dll", folder + "\\plugin2\\benchmodule2.dll") ||
      !bench::copyfile(modules + "\\benchmodule3.dll", folder + "\\plugin3\\benchmodule3.dll")) {
    bench::note(sectionname, "no benchmodule2.dll or benchmodule3.dll; three-module figures skipped");
    return;
  }
  measure(folder, "three modules", plainloop<3>);
}

bench::registrar registration(sectionname, runbridge);

}  // namespace
