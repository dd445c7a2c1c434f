// Colours, brushes and fonts of the toolkit: their one process-wide set, the
// font maker and the setters. The window procedure applies them when a control
// asks for its colours; guireset and guiclose make and delete the brushes.
#include "colours.h"

#include "textstate.h"

// ---- Colours, brushes and fonts ------------------------------------------------
// One set per process. Written on the window thread by the setters, guireset and
// guiclose; guiclose may also run on the closing thread after the window thread
// has ended. Each is one aligned 32-bit word.
COLORREF windowcolor = 0;
COLORREF editbkcolor = 0xFFFFFF;
COLORREF listboxbkcolor = 0xFFFFFF;
COLORREF statictextcolor = 0;
COLORREF edittextcolor = 0;
COLORREF listboxtextcolor = 0;
HFONT editfont = nullptr;
HFONT staticfont = nullptr;
HFONT listboxfont = nullptr;
HFONT buttonfont = nullptr;
HBRUSH classbrush = nullptr;
HBRUSH editbrush = nullptr;
HBRUSH listboxbrush = nullptr;

namespace {

// Computed on the full 32-bit values: a component outside 0..255 spills into
// its neighbour instead of being clamped.
COLORREF colourof(int32_t r, int32_t g, int32_t b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
         (static_cast<uint32_t>(b) << 16);
}

bool acceptedstock(int32_t stock) {
  switch (stock) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
      return true;
    default:  // 15 is DEFAULT_PALETTE, not a font
      return false;
  }
}

// The font a setter replaces would otherwise stay behind until the process
// ends. Stock fonts ignore DeleteObject, so the fallback font is safe here.
void replacefont(HFONT& slot, HFONT font) {
  HFONT old = slot;
  slot = font;
  if (old && old != font) DeleteObject(old);
  guiinvalidateall();
}

void replacebrush(HBRUSH& brush, COLORREF colour) {
  if (brush) {
    DeleteObject(brush);
    brush = nullptr;
  }
  brush = CreateSolidBrush(colour);
  guiinvalidateall();
}

}  // namespace

HFONT guimakefont(int32_t stock, int32_t size, int32_t italic) {
  HFONT made = nullptr;
  if (acceptedstock(stock)) {
    HGDIOBJ base = GetStockObject(stock);
    if (base) {
      LOGFONTA record = {};
      GetObjectA(base, sizeof record, &record);
      if (size != 0) record.lfHeight = -size;
      record.lfItalic = static_cast<BYTE>(italic & 0xFF);
      made = CreateFontIndirectA(&record);
    }
  }
  if (!made) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return made;
}

void guiseteditfont(int32_t stock, int32_t size, int32_t italic) {
  replacefont(editfont, guimakefont(stock, size, italic));
}

void guisetstaticfont(int32_t stock, int32_t size, int32_t italic) {
  replacefont(staticfont, guimakefont(stock, size, italic));
}

void guisetlistboxfont(int32_t stock, int32_t size, int32_t italic) {
  replacefont(listboxfont, guimakefont(stock, size, italic));
}

void guisetbuttonfont(int32_t stock, int32_t size, int32_t italic) {
  replacefont(buttonfont, guimakefont(stock, size, italic));
}

// Only the next registration of the class takes this colour as its background.
void guisetwindowcolor(int32_t r, int32_t g, int32_t b) { windowcolor = colourof(r, g, b); }

void guiseteditbkcolor(int32_t r, int32_t g, int32_t b) {
  editbkcolor = colourof(r, g, b);
  replacebrush(editbrush, editbkcolor);
}

void guisetlistboxbkcolor(int32_t r, int32_t g, int32_t b) {
  listboxbkcolor = colourof(r, g, b);
  replacebrush(listboxbrush, listboxbkcolor);
}

void guisetedittextcolor(int32_t r, int32_t g, int32_t b) {
  edittextcolor = colourof(r, g, b);
  guiinvalidateall();
}

void guisetlistboxtextcolor(int32_t r, int32_t g, int32_t b) {
  listboxtextcolor = colourof(r, g, b);
  guiinvalidateall();
}

void guisetstatictextcolor(int32_t r, int32_t g, int32_t b) {
  statictextcolor = colourof(r, g, b);
  guiinvalidateall();
}
