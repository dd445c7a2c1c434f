// The module's start-up, run once per process from the library entry when the
// loader attaches the module, and the three value lists of the settings window.
#pragma once

#include "runtime.h"

extern table<textstring> gainlist;  // "10" .. "-10"
extern table<textstring> peeklist;  // "100000" .. "100"
extern table<textstring> ratelist;  // "200" .. "10"

int32_t pluginmodulemain(int32_t argc, char** argv);
