// vsthost: loads a VST 2.4 plug-in DLL the way a host does, prints what a host
// learns about it (names, identity, flags, counts, programs, parameters, canDo
// answers), runs a generated test signal or a WAV file through it in blocks,
// and prints a summary that compares output and input.
//
//   vsthost <plugin.dll> [--signal sine|noise|impulse|silence] [--seconds S]
//           [--rate HZ] [--frequency HZ] [--block FRAMES] [--in in.wav] [--out out.wav]
//
// Exit code 0 on success, 1 when the plug-in cannot be loaded or created, 2 for
// a bad command line or an input/output file that cannot be read or written.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "args.h"
#include "signal.h"
#include "vsthost.h"
#include "wav.h"

namespace {

constexpr int exitplugin = 1;
constexpr int exitusage = 2;

int fail(int code, const std::string& message) {
  fprintf(stderr, "vsthost: error: %s\n", message.c_str());
  return code;
}

std::string printable(const std::string& text) {
  std::string s;
  for (char c : text) s += (c >= 32 && c < 127) ? c : '.';
  return s;
}

const char* categoryname(intptr_t category) {
  static const char* const names[] = {"unknown",     "effect",          "synth",   "analysis",
                                      "mastering",   "spacializer",     "room fx", "surround fx",
                                      "restoration", "offline process", "shell",   "generator"};
  if (category >= 0 && category < static_cast<intptr_t>(sizeof names / sizeof names[0]))
    return names[category];
  return "not a known category";
}

const char* yesno(bool value) { return value ? "yes" : "no"; }

void line(const char* label, const std::string& value) {
  printf("%-18s %s\n", label, value.c_str());
}

void printidentity(AEffect* e, const std::string& path) {
  line("plug-in", path);
  line("effect name", printable(host::text(e, effGetEffectName)));
  line("vendor", printable(host::text(e, effGetVendorString)));
  line("product", printable(host::text(e, effGetProductString)));
  line("vendor version", std::to_string(host::dispatch(e, effGetVendorVersion)));
  line("VST version", std::to_string(host::dispatch(e, effGetVstVersion)));
  intptr_t category = host::dispatch(e, effGetPlugCategory);
  line("plug-in category", std::to_string(category) + " (" + categoryname(category) + ")");
  char id[64];
  snprintf(id, sizeof id, "'%s' 0x%08X %ld", printable(host::fourcctext(e->uniqueID)).c_str(),
           static_cast<uint32_t>(e->uniqueID), static_cast<long>(e->uniqueID));
  line("unique id", id);
  line("version", std::to_string(e->version));
  char flags[160];
  snprintf(flags, sizeof flags,
           "0x%08X: editor %s, replacing %s, double replacing %s, chunks %s, synth %s",
           static_cast<uint32_t>(e->flags), yesno(e->flags & effFlagsHasEditor),
           yesno(e->flags & effFlagsCanReplacing), yesno(e->flags & effFlagsCanDoubleReplacing),
           yesno(e->flags & effFlagsProgramChunks), yesno(e->flags & effFlagsIsSynth));
  line("flags", flags);
  line("inputs/outputs", std::to_string(e->numInputs) + " / " + std::to_string(e->numOutputs));
  line("programs/params", std::to_string(e->numPrograms) + " / " + std::to_string(e->numParams));
  line("initial delay", std::to_string(e->initialDelay));
  line("program name", "\"" + printable(host::text(e, effGetProgramName)) + "\"");
  // Asked in the order a host draws a parameter: name, label, value, display text.
  // A broken record may claim any count; a long list says nothing more.
  const int32_t shown = std::min<int32_t>(e->numParams, 256);
  for (int32_t i = 0; i < shown; ++i) {
    std::string name = printable(host::text(e, effGetParamName, i));
    std::string label = printable(host::text(e, effGetParamLabel, i));
    float value = e->getParameter ? e->getParameter(e, i) : 0.0f;
    std::string display = printable(host::text(e, effGetParamDisplay, i));
    char text[256];
    snprintf(text, sizeof text, "name \"%s\", label \"%s\", value %.6f, display \"%s\"",
             name.c_str(), label.c_str(), value, display.c_str());
    line(("parameter " + std::to_string(i)).c_str(), text);
  }
  if (e->numParams > shown)
    line("parameters", "the other " + std::to_string(e->numParams - shown) + " not shown");
  static const char* const cando[] = {
      "sendVstEvents",      "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
      "receiveVstTimeInfo", "offline",          "bypass",           "plugAsChannelInsert",
      "plugAsSend",         "2in2out"};
  for (const char* text : cando) {
    intptr_t answer = host::dispatch(e, effCanDo, 0, 0, const_cast<char*>(text));
    const char* meaning = answer > 0 ? "yes" : answer < 0 ? "no" : "don't know";
    printf("%-18s %-20s %s (%ld)\n", "canDo", text, meaning, static_cast<long>(answer));
  }
}

// Runs feed (two channels) through the effect in blocks; returns two output
// channels. Inputs beyond the second get silence; a plug-in with one output
// gives it on both channels.
audio processaudio(AEffect* e, const audio& feed, int32_t block, size_t& blocks) {
  size_t frames = feed.frames();
  int32_t inputs = std::max<int32_t>(0, std::min<int32_t>(e->numInputs, 64));
  int32_t outputs = std::max<int32_t>(0, std::min<int32_t>(e->numOutputs, 64));
  std::vector<std::vector<float>> inbuf(std::max(inputs, 2), std::vector<float>(block));
  std::vector<std::vector<float>> outbuf(std::max(outputs, 2), std::vector<float>(block));
  std::vector<float*> in, out;
  for (auto& b : inbuf) in.push_back(b.data());
  for (auto& b : outbuf) out.push_back(b.data());

  audio result;
  result.rate = feed.rate;
  result.channels.assign(2, std::vector<float>(frames));
  blocks = 0;
  for (size_t start = 0; start < frames; start += block, ++blocks) {
    int32_t n = static_cast<int32_t>(std::min<size_t>(block, frames - start));
    for (int c = 0; c < 2; ++c) std::copy_n(feed.channels[c].begin() + start, n, inbuf[c].begin());
    // Cleared every block, so that an output the plug-in leaves unwritten
    // shows as silence rather than as the block before.
    for (auto& b : outbuf) std::fill(b.begin(), b.end(), 0.0f);
    if (e->flags & effFlagsCanReplacing) {
      if (e->processReplacing) e->processReplacing(e, in.data(), out.data(), n);
    } else if (e->process) {
      e->process(e, in.data(), out.data(), n);
    }
    for (int c = 0; c < 2; ++c) {
      const float* source = outputs > c ? out[c] : outputs > 0 ? out[0] : outbuf[c].data();
      std::copy_n(source, n, result.channels[c].begin() + start);
    }
  }
  return result;
}

struct levels {
  double peak = 0, rms = 0;
};

levels measure(const std::vector<float>& x) {
  levels l;
  double sum = 0;
  for (float v : x) {
    l.peak = std::max(l.peak, std::fabs(static_cast<double>(v)));
    sum += static_cast<double>(v) * v;
  }
  if (!x.empty()) l.rms = std::sqrt(sum / x.size());
  return l;
}

void printlevels(const char* what, const char* channel, const std::vector<float>& x) {
  levels l = measure(x);
  printf("%-6s %-5s  peak %.6f  rms %.6f\n", what, channel, l.peak, l.rms);
}

void printsummary(const audio& source, const audio& feed, const audio& output, size_t blocks,
                  int32_t block) {
  printf("\nframes %zu, %zu blocks of up to %d frames, %u Hz\n", output.frames(), blocks, block,
         output.rate);
  static const char* const names[] = {"left", "right"};
  if (source.channels.size() == 1) {
    printlevels("input", "mono", source.channels[0]);
  } else {
    for (int c = 0; c < 2; ++c) printlevels("input", names[c], source.channels[c]);
  }
  for (int c = 0; c < 2; ++c) printlevels("output", names[c], output.channels[c]);
  bool identical = true;
  for (int c = 0; c < 2; ++c) {
    const std::vector<float>& in = feed.channels[c];
    const std::vector<float>& out = output.channels[c];
    double largest = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      double d = static_cast<double>(out[i]) - in[i];
      if (!(std::fabs(d) <= std::fabs(largest))) largest = d;  // a NaN difference is kept
    }
    identical = identical && memcmp(in.data(), out.data(), out.size() * sizeof(float)) == 0;
    printf("largest difference output-input %-5s %.9g\n", names[c], largest);
  }
  printf("output identical to input: %s\n", identical ? "yes" : "no");
}

