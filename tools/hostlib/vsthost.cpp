// The host side of the VST 2.4 interface for our tests and tools: library
// loading, the entry call, dispatcher helpers, and the recording host callback.
#include "vsthost.h"

#include <mutex>

namespace host {

// ---- host state (written by whichever thread the plug-in calls us on) ----
int32_t hostversion = kVstVersion;

namespace {

std::mutex calllock;               // guards calls; plug-ins call from any thread
std::vector<callrecord> calls;     // every callback call, in arrival order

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

entryproc findentry(HMODULE library) {
  FARPROC entry = GetProcAddress(library, "VSTPluginMain");
  if (!entry) entry = GetProcAddress(library, "MAIN");
  return reinterpret_cast<entryproc>(reinterpret_cast<void*>(entry));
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
  entryproc entry = findentry(library);
  if (!entry) return nullptr;
  AEffect* effect = entry(hostcallback);
  if (!effect || effect->magic != kEffectMagic) return nullptr;
  return effect;
}

bool load(const std::string& dllpath, plugin& out) {
  out = plugin{};
  out.library = LoadLibraryA(dllpath.c_str());
  if (!out.library) return false;
  out.effect = create(out.library);
  return out.effect != nullptr;
}

intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                  float opt) {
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
