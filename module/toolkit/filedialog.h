// The field splitter and the common open / save dialog built from one compact
// text: a start folder and "pattern,description" entries separated by ";".
#pragma once

#include "tables.h"

// The n-th field (from 1) of text cut at every whole separator; "" for n = 0
// and past the last field. An empty separator is never found.
textstring guifield(const textstring& text, uint32_t n, const textstring& separator);

// filespec: folder up to its last backslash, then the entries, for example
// C:\sounds\*.wav,Wave files;*.aif,AIFF files. Returns the chosen file's full
// path; "" when cancelled, when the dialog fails, or when the filter is too long.
// A title holding "save" opens the save dialog.
textstring guifiledialog(const textstring& title, const textstring& filespec);

// What guifiledialog hands the dialog, worked out from its arguments without
// showing anything.
struct filedialogrequest {
  textstring directory;  // start folder
  textstring filter;     // display text, NUL, pattern, NUL ... and a final NUL
  textstring title;      // what the dialog's title shows: at most 31 bytes
  bool save = false;     // GetSaveFileNameA rather than GetOpenFileNameA
};
// false when the filter does not fit: no dialog may be shown then.
bool preparefiledialog(const textstring& title, const textstring& filespec,
                       filedialogrequest& request);
