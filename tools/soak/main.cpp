// soak.exe: creates and destroys the calvex effect many times with crestmaker's
// settings window opened and ended in every way, audio running throughout, and
// reports any crash, hang, malformed settings file or handle left behind.
//
//   soak [iterations] [distfolder]
//
// iterations defaults to 200; distfolder (holding calvex.dll and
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

}  // namespace

int main(int argc, char** argv) {
  soak::options settings;
  settings.distfolder = defaultdist();
  settings.verbose = true;
  if (argc > 1) settings.iterations = atoi(argv[1]);
  if (argc > 2) settings.distfolder = argv[2];
  if (settings.iterations < 1) {
    fprintf(stderr, "usage: soak [iterations] [distfolder]\n");
    return 2;
  }
  printf("soak: %d iterations, modules from %s\n", settings.iterations, settings.distfolder.c_str());
  fflush(stdout);
  soak::result outcome = soak::run(settings);
  printf("soak: %d iterations: %d quit, %d closed open, %d closed while building, %d closed without "
         "a window; %lld audio blocks\n",
         outcome.iterations, outcome.quits, outcome.closedopen, outcome.closedbuilding,
         outcome.closednowindow, static_cast<long long>(outcome.audioblocks));
  if (outcome.handlesbefore >= 0 || outcome.gdibefore >= 0)
    printf("soak: objects after the first and the last four iterations: kernel handles %d, %d; GDI "
           "%d, %d; windows %d, %d\n",
           outcome.handlesbefore, outcome.handlesafter, outcome.gdibefore, outcome.gdiafter,
           outcome.windowsbefore, outcome.windowsafter);
  for (const std::string& fault : outcome.faults) printf("soak: FAULT: %s\n", fault.c_str());
  printf("soak: %s\n", outcome.faults.empty() ? "every check held" : "FAILED");
  return outcome.faults.empty() ? 0 : 1;
}
