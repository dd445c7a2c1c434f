// The library's entry function and the two VST entry points a host looks up.
#include <windows.h>

#include "closetimer.h"
#include "slots.h"
#include "vst/audioeffect.h"

// ---- library identity ----
HINSTANCE hInstance = nullptr;  // written by DllMain at every notification

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  hInstance = instance;
  // A host that frees us without closing its effects must not leave a close
  // timer that would call into the unmapped library. At process exit the
  // timer thread is gone already.
  if (reason == DLL_PROCESS_DETACH && !reserved) dropclosetimer();
  return TRUE;
}

extern "C" AEffect* VSTCALL VSTPluginMain(audioMasterCallback host) {
  if (!host) return nullptr;
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.f) == 0) return nullptr;
  // Built without exceptions: nothing can unwind into the host.
  AudioEffect* effect = createEffectInstance(host);
  return effect ? effect->getAeffect() : nullptr;
}

extern "C" AEffect* VSTCALL MAIN(audioMasterCallback host) { return VSTPluginMain(host); }
