// What the bridge's tests share: a host's plug-in folder with calvex.dll and
// fixture modules in it, the fixture modules' shared call record, and access
// to the bridge's exported variables.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "fixturelog.h"
#include "testsupport.h"
#include "vsthost.h"

namespace bridgetest {

// The record every fixture module of this process appends to; created before
// any fixture is loaded, kept for the whole test.
class recording {
public:
  recording();
  ~recording();
  std::vector<fixturelog::event> events() const;  // in order of arrival
  std::vector<fixturelog::event> events(int32_t kind) const;
  void clear();
  void setstartsleep(LONG ms) { shared->startsleepms = ms; }

private:
  HANDLE mapping = nullptr;
  fixturelog::log* shared = nullptr;
};

// A plug-in folder: the bridge (under any file name) and modules placed in it.
class bridgefolder {
public:
  explicit bridgefolder(const std::string& bridgename = "calvex.dll");
  // Copies a fixture (recorder1.dll ...) to sub, e.g. "plugin\\recorder1.dll".
  std::string addfixture(const std::string& fixture, const std::string& sub) const;
  const std::string& path() const { return folder.path(); }
  const std::string& bridgepath() const { return bridge; }
  const testsupport::tempfolder& temp() const { return folder; }

private:
  testsupport::tempfolder folder;
  std::string bridge;
};

// The bridge's exported variables, read through GetProcAddress.
struct exports {
  explicit exports(HMODULE library);
  HMODULE module(int slot) const;                 // slot 1..3
  void* entry(int slot, const char* name) const;  // "plugininit", ... of slot 1..3
  std::string windowname() const;
  UINT timerid() const;
  HMODULE library;
};

// One buffer filled with a sentinel, to see exactly which bytes a call wrote.
constexpr unsigned char sentinel = 0xAB;
std::vector<char> sentinelbuffer(size_t size = 300);

// Kinds of events of one module, in order.
std::vector<int32_t> kindsof(const std::vector<fixturelog::event>& events, int32_t module);

}  // namespace bridgetest
