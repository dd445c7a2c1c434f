// bench.exe (main file of the benchmark): prints benchmark figures, one line per figure.
//
// How it works: every section is one .cpp file in tools/bench/, listed in its
// CMakeLists.txt. A section registers itself with a static object:
//
//   static void runlookups() {
//     double ns = bench::nanosecondsper(1000, [] { for (int i = 0; i < 1000; ++i) work(i); });
//     bench::figure("lookups", "guigethwnd by name", ns, "ns/call");
//   }
//   static bench::registrar registration("lookups", runlookups);
//
// `bench` runs every section, in the order of their names; `bench NAME...`
// runs only the named ones, in the order given; `bench --list` lists the names. A section must end
// by itself within a few seconds, prints only through figure() and note(), and
// reports a part it cannot measure (a missing DLL, export or display) with a
// note instead of failing: the program always goes on to the next section.
// Figures are for reading, never for passing or failing anything.
#include "bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bench {

volatile float sink = 0.0f;

std::vector<section>& sections() {
  // A function-local table: registrars in other files run before main in an
  // unknown order, and this one is made on the first registration.
  static std::vector<section> table;
  return table;
}

registrar::registrar(const char* name, sectionfunction run) { sections().push_back({name, run}); }

double nanosecondsper(double items, const std::function<void()>& run) {
  const double trialseconds = 0.1;
  const int trials = 3;
  run();  // warm caches and let the loader resolve everything first
  double start = seconds();
  run();
  double once = std::max(seconds() - start, 1e-7);
  long repeats = std::max(1L, static_cast<long>(trialseconds / once));
  double best = 1e300;
  for (int t = 0; t < trials; ++t) {
    start = seconds();
    for (long r = 0; r < repeats; ++r) run();
    best = std::min(best, (seconds() - start) / repeats);
  }
  return best / items * 1e9;
}

void figure(const char* sectionname, const std::string& what, double value, const char* unit) {
  printf("%-14s %-52s %12.3f %s\n", sectionname, what.c_str(), value, unit);
  fflush(stdout);
}

void note(const char* sectionname, const std::string& text) {
  printf("%-14s %s\n", sectionname, text.c_str());
  fflush(stdout);
}

std::string exefolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  size_t slash = s.find_last_of('\\');
  return slash == std::string::npos ? "." : s.substr(0, slash);
}

std::string distfolder() {
  // bench.exe is built into <build>/tools, the DLLs into <build>/dist.
  std::string tools = exefolder();
  size_t slash = tools.find_last_of('\\');
  return (slash == std::string::npos ? "." : tools.substr(0, slash)) + "\\dist";
}

namespace {

std::string temproot() {
  char base[MAX_PATH] = "";
  GetTempPathA(MAX_PATH, base);
  std::string s = base;
  if (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

const char scratchprefix[] = "calvexbench-";

// A module that never unloads itself (crestmaker) keeps its file in use until
// the process ends, so scratch folders of earlier runs are removed here, at
// the start of the next one. A folder still in use by a running bench stays.
void sweepscratch() {
  std::string root = temproot();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((root + "\\" + scratchprefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      removetree(root + "\\" + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

}  // namespace

bool emulated() {
  // Wine maps the Linux root to Z:. scripts/setup.sh registers qemu-i386 for
  // 32-bit ELF files only on machines that cannot run them natively, and the
  // kernel then starts Wine's 32-bit loader through it.
  HANDLE entry =
      CreateFileA("Z:\\proc\\sys\\fs\\binfmt_misc\\qemu-i386", GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (entry == INVALID_HANDLE_VALUE) return false;
  char text[16] = "";
  DWORD got = 0;
  ReadFile(entry, text, sizeof text - 1, &got, nullptr);
  CloseHandle(entry);
  return std::strncmp(text, "enabled", 7) == 0;
}

std::string scratchfolder() {
  static const std::string folder =
      makefolder(temproot() + "\\" + scratchprefix + std::to_string(GetCurrentProcessId()));
  return folder;
}

std::string makefolder(const std::string& path) {
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

bool copyfile(const std::string& from, const std::string& to) {
  size_t slash = to.find_last_of('\\');
  if (slash != std::string::npos) makefolder(to.substr(0, slash));
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

}  // namespace bench

int main(int argc, char** argv) {
  std::vector<bench::section>& all = bench::sections();
  std::sort(all.begin(), all.end(), [](const bench::section& a, const bench::section& b) {
    return strcmp(a.name, b.name) < 0;
  });
  std::vector<bench::section> chosen;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--list") == 0) {
      for (const bench::section& s : all) printf("%s\n", s.name);
      return 0;
    }
    auto match = std::find_if(all.begin(), all.end(), [&](const bench::section& s) {
      return strcmp(s.name, argv[i]) == 0;
    });
    if (match == all.end()) {
      fprintf(stderr, "bench: no section named %s (bench --list shows them)\n", argv[i]);
      return 2;
    }
    chosen.push_back(*match);
  }
  if (chosen.empty()) chosen = all;

  bench::sweepscratch();
  printf(
      "Benchmark figures of this machine; best of 3 trials of about 0.1 s each unless a section "
      "says otherwise.\n");
  if (bench::emulated())
    printf(
        "32-bit code runs here under qemu's user-mode emulation (and Wine), several times\n"
        "slower than native: compare the ratios, not the absolute times.\n\n");
  else
    printf("32-bit code runs here natively (under Wine on Linux, or on Windows).\n\n");
  for (const bench::section& s : chosen) s.run();
  bench::removetree(bench::scratchfolder());
  return 0;
}
