// A small VST 2.4 host: loads a plug-in DLL, calls its entry point with a
// callback of ours, and sends it dispatcher requests. Every call the plug-in
// makes to the host callback is recorded, so tests and tools can see it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "aeffect.h"

namespace host {

// One call of the plug-in to the host callback, as it arrived.
struct callrecord {
  AEffect* effect;
  int32_t opcode, index;
  intptr_t value;
  void* ptr;
  float opt;
};

// The answer to audioMasterVersion (2400 by default; 0 makes a plug-in refuse
// to create itself). Every other host request is answered 0.
extern int32_t hostversion;

std::vector<callrecord> hostcalls();  // copy of the calls so far, thread-safe
void clearhostcalls();
audioMasterCallback callback();  // the host callback itself

struct plugin {
  HMODULE library = nullptr;
  AEffect* effect = nullptr;
};

// LoadLibraryA, then "VSTPluginMain" (else "MAIN") with our callback. False
// when the library does not load, has no entry, or the entry gives no record
// with the right magic; *why then says which step failed, in a sentence for
// the user (the system's reason for a library that does not load), and out
// holds what was reached: the library stays loaded, so the caller may look at
// it and must unload it. The tools and tests report a failed load with why.
bool load(const std::string& dllpath, plugin& out, std::string* why = nullptr);
// The system's text for an error code, with the code: "... (193)".
std::string systemmessage(DWORD code);
// One more entry call on an already loaded library; null when none answers.
AEffect* create(HMODULE library);

intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.f);
// Calls with a zeroed 256-byte buffer and returns its text up to the NUL.
std::string text(AEffect* e, int32_t opcode, int32_t index = 0);
void close(AEffect* e);              // effClose: the plug-in deletes itself
void unload(plugin& p);              // FreeLibrary; clears p
std::string fourcctext(int32_t id);  // 0x37376632 -> "77f2"

// Convenience for tools: the usual start of a host (open, sample rate, block
// size, switch on) and one block of replacing processing.
void start(AEffect* e, float samplerate, int32_t blocksize);
void process(AEffect* e, float** inputs, float** outputs, int32_t frames);

}  // namespace host
