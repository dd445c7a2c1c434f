// soak.exe: creates and destroys the calvex effect many times with crestmaker's
// settings window opened and ended in every way, audio running throughout, and
// reports any crash, hang, malformed settings file or handle left behind.
//
//   soak [iterations] [distfolder]
//   soak quit [runs] [distfolder]      window runs each ended by the quit button;
//                                      counts clicks that did not end their run
//   soak reload [rounds] [distfolder]  calvex.dll loaded and freed with a window
//                                      run each; kernel handles must stay flat
//
// The count defaults to 200; distfolder (holding calvex.dll and
// plugin\crestmaker.dll) defaults to the dist folder beside tools\. Needs a
// display. Exit code 0 when every check held, 1 otherwise, 3 on a hang.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "soakrun.h"

namespace {

std::string defaultdist() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  folder = folder.substr(0, folder.find_last_of('\\'));  // ...\tools
  return folder.substr(0, folder.find_last_of('\\')) + "\\dist";
}

int quitmode(soak::options& settings) {
  printf("soak: %d window runs ended by the quit button, modules from %s\n", settings.iterations,
         settings.distfolder.c_str());
  fflush(stdout);
  soak::quitresult outcome = soak::quitruns(settings);
  printf(
      "soak: %d window runs: %d ended by their click, %d clicks missed (then %d ended by the "
      "button's WM_COMMAND, %d by the close box); slowest end after a click %.0f ms\n",
      outcome.runs, outcome.clicked, outcome.missed, outcome.bycommand, outcome.byclose,
      outcome.slowestms);
  for (const std::string& miss : outcome.misses) printf("soak: MISSED: %s\n", miss.c_str());
  for (const std::string& fault : outcome.faults) printf("soak: FAULT: %s\n", fault.c_str());
  bool held = outcome.faults.empty() && outcome.missed == 0;
  printf("soak: %s\n", held ? "every click ended its run" : "FAILED");
  return held ? 0 : 1;
}

int reloadmode(soak::options& settings) {
  printf(
      "soak: %d rounds of loading and freeing calvex.dll with a window run each, after %d "
      "rounds of warm-up, modules from %s\n",
      settings.iterations, soak::reloadwarmups, settings.distfolder.c_str());
  fflush(stdout);
  soak::reloadresult outcome = soak::reloadruns(settings);
  for (const std::string& fault : outcome.faults) printf("soak: FAULT: %s\n", fault.c_str());
  int32_t judged = outcome.rounds - soak::reloadwarmups;
  if (judged < 1 || outcome.handles.back() < 0) {
    printf("soak: FAILED: no kernel-handle figures to judge\n");
    return 1;
  }
  printf(
      "soak: kernel handles %d after the warm-up, %d after %d more rounds: %+d (%.2f a round, "
      "allowed %d in all)\n",
      outcome.handles[soak::reloadwarmups - 1], outcome.handles.back(), judged, outcome.growth,
      static_cast<double>(outcome.growth) / judged, soak::reloadslack);
  std::string kinds;
  for (const auto& kind : outcome.newkinds)
    kinds += " " + std::to_string(kind.second) + " " + kind.first;
  if (!kinds.empty()) printf("soak: made since the warm-up and still open:%s\n", kinds.c_str());
  bool held = outcome.faults.empty() && outcome.flat;
  printf("soak: %s\n", held           ? "kernel handles stay flat"
                       : outcome.flat ? "FAILED"
                                      : "FAILED: kernel handles grow");
  return held ? 0 : 1;
}

int soakmode(soak::options& settings) {
  printf("soak: %d iterations, modules from %s\n", settings.iterations,
         settings.distfolder.c_str());
  fflush(stdout);
  soak::result outcome = soak::run(settings);
  printf(
      "soak: %d iterations: %d quit, %d closed open, %d closed while building, %d closed without "
      "a window; %lld audio blocks\n",
      outcome.iterations, outcome.quits, outcome.closedopen, outcome.closedbuilding,
      outcome.closednowindow, static_cast<long long>(outcome.audioblocks));
  if (outcome.handlesbefore >= 0 || outcome.gdibefore >= 0)
    printf(
        "soak: objects after the first and the last four iterations: kernel handles %d, %d; GDI "
        "%d, %d; windows %d, %d\n",
        outcome.handlesbefore, outcome.handlesafter, outcome.gdibefore, outcome.gdiafter,
        outcome.windowsbefore, outcome.windowsafter);
  for (const std::string& fault : outcome.faults) printf("soak: FAULT: %s\n", fault.c_str());
  printf("soak: %s\n", outcome.faults.empty() ? "every check held" : "FAILED");
  return outcome.faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  soak::options settings;
  settings.distfolder = defaultdist();
  settings.verbose = true;
  std::string mode =
      argc > 1 && (std::string(argv[1]) == "quit" || std::string(argv[1]) == "reload") ? argv[1]
                                                                                       : "";
  int first = mode.empty() ? 1 : 2;  // the first argument after the mode
  if (argc > first) settings.iterations = atoi(argv[first]);
  if (argc > first + 1) settings.distfolder = argv[first + 1];
  if (settings.iterations < 1) {
    fprintf(stderr, "usage: soak [quit | reload] [count] [distfolder]\n");
    return 2;
  }
  if (mode == "quit") return quitmode(settings);
  if (mode == "reload") return reloadmode(settings);
  return soakmode(settings);
}
