// Helpers of the bridge's tests: the fixture record, plug-in folders, exports.
#include "bridgehost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bridgetest {

// The mapping's name comes from this process's id, so fixture modules loaded into the same process
// can reach the same record. It is backed by the paging file and sized to one fixturelog::log. If
// creating or mapping fails, the test is marked failed but goes on with shared left null, which
// events() and clear() check.
recording::recording() {
  char name[64];
  fixturelog::mappingname(name, GetCurrentProcessId());
  mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                               sizeof(fixturelog::log), name);
  if (mapping)
    shared = static_cast<fixturelog::log*>(
        MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(fixturelog::log)));
  if (!shared) ADD_FAILURE() << "no fixture record";
}

recording::~recording() {
  if (shared) UnmapViewOfFile(shared);
  if (mapping) CloseHandle(mapping);
}

// A count above fixturelog::capacity is capped, so at most capacity events are copied. The count
// is read once, so events appended while the copy runs are not included.
std::vector<fixturelog::event> recording::events() const {
  std::vector<fixturelog::event> all;
  if (!shared) return all;
  LONG count = shared->count;
  if (count > fixturelog::capacity) count = fixturelog::capacity;
  all.assign(shared->events, shared->events + count);
  return all;
}

// Filters the whole record by kind and keeps arrival order. The audio tests use it to count
// fixturelog::mypluginproc calls.
std::vector<fixturelog::event> recording::events(int32_t kind) const {
  std::vector<fixturelog::event> some;
  for (const fixturelog::event& e : events())
    if (e.kind == kind) some.push_back(e);
  return some;
}

// Only the count is reset. Old entries stay in the mapping but are no longer returned.
void recording::clear() {
  if (shared) shared->count = 0;
}

// The built bridge is copied in under bridgename, so a test can load it under any file name. The
// window name test relies on this.
bridgefolder::bridgefolder(const std::string& bridgename) {
  bridge = folder.copyin(testsupport::distpath("calvex.dll"), bridgename);
}

std::string bridgefolder::addfixture(const std::string& fixture, const std::string& sub) const {
  return folder.copyin(testsupport::fixturepath(fixture), sub);
}

exports::exports(HMODULE library) : library(library) {}

// Returns the value held in the exported variable, not its address. Slot 1 uses the unsuffixed
// name; slots 2 and 3 use the suffixed ones. A missing export gives null.
HMODULE exports::module(int slot) const {
  const char* names[] = {"hGetProcIDDLL", "hGetProcIDDLL2", "hGetProcIDDLL3"};
  auto variable = reinterpret_cast<HMODULE*>(GetProcAddress(library, names[slot - 1]));
  return variable ? *variable : nullptr;
}

// Slot 1 looks up the name unchanged; entry(2, "plugininit") looks up "plugininit2". Like
// module(), it returns the variable's current value.
void* exports::entry(int slot, const char* name) const {
  std::string exported = name;
  if (slot > 1) exported += std::to_string(slot);
  auto variable = reinterpret_cast<void**>(GetProcAddress(library, exported.c_str()));
  return variable ? *variable : nullptr;
}

// At most 256 characters are read, so a name with no NUL within them is cut there. A missing
// export yields "<missing>", which no test expects as a real name.
std::string exports::windowname() const {
  auto variable = reinterpret_cast<const char*>(GetProcAddress(library, "windowname"));
  return variable ? std::string(variable, strnlen(variable, 256)) : "<missing>";
}

// The volatile read fetches the value afresh on each call. 0xFFFFFFFF marks a missing export, so
// it cannot be mistaken for 0, which the tests read as no timer armed.
UINT exports::timerid() const {
  auto variable = reinterpret_cast<volatile UINT*>(GetProcAddress(library, "timerid"));
  return variable ? *variable : 0xFFFFFFFFu;
}

std::vector<char> sentinelbuffer(size_t size) {
  return std::vector<char>(size, static_cast<char>(sentinel));
}

// Kinds are kept in the order of the given events, and events of other modules are dropped.
std::vector<int32_t> kindsof(const std::vector<fixturelog::event>& events, int32_t module) {
  std::vector<int32_t> kinds;
  for (const fixturelog::event& e : events)
    if (e.module == module) kinds.push_back(e.kind);
  return kinds;
}

}  // namespace bridgetest
