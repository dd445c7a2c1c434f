// Parsing of the vsthost command line into options, with a reason for every
// rejected argument.
#include "args.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The cap on seconds times rate that parseargs checks at its end; at the default 44100 Hz it
// allows about 380.4 seconds (16777216 / 44100), so --seconds 3600 on its own is rejected.
constexpr double maxframes = 16777216;

// Accepts only text that strtod consumes completely and whose value lies in low..high. Leading
// blanks, exponents and hex forms pass, while "nan" fails because the range test is written
// negated. value is left untouched on failure.
bool parsenumber(const std::string& text, double low, double high, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // Cleared first so that only an ERANGE from this call, as for 1e999, rejects the text.
  errno = 0;
  double v = strtod(text.c_str(), &end);
  if (errno != 0 || *end != 0 || !(v >= low && v <= high)) return false;
  value = v;
  return true;
}

// Compares the text exactly, case included, with the names signalname gives, so the two stay in
// step; kind changes only on a match.
bool parsesignal(const std::string& text, signalkind& kind) {
  for (signalkind k :
       {signalkind::sine, signalkind::noise, signalkind::impulse, signalkind::silence}) {
    if (text == signalname(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* signalname(signalkind kind) {
  switch (kind) {
    case signalkind::sine:
      return "sine";
    case signalkind::noise:
      return "noise";
    case signalkind::impulse:
      return "impulse";
    case signalkind::silence:
      return "silence";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

const char* usagetext() {
  return "usage: vsthost <plugin.dll> [options]\n"
         "  --signal sine|noise|impulse|silence  generated input (default sine)\n"
         "  --seconds S      length of the generated input (default 1)\n"
         "  --rate HZ        sample rate of the generated input (default 44100)\n"
         "  --frequency HZ   frequency of the sine (default 440)\n"
         "  --block FRAMES   frames per processing call (default 512)\n"
         "  --in FILE.wav    process a WAV file (16-bit, 24-bit PCM or 32-bit float,\n"
         "                   mono or stereo) instead of a generated signal\n"
         "  --out FILE.wav   write the output as a 32-bit float stereo WAV\n";
}

// Walks argv once: an argument not starting with "--" is the plug-in path, and each option takes
// the next argument as its value whatever it looks like, so "--in --out" reads "--out" as a file
// name. A repeated option keeps its last value. --help or -h returns at once and skips the checks
// at the end. The four flags record which generated-signal options were given, for the --in check.
bool parseargs(int argc, char** argv, options& o, std::string& error) {
  bool signalgiven = false, seconds = false, rate = false, frequency = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return true;
    }
    // A single-dash argument such as "-x", or a lone "-", is taken as a path, not an option.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (!o.plugin.empty()) {
        error = "more than one plug-in given: " + arg;
        return false;
      }
      o.plugin = arg;
      continue;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    std::string value = argv[++i];
    double number = 0;
    if (arg == "--signal") {
      if (!parsesignal(value, o.signal)) {
        error = "unknown signal: " + value + " (sine, noise, impulse or silence)";
        return false;
      }
      signalgiven = true;
    } else if (arg == "--seconds") {
      if (!parsenumber(value, 0.0, 3600.0, o.seconds)) {
        error = "--seconds wants a number from 0 to 3600: " + value;
        return false;
      }
      seconds = true;
    } else if (arg == "--rate") {
      if (!parsenumber(value, 1000.0, 768000.0, o.rate)) {
        error = "--rate wants a number from 1000 to 768000: " + value;
        return false;
      }
      rate = true;
    } else if (arg == "--frequency") {
      if (!parsenumber(value, 0.0, 1e6, o.frequency)) {
        error = "--frequency wants a number from 0 to 1000000: " + value;
        return false;
      }
      frequency = true;
    } else if (arg == "--block") {
      // The range test runs first, so the cast fits in int32_t; comparing the cast back with the
      // number rejects fractions such as 512.5.
      if (!parsenumber(value, 1, 1 << 20, number) || number != static_cast<int32_t>(number)) {
        error = "--block wants a whole number from 1 to 1048576: " + value;
        return false;
      }
      o.block = static_cast<int32_t>(number);
    } else if (arg == "--in") {
      o.inputfile = value;
    } else if (arg == "--out") {
      o.outputfile = value;
    } else {
      error = "unknown option: " + arg;
      return false;
    }
  }
  if (o.plugin.empty()) {
    error = "no plug-in given";
    return false;
  }
  // The whole signal is held in memory three times (input, what the plug-in
  // is fed, output) in a 32-bit process.
  if (o.seconds * o.rate > maxframes) {
    error = "--seconds times --rate gives more than " + std::to_string(maxframes) + " frames";
    return false;
  }
  // A file brings its own length and rate; a generated signal's options would
  // be silently ignored.
  if (!o.inputfile.empty() && (signalgiven || seconds || rate || frequency)) {
    error =
        "--in takes length and rate from the file: drop --signal, --seconds, --rate, --frequency";
    return false;
  }
  return true;
}
