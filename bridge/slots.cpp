// The module slots: the search beside our own file, loading and binding of the
// four entry points, and their release when an effect goes. Also the window
// name the close timer looks for, derived from our own file name.
#include "slots.h"

#include <cstring>

// ---- process-global bridge state, exported; every effect object shares it ----
// Slots are written by the thread that constructs an effect (calldll); read by
// the audio thread, the display-request thread and the closing thread.
extern "C" {
HMODULE volatile hGetProcIDDLL = nullptr;   // module of slot 1 ("plugin")
HMODULE volatile hGetProcIDDLL2 = nullptr;  // module of slot 2 ("plugin2")
HMODULE volatile hGetProcIDDLL3 = nullptr;  // module of slot 3 ("plugin3")
pluginintproc volatile plugininit = nullptr;
pluginintproc volatile startpluginmain = nullptr;
pluginintproc volatile closepluginmain = nullptr;
pluginsampleproc volatile mypluginproc = nullptr;
pluginintproc volatile plugininit2 = nullptr;
pluginintproc volatile startpluginmain2 = nullptr;
pluginintproc volatile closepluginmain2 = nullptr;
pluginsampleproc volatile mypluginproc2 = nullptr;
pluginintproc volatile plugininit3 = nullptr;
pluginintproc volatile startpluginmain3 = nullptr;
pluginintproc volatile closepluginmain3 = nullptr;
pluginsampleproc volatile mypluginproc3 = nullptr;
// Our file name less its last four characters; written by the constructing
// thread, read by the close timer's thread.
char windowname[256] = {};
// Id of the pending close timer, 0 for none; written under the close timer's
// lock by the display-request, timer and closing threads (closetimer.cpp).
volatile UINT timerid = 0;
}

const pluginslot slots[slotcount] = {
    {hGetProcIDDLL, plugininit, startpluginmain, closepluginmain, mypluginproc},
    {hGetProcIDDLL2, plugininit2, startpluginmain2, closepluginmain2, mypluginproc2},
    {hGetProcIDDLL3, plugininit3, startpluginmain3, closepluginmain3, mypluginproc3},
};

namespace {

constexpr DWORD ownpathlimit = 250;  // characters asked for, NUL included
constexpr size_t pathbuffer = 255;   // bytes of a search or load path, NUL included

const char* const patterns[slotcount] = {"plugin/*.dll", "plugin2/*.dll", "plugin3/*.dll"};
constexpr size_t patterntail = 5;  // "*.dll": the load path keeps the subfolder and its slash

// Appends text when the whole path, NUL included, still fits the buffer.
bool append(char (&path)[pathbuffer], size_t& used, const char* text) {
  size_t length = std::strlen(text);
  if (used + length >= pathbuffer) return false;
  std::memcpy(path + used, text, length + 1);
  used += length;
  return true;
}

// Rewrites only the bytes that change: a new effect object of the same library
// writes the same name, and the timer thread may be reading it right then.
void setwindowname(const char* name, size_t length) {
  for (size_t i = 0; i < sizeof windowname; ++i) {
    char c = i < length ? name[i] : 0;
    if (windowname[i] != c) windowname[i] = c;
  }
}

// The first entry the directory search gives for folder + pattern, loaded by
// folder + subfolder + its name; null when nothing is found, a path does not
// fit, or the load fails.
HMODULE loadfirst(const char* folder, const char* pattern) {
  char path[pathbuffer] = {};
  size_t used = 0;
  if (!append(path, used, folder) || !append(path, used, pattern)) return nullptr;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return nullptr;
  FindClose(search);
  used -= patterntail;
  path[used] = 0;
  if (!append(path, used, found.cFileName)) return nullptr;
  return LoadLibraryA(path);
}

template <typename proc>
proc lookup(HMODULE module, const char* name) {
  // Through the generic function type: a plain cast between function types warns.
  return reinterpret_cast<proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

void bindslot(const pluginslot& slot, HMODULE module) {
  pluginintproc init = nullptr, start = nullptr, close = nullptr;
  pluginsampleproc proc = nullptr;
  if (module) {
    init = lookup<pluginintproc>(module, "plugininit");
    start = lookup<pluginintproc>(module, "startpluginmain");
    close = lookup<pluginintproc>(module, "closepluginmain");
    proc = lookup<pluginsampleproc>(module, "mypluginproc");
  }
  bool complete = init && start && close && proc;
  if (!complete) init = start = close = nullptr, proc = nullptr;
  // One whole word at a time, the sample routine last: a reader during binding
  // may meet each word old or new, and reaches the new sample routine only
  // after the other words are in place.
  slot.module = module;
  slot.init = init;
  slot.start = start;
  slot.close = close;
  slot.proc = proc;
  if (complete) init();
}

// Wine loads its display driver on the first drawing call of a process. A
// module that draws while the loader starts it up would load that driver with
// the loader's lock held, and wait forever on any host thread that is loading
// it at the same moment (which waits for the loader's lock in turn). Loading
// it here, on the host's thread and outside the loader, leaves modules nothing
// to load. On Windows this is a plain device-context query.
void readydisplay() {
  HDC screen = GetDC(nullptr);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
}

}  // namespace

void calldll() {
  readydisplay();
  char ownpath[pathbuffer] = {};
  DWORD length = GetModuleFileNameA(hInstance, ownpath, ownpathlimit);
  // A path of the limit or longer comes back cut (older systems leave it
  // without a NUL): neither a folder nor a name can be trusted then.
  if (length == 0 || length >= ownpathlimit) {
    setwindowname("", 0);
    for (const pluginslot& slot : slots) bindslot(slot, nullptr);
    return;
  }
  ownpath[length] = 0;
  const char* lastslash = std::strrchr(ownpath, '\\');
  size_t folderlength = lastslash ? static_cast<size_t>(lastslash - ownpath) + 1 : 0;
  size_t namelength = length - folderlength;
  // A name of four characters or fewer leaves an empty window name.
  setwindowname(ownpath + folderlength, namelength > 4 ? namelength - 4 : 0);
  ownpath[folderlength] = 0;
  for (int k = 0; k < slotcount; ++k) bindslot(slots[k], loadfirst(ownpath, patterns[k]));
}

void closedll() {
  for (const pluginslot& slot : slots) {
    pluginintproc close = slot.close;
    if (close) close();
  }
  Sleep(200);
  for (const pluginslot& slot : slots) {
    HMODULE module = slot.module;
    if (module) FreeLibrary(module);
  }
}
