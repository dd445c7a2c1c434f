// The three process-global module slots, the bridge's window name and its
// close-timer id, all exported; and the loader that fills the slots
// (calldll) and releases them (closedll).
#pragma once

#include <windows.h>

#include <cstdint>

// Entry points of a plug-in module, cdecl.
typedef int(__cdecl* pluginintproc)();
typedef float(__cdecl* pluginsampleproc)(float* sample);

// Every slot variable is one aligned 32-bit word written whole: the audio
// thread and the display thread of one effect read them while the
// constructing thread of another effect may rewrite them.
extern "C" {
extern HMODULE volatile hGetProcIDDLL;
extern HMODULE volatile hGetProcIDDLL2;
extern HMODULE volatile hGetProcIDDLL3;
extern pluginintproc volatile plugininit;
extern pluginintproc volatile startpluginmain;
extern pluginintproc volatile closepluginmain;
extern pluginsampleproc volatile mypluginproc;
extern pluginintproc volatile plugininit2;
extern pluginintproc volatile startpluginmain2;
extern pluginintproc volatile closepluginmain2;
extern pluginsampleproc volatile mypluginproc2;
extern pluginintproc volatile plugininit3;
extern pluginintproc volatile startpluginmain3;
extern pluginintproc volatile closepluginmain3;
extern pluginsampleproc volatile mypluginproc3;
extern char windowname[256];
extern volatile UINT timerid;
}

// One slot seen through its exported variables. A slot's four entry points
// are all set (bound) or all null (unbound); an unbound slot may still hold a
// module that lacks an entry point.
struct pluginslot {
  HMODULE volatile& module;
  pluginintproc volatile& init;
  pluginintproc volatile& start;
  pluginintproc volatile& close;
  pluginsampleproc volatile& proc;
};

constexpr int slotcount = 3;
extern const pluginslot slots[slotcount];  // in search order: plugin, plugin2, plugin3

// The calvex library's own module handle, stored by DllMain at every notification.
extern HINSTANCE hInstance;

void calldll();   // searches, loads and binds the three slots; calls plugininit
void closedll();  // closepluginmain of bound slots, 200 ms, frees every loaded module
