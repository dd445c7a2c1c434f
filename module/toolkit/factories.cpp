// Control factories: push, radio, check, icon and bitmap buttons, static
// icons, bitmaps and texts, edit fields, combo and list boxes, graphic boxes.
// Each sets the kind and default style, registers through guiaddcontrol, and
// the image kinds then load what their control shows.
#include "factories.h"

#include "bitmaps.h"

namespace {

void registercontrol(const char* kind, DWORD defaultstyle, const textstring& name,
                     const textstring& text, guihandler handler, int32_t x, int32_t y, int32_t w,
                     int32_t h, DWORD style) {
  newkind = kind;
  newstyle = defaultstyle;
  guiaddcontrol(name, text, handler, x, y, w, h, style);
}

// A child window that exists already shows the entry's previous icon or
// bitmap; it gets the new one before the old one is released, so it never
// draws with a dead handle.
template <typename Picture>
void replacepicture(uint32_t index, Picture guicontrol::*field, UINT imagetype, Picture picture) {
  guicontrol& entry = controltable[index];
  Picture previous = entry.*field;
  handtochild(entry.handle, imagetype, picture);
  entry.*field = picture;
  releasepicture(previous);
}

// For the entry just registered (currentcontrol): the first icon of file, or
// nothing at all when the file is missing.
void loadcontrolicon(const textstring& file) {
  uint32_t index = currentcontrol;
  if (index == 0 || !fileispresent(file)) return;
  replacepicture(index, &guicontrol::icon, IMAGE_ICON, firsticon(file));
}

void loadcontrolbitmap(const textstring& file) {
  uint32_t index = currentcontrol;
  if (index == 0 || !fileispresent(file)) return;
  // Loaded before the old bitmap goes: a failed load shows a notice, whose
  // message loop may repaint the child with what it holds now.
  replacepicture(index, &guicontrol::bitmap, IMAGE_BITMAP, guiloadbmpdib(file));
}

}  // namespace

void guibutton(const textstring& name, const textstring& text, guihandler handler, int32_t x,
               int32_t y, int32_t w, int32_t h, DWORD style) {
  registercontrol("button", WS_BORDER | BS_PUSHBUTTON, name, text, handler, x, y, w, h, style);
}

void guiradiobutton(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                    int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_RADIOBUTTON, name, text, handler, x, y, w, h, 0);
}

void guicheckbox(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                 int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_CHECKBOX, name, text, handler, x, y, w, h, 0);
}

void guiiconbutton(const textstring& name, const textstring& file, guihandler handler, int32_t x,
                   int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_ICON, name, "iconbutton", handler, x, y, w, h, 0);
  loadcontrolicon(file);
}

void guibmpbutton(const textstring& name, const textstring& file, guihandler handler, int32_t x,
                  int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_BITMAP, name, "bmpbutton", handler, x, y, w, h, 0);
  loadcontrolbitmap(file);
}

void guistaticicon(const textstring& name, const textstring& file, int32_t x, int32_t y, int32_t w,
                   int32_t h) {
  registercontrol("static", SS_ICON | SS_CENTERIMAGE, name, "staticicon", nullptr, x, y, w, h, 0);
  loadcontrolicon(file);
}

void guistaticbmp(const textstring& name, const textstring& file, int32_t x, int32_t y, int32_t w,
                  int32_t h) {
  registercontrol("static", SS_BITMAP | SS_CENTERIMAGE, name, "staticbmp", nullptr, x, y, w, h, 0);
  loadcontrolbitmap(file);
}

void guistatic(const textstring& name, const textstring& text, int32_t x, int32_t y, int32_t w,
               int32_t h, DWORD style) {
  registercontrol("static", SS_LEFT, name, text, nullptr, x, y, w, h, style);
}

void guiedit(const textstring& name, const textstring& text, guihandler handler, int32_t x,
             int32_t y, int32_t w, int32_t h, DWORD style) {
  registercontrol("edit", ES_MULTILINE | ES_WANTRETURN, name, text, handler, x, y, w, h, style);
}

void guicombobox(const textstring& name, guihandler handler, int32_t x, int32_t y, int32_t w,
                 int32_t h) {
  registercontrol("combobox", WS_VSCROLL | CBS_DROPDOWN, name, "combo", handler, x, y, w, h, 0);
}

void guilistbox(const textstring& name, guihandler handler, int32_t x, int32_t y, int32_t w,
                int32_t h, DWORD style) {
  registercontrol("listbox", WS_VSCROLL | LBS_NOTIFY, name, "listebox", handler, x, y, w, h, style);
}

void guigraphicbox(const textstring& name, int32_t x, int32_t y, int32_t w, int32_t h,
                   const textstring& mode, DWORD style) {
  registercontrol("static", SS_BLACKFRAME, name, "graphicbox", nullptr, x, y, w, h, style);
  uint32_t index = currentcontrol;
  if (index == 0 || mode != "gfx") return;
  drawingimage* image = createimage(w, h, 0xFF000000);
  // The parent's WM_PAINT reads the entry's current image, so the new one is
  // in place before the old one goes.
  guicontrol& entry = controltable[index];
  drawingimage* previous = entry.image;
  entry.image = image;
  releasepicture(previous);
}

drawingimage* guigetgraphicimage(const textstring& name) {
  // Entries without an image are passed over before their names are compared.
  uint32_t i = firstcontrol([&](const guicontrol& c) { return c.image && c.name == name; });
  return i == 0 ? nullptr : controltable[i].image;
}
