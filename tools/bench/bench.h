// The benchmark framework shared by the sections of bench.exe: registration,
// the clock, a measuring loop, figure lines, and the files a section needs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostclock.h"
#include "hostfiles.h"

namespace bench {

typedef void (*sectionfunction)();

// A static object of this type in a section's .cpp registers the section:
//   static bench::registrar registration("bridge", runbridge);
struct registrar {
  registrar(const char* name, sectionfunction run);
};

struct section {
  const char* name;
  sectionfunction run;
};
std::vector<section>& sections();  // registration order is not fixed; main sorts by name

using host::seconds;  // the tools' one clock

// Calls run (which does `items` units of work per call) often enough for a
// stable figure and returns the best time per unit in nanoseconds: repeats are
// calibrated to about 0.1 s per trial, and the fastest of a few trials wins,
// since interruptions only ever add time.
double nanosecondsper(double items, const std::function<void()>& run);

// One figure line: section, what was measured, value, unit.
void figure(const char* sectionname, const std::string& what, double value, const char* unit);
// A line that is not a figure (a skipped part, a check), under the section's name.
void note(const char* sectionname, const std::string& text);

// True when 32-bit code runs under qemu's user-mode emulation here.
bool emulated();

// Paths, Windows style, no trailing backslash.
std::string exefolder();   // folder of bench.exe
std::string distfolder();  // the built dist/ beside tools/
// This run's scratch folder under the temporary directory, made on first use.
std::string scratchfolder();
std::string makefolder(const std::string& path);                // with parents; returns path
bool copyfile(const std::string& from, const std::string& to);  // makes to's folder
using hostfiles::fileexists;
using hostfiles::removetree;
using hostfiles::writefile;

// Defeats the optimiser: results flow here, so the work that made them is done.
extern volatile float sink;

}  // namespace bench
