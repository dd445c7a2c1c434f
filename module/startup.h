// The module's start-up, run once per process from the library entry when the
// loader attaches the module, and the three value lists of the settings window.
#pragma once

#include "runtime.h"

// Value lists: tables of 101 texts (indexes 0..100); the first empty element
// after the entries ends each list.
extern table<textstring> gainlist;  // "10" .. "-10", 21 entries
extern table<textstring> peeklist;  // "100000" .. "100", 64 entries
extern table<textstring> ratelist;  // "200" .. "10", 39 entries

// Runs inside the loader's attach notification on a host thread: loads no
// library, waits on no thread, and hands the thread back with its x87 and SSE
// floating-point state as it found it. Always 0.
int32_t pluginmodulemain(int32_t argc, char** argv);

// The header that tells the painting of graphic boxes what the frame buffer
// of this size and desktop depth holds: rows top-down, and at depth 24 and 15
// the 32 and 16 bits a pixel that the buffer really has.
BITMAPV4HEADER framebufferdescription(int32_t width, int32_t height, int32_t depth);
