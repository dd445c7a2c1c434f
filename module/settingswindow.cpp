// The module's settings window (being built): fixed results for now.
#include "settingswindow.h"

extern "C" {
int32_t startpluginmain() { return 0; }
int32_t closepluginmain() { return 0; }
int32_t pluginmain() { return 0; }
}
