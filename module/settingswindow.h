// The module's settings window: its window thread, the display-request and
// close entry points, and the handlers of its controls.
#pragma once

#include <cstdint>

extern "C" {
int32_t startpluginmain();
int32_t closepluginmain();
int32_t pluginmain();
}
