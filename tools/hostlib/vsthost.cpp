// The host side of the VST 2.4 interface for our tests and tools: library
// loading, the entry call, dispatcher helpers, and the recording host callback.
#include "vsthost.h"

#include <cstdio>
#include <mutex>

namespace host {

// ---- host state (written by whichever thread the plug-in calls us on) ----
int32_t hostversion = kVstVersion;

namespace {

std::mutex calllock;            // guards calls; plug-ins call from any thread
std::vector<callrecord> calls;  // every callback call, in arrival order

intptr_t VSTCALL hostcallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                              void* ptr, float opt) {
  {
    std::lock_guard<std::mutex> hold(calllock);
    calls.push_back(callrecord{effect, opcode, index, value, ptr, opt});
  }
  if (opcode == audioMasterVersion) return hostversion;
  return 0;
}

typedef AEffect*(VSTCALL* entryproc)(audioMasterCallback);

// The effect that the library's entry point (VSTPluginMain, else MAIN) makes,
// or null with the step that failed in why; dllpath names the library there.
AEffect* makeeffect(HMODULE library, const std::string& dllpath, std::string& why) {
  const char* entryname = "VSTPluginMain";
  FARPROC entry = GetProcAddress(library, entryname);
  if (!entry) {
    entryname = "MAIN";
    entry = GetProcAddress(library, entryname);
  }
  if (!entry) {
    why = dllpath + " has no VST entry point (neither VSTPluginMain nor MAIN)";
    return nullptr;
  }
  AEffect* effect = reinterpret_cast<entryproc>(reinterpret_cast<void*>(entry))(hostcallback);
  if (!effect) {
    why = std::string(entryname) + " of " + dllpath + " returned no effect (null)";
    return nullptr;
  }
  if (effect->magic != kEffectMagic) {
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(effect->magic));
    // A record we cannot trust is never handed out, not even to close it.
    why = std::string(entryname) + " of " + dllpath + " returned a record with bad magic " + hex +
          " (a VST effect has 0x56737450, 'VstP')";
    return nullptr;
  }
  return effect;
}

}  // namespace

std::vector<callrecord> hostcalls() {
  std::lock_guard<std::mutex> hold(calllock);
  return calls;
}

void clearhostcalls() {
  std::lock_guard<std::mutex> hold(calllock);
  calls.clear();
}

audioMasterCallback callback() { return hostcallback; }

AEffect* create(HMODULE library) {
  if (!library) return nullptr;
  std::string ignored;
  return makeeffect(library, "the library", ignored);
}

bool load(const std::string& dllpath, plugin& out, std::string* why) {
  std::string ignored;
  std::string& reason = why ? *why : ignored;
  reason.clear();
  out = plugin{};
  out.library = LoadLibraryA(dllpath.c_str());
  if (!out.library) {
    reason = "cannot load " + dllpath + ": " + systemmessage(GetLastError());
    return false;
  }
  AEffect* effect = makeeffect(out.library, dllpath, reason);
  if (!effect) return false;
  out.effect = effect;
  return true;
}

std::string systemmessage(DWORD code) {
  char buffer[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                 buffer, sizeof buffer, nullptr);
  std::string text = buffer;
  // Some system texts keep a placeholder for the file name ("Bad EXE format for %1").
  for (size_t at; (at = text.find("%1")) != std::string::npos;) text.replace(at, 2, "the file");
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  if (text.empty()) text = "system error";
  return text + " (" + std::to_string(code) + ")";
}

intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  if (!e || !e->dispatcher) return 0;
  return e->dispatcher(e, opcode, index, value, ptr, opt);
}

std::string text(AEffect* e, int32_t opcode, int32_t index) {
  char buffer[256] = {};
  dispatch(e, opcode, index, 0, buffer, 0.f);
  buffer[255] = 0;
  return buffer;
}

void close(AEffect* e) { dispatch(e, effClose); }

void unload(plugin& p) {
  if (p.library) FreeLibrary(p.library);
  p = plugin{};
}

std::string fourcctext(int32_t id) {
  uint32_t u = static_cast<uint32_t>(id);
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((u >> shift) & 0xff);
  return s;
}

void start(AEffect* e, float samplerate, int32_t blocksize) {
  dispatch(e, effOpen);
  dispatch(e, effSetSampleRate, 0, 0, nullptr, samplerate);
  dispatch(e, effSetBlockSize, 0, blocksize);
  dispatch(e, effMainsChanged, 0, 1);
}

void process(AEffect* e, float** inputs, float** outputs, int32_t frames) {
  if (e && e->processReplacing) e->processReplacing(e, inputs, outputs, frames);
}

}  // namespace host
