// The library entry of crestmaker: the module's start-up runs once, when the
// loader attaches the module to the process.
#include <windows.h>

#include "startup.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    try {
      pluginmodulemain(0, nullptr);
    } catch (...) {
      // Inside the loader nothing may escape; the module loads regardless.
    }
  }
  // Success whatever happened: a refusal would make the host's LoadLibrary fail.
  return TRUE;
}
