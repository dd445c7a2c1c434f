// The settings file "crestmaker.ini" beside the module's own file: where it
// is, the reader behind plugininit and the writer at the end of a window run.
#pragma once

#include <cstdint>

#include "runtime.h"

// Written by plugininit on the host thread that creates an effect; read by the
// window thread (title, writer). Both hold the same text after the first
// plugininit of a process, and are only reassigned when that text changes.
extern textstring dllfolder;  // the module's folder, without the last "\"
extern textstring inifile;    // dllfolder + "/crestmaker.ini"

extern "C" int32_t plugininit();

// The steps of plugininit: dllfolder and inifile from the module's own file,
// then the settings from inifile (1 when the file does not exist, else 0;
// either way the settings are set and pluginupdate has run).
void findsettingsfile();
int32_t readsettings();

// Writes the six settings lines to inifile through a temporary file beside it,
// which replaces the old file only once it is complete; any failure leaves the
// old file as it was and no temporary file behind. Writers of the same file,
// in this process or another, take their turns.
void writesettings();
// The temporary file every write of inifile goes through: one name for all
// writers, so that one left by a killed write is taken again by the next.
textstring settingstempfile();
