// The settings file: its path beside the module's own file, the reader behind
// plugininit (six numbered lines into the effect state) and the writer that
// replaces the file whole at the end of every window run.
#include "settings.h"

#include "effect.h"
#include "toolkit/tables.h"

// ---- Settings paths --------------------------------------------------------------
// Written by plugininit on the host thread that creates an effect; read by the
// window thread for its title and its write.
textstring dllfolder;
textstring inifile = "crestmaker.ini";  // the full path once plugininit has run

namespace {

constexpr std::memory_order relaxed = std::memory_order_relaxed;

// A settings file that is missing, unreadable or ends early gives these for
// every line not read.
constexpr int32_t defaultwinx = 200;
constexpr int32_t defaultwiny = 100;
constexpr float defaultgaindb = 0.0f;
constexpr int32_t defaultpeek = 32000;
constexpr int32_t defaultenabled = 0;
constexpr int32_t defaultrate = 100;

// Closes a numbered file however its reader leaves.
struct openfile {
  int32_t number;
  ~openfile() { closetextfile(number); }
};

// The next line's number; false at the end of the file, and then for every
// later line as well.
bool readnumber(int32_t number, double& value) {
  if (atendoffile(number)) return false;
  value = texttonumber(readtextline(number));
  return true;
}

void readlines(int32_t number, int32_t& x, int32_t& y, float& gain, int32_t& steps, int32_t& on,
               int32_t& percent) {
  double value = 0.0;
  if (!readnumber(number, value)) return;
  x = numbertoint(value);
  if (!readnumber(number, value)) return;
  y = numbertoint(value);
  if (!readnumber(number, value)) return;
  gain = static_cast<float>(value);
  if (!readnumber(number, value)) return;
  steps = numbertoint(value);
  if (!readnumber(number, value)) return;
  on = numbertoint(value);
  if (!readnumber(number, value)) return;
  percent = numbertoint(value);
}

}  // namespace

void findsettingsfile() {
  textstring ownfile = modulefilename(hmodule, 250);
  textstring folder = textleft(ownfile, textfindlast(ownfile, "\\") - 1);
  textstring settingsfile = folder + "/crestmaker.ini";
  // A window thread may be reading these right now; after the first call the
  // texts never differ, so they are left untouched.
  if (dllfolder != folder) dllfolder = folder;
  if (inifile != settingsfile) inifile = settingsfile;
}

int32_t readsettings() {
  int32_t x = defaultwinx, y = defaultwiny;
  float gain = defaultgaindb;
  int32_t steps = defaultpeek, on = defaultenabled, percent = defaultrate;

  // A write in this or another process replaces the file by a rename, and
  // while it does the file refuses to open: wait a little for it rather than
  // take the defaults for a file that is there.
  constexpr int32_t attempts = 10;
  int32_t result = 0;
  for (int32_t attempt = 1;; ++attempt) {
    if (fileispresent(inifile)) {
      int32_t number = newfilenumber();
      if (number != 0 && opentextfile(number, inifile, filemode::reading)) {
        openfile reading{number};
        readlines(number, x, y, gain, steps, on, percent);
        break;
      }
    } else if (!fileexists(inifile)) {
      result = 1;
      break;
    }
    // There but not readable: after the last attempt it reads as empty.
    if (attempt == attempts) break;
    sleepms(20);
  }

  // Published once each, so the audio thread never sees a half-read file's
  // intermediate values.
  winx.store(x, relaxed);
  winy.store(y, relaxed);
  gaindb.store(gain, relaxed);
  peek.store(steps, relaxed);
  enabled.store(on, relaxed);
  rate.store(percent, relaxed);
  pluginupdate();
  return result;
}

extern "C" int32_t plugininit() {
  try {
    findsettingsfile();
    return readsettings();
  } catch (...) {
    // Only an exhausted heap throws here; the host must never see it.
    return 0;
  }
}

textstring settingstempfile() { return inifile + ".tmp"; }

// The temporary file is its own lock. The writer holds it open from the moment
// it creates it until it has renamed it over the settings file, and an open
// file refuses a second writer: another host in the same folder, ending its
// window run at the same moment, cannot empty or rename it meanwhile and waits
// for its turn. A writer killed at any point leaves at most this one file,
// closed, which the next write creates again (emptying it) and renames away.
void writesettings() {
  textstring temporary;
  try {
    temporary = settingstempfile();
  } catch (...) {
    return;  // no memory for a path: nothing written, the old file stays
  }
  // Refused while another writer holds the file, or when a reader on a host
  // thread took the same free number at this moment: ask again a little later.
  constexpr int32_t attempts = 10;
  int32_t number = 0;
  for (int32_t attempt = 1; number == 0; ++attempt) {
    int32_t candidate = newfilenumber();
    if (candidate != 0 && opentextfile(candidate, temporary, filemode::writing)) {
      number = candidate;
    } else if (attempt == attempts) {
      return;
    } else {
      sleepms(50);
    }
  }
  bool written = true;
  try {
    writenumberline(number, winx.load(relaxed));
    writenumberline(number, winy.load(relaxed));
    writenumberline(number, gaindb.load(relaxed));
    writenumberline(number, peek.load(relaxed));
    writenumberline(number, enabled.load(relaxed));
    writenumberline(number, rate.load(relaxed));
  } catch (...) {
    written = false;
  }
  // Renamed while still held, so no other writer can slip in between; a
  // failure deletes it while held for the same reason.
  try {
    bool replaced = flushtextfile(number) && written && replacefile(temporary, inifile);
    if (!replaced) deletefile(temporary);
  } catch (...) {
    // No memory for the system's form of a path: the file is left for the
    // next write to take again.
  }
  closetextfile(number);
}