int run(int argc, char** argv) {
  options o;
  std::string error;
  if (!parseargs(argc, argv, o, error)) {
    fail(exitusage, error);
    fprintf(stderr, "vsthost --help lists the options\n");
    return exitusage;
  }
  if (o.help) {
    printf("%s", usagetext());
    return 0;
  }

  audio source;
  if (!o.inputfile.empty()) {
    if (!readwav(o.inputfile, source, error)) return fail(exitusage, error);
  } else {
    size_t frames = static_cast<size_t>(std::llround(o.seconds * o.rate));
    source = makesignal(o.signal, static_cast<uint32_t>(std::lround(o.rate)), frames, o.frequency);
  }
  // A mono file goes to both inputs.
  audio feed = source;
  if (feed.channels.size() == 1) feed.channels.push_back(feed.channels[0]);

  host::plugin p;
  if (!host::load(o.plugin, p, &error)) {
    host::unload(p);
    return fail(exitplugin, error);
  }
  AEffect* e = p.effect;
  host::dispatch(e, effOpen);
  host::dispatch(e, effSetSampleRate, 0, 0, nullptr, static_cast<float>(feed.rate));
  host::dispatch(e, effSetBlockSize, 0, o.block);
  printidentity(e, o.plugin);

  host::dispatch(e, effMainsChanged, 0, 1);
  size_t blocks = 0;
  audio output = processaudio(e, feed, o.block, blocks);
  host::dispatch(e, effMainsChanged, 0, 0);
  host::close(e);
  host::unload(p);

  printsummary(source, feed, output, blocks, o.block);
  if (!o.outputfile.empty()) {
    if (!writewav(o.outputfile, output, wavformat::float32, error)) return fail(exitusage, error);
    printf("output written to %s (32-bit float stereo)\n", o.outputfile.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return fail(exitusage, "not enough memory for the audio (a shorter signal or file helps)");
  }
}
