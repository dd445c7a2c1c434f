// Control factories: push, radio, check, icon and bitmap buttons, static
// icons, bitmaps and texts, edit fields, combo and list boxes, graphic boxes.
// Each sets the kind and default style, registers through guiaddcontrol, and
// the image kinds then load what their control shows.
#include "factories.h"

#include <shellapi.h>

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
// draws with a dead handle. The child's own class decides the message, since
// a re-registration may have changed the entry's kind under a live child.
void handtochild(HWND child, UINT imagetype, HANDLE picture) {
  if (child == nullptr || !IsWindow(child)) return;
  char classname[16] = {};
  GetClassNameA(child, classname, sizeof classname);
  UINT message = lstrcmpiA(classname, "button") == 0 ? BM_SETIMAGE : STM_SETIMAGE;
  SendMessageA(child, message, imagetype, reinterpret_cast<LPARAM>(picture));
}

// For the entry just registered (currentcontrol): the first icon of file, or
// nothing at all when the file is missing.
void loadcontrolicon(const textstring& file) {
  uint32_t index = currentcontrol;
  if (index == 0 || !fileispresent(file)) return;
  HICON icon = ExtractIconA(reinterpret_cast<HINSTANCE>(hmodule), file.c_str(), 0);
  // 1: the file is no icon file, program or library.
  if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;
  guicontrol& entry = controltable[index];
  HICON previous = entry.icon;
  handtochild(entry.handle, IMAGE_ICON, icon);
  entry.icon = icon;
  if (previous != nullptr) DestroyIcon(previous);
}

void loadcontrolbitmap(const textstring& file) {
  uint32_t index = currentcontrol;
  if (index == 0 || !fileispresent(file)) return;
  // Loaded before the old bitmap goes: a failed load shows a notice, whose
  // message loop may repaint the child with what it holds now.
  HBITMAP bitmap = guiloadbmpdib(file);
  guicontrol& entry = controltable[index];
  HBITMAP previous = entry.bitmap;
  handtochild(entry.handle, IMAGE_BITMAP, bitmap);
  entry.bitmap = bitmap;
  if (previous != nullptr) DeleteObject(previous);
}

}  // namespace

void guibutton(const textstring& name, const textstring& text, guihandler handler, int32_t x,
               int32_t y, int32_t w, int32_t h, DWORD style) {
  registercontrol("button", WS_BORDER | BS_PUSHBUTTON, name, text, handler, x, y, w, h, style);
}

void guiradiobutton(const textstring& name, const textstring& text, guihandler handler,
                    int32_t x, int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_RADIOBUTTON, name, text, handler, x, y, w, h, 0);
}

void guicheckbox(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                 int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_CHECKBOX, name, text, handler, x, y, w, h, 0);
}

void guiiconbutton(const textstring& name, const textstring& file, guihandler handler,
                   int32_t x, int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_ICON, name, "iconbutton", handler, x, y, w, h, 0);
  loadcontrolicon(file);
}

void guibmpbutton(const textstring& name, const textstring& file, guihandler handler,
                  int32_t x, int32_t y, int32_t w, int32_t h) {
  registercontrol("button", BS_BITMAP, name, "bmpbutton", handler, x, y, w, h, 0);
  loadcontrolbitmap(file);
}

void guistaticicon(const textstring& name, const textstring& file, int32_t x, int32_t y,
                   int32_t w, int32_t h) {
  registercontrol("static", SS_ICON | SS_CENTERIMAGE, name, "staticicon", nullptr, x, y, w, h, 0);
  loadcontrolicon(file);
}

void guistaticbmp(const textstring& name, const textstring& file, int32_t x, int32_t y,
                  int32_t w, int32_t h) {
  registercontrol("static", SS_BITMAP | SS_CENTERIMAGE, name, "staticbmp", nullptr, x, y, w, h,
                  0);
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
  registercontrol("listbox", WS_VSCROLL | LBS_NOTIFY, name, "listebox", handler, x, y, w, h,
                  style);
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
  if (previous != nullptr) destroyimage(previous);
}

drawingimage* guigetgraphicimage(const textstring& name) {
  for (uint32_t i = 1; i <= ngui && i < controltable.size(); ++i) {
    const guicontrol& entry = controltable[i];
    if (entry.image != nullptr && entry.name == name) return entry.image;
  }
  return nullptr;
}
