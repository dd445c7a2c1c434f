// The toolkit's one set of colours, brushes and fonts, shared by all its
// windows, and the routines that set them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "tables.h"

// ---- Colours, brushes and fonts ------------------------------------------------
// Written by the setters below on the window thread; guiclose (window thread, or
// the closing thread once the window thread has ended) deletes the handles.
// Colours are COLORREF values, 0x00bbggrr.
extern COLORREF windowcolor;     // window background; 0 = the system's button face
extern COLORREF editbkcolor;     // edit text background and colour of editbrush
extern COLORREF listboxbkcolor;  // colour of listboxbrush
extern COLORREF statictextcolor;
extern COLORREF edittextcolor;
extern COLORREF listboxtextcolor;
extern HFONT editfont;  // 0 = the control's own font
extern HFONT staticfont;
extern HFONT listboxfont;
extern HFONT buttonfont;
extern HBRUSH classbrush;    // background of the class "GUIZENTU"; made at registration
extern HBRUSH editbrush;     // made by guireset, replaced by guiseteditbkcolor
extern HBRUSH listboxbrush;  // made by guireset, replaced by guisetlistboxbkcolor

// A font from a stock font (10..14, 16, 17), with its height and italic flag
// changed; the stock DEFAULT_GUI_FONT when none can be made.
HFONT guimakefont(int32_t stock, int32_t size, int32_t italic);

void guiseteditfont(int32_t stock, int32_t size, int32_t italic);
void guisetstaticfont(int32_t stock, int32_t size, int32_t italic);
void guisetlistboxfont(int32_t stock, int32_t size, int32_t italic);
void guisetbuttonfont(int32_t stock, int32_t size, int32_t italic);

void guisetwindowcolor(int32_t r, int32_t g, int32_t b);
void guiseteditbkcolor(int32_t r, int32_t g, int32_t b);
void guisetlistboxbkcolor(int32_t r, int32_t g, int32_t b);
void guisetedittextcolor(int32_t r, int32_t g, int32_t b);
void guisetlistboxtextcolor(int32_t r, int32_t g, int32_t b);
void guisetstatictextcolor(int32_t r, int32_t g, int32_t b);
