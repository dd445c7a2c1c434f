// Control factories: each registers a control of its kind under its control
// name ("win.vol") and, for the image kinds, loads what the control shows.
// No factory creates a window; the controls appear when their window opens.
#pragma once

#include "tables.h"

// style 0 gives the kind's default style; any other value replaces it whole.
void guibutton(const textstring& name, const textstring& text, guihandler handler, int32_t x,
               int32_t y, int32_t w, int32_t h, DWORD style);
void guiradiobutton(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                    int32_t y, int32_t w, int32_t h);
void guicheckbox(const textstring& name, const textstring& text, guihandler handler, int32_t x,
                 int32_t y, int32_t w, int32_t h);
void guiiconbutton(const textstring& name, const textstring& file, guihandler handler, int32_t x,
                   int32_t y, int32_t w, int32_t h);
void guibmpbutton(const textstring& name, const textstring& file, guihandler handler, int32_t x,
                  int32_t y, int32_t w, int32_t h);
void guistaticicon(const textstring& name, const textstring& file, int32_t x, int32_t y, int32_t w,
                   int32_t h);
void guistaticbmp(const textstring& name, const textstring& file, int32_t x, int32_t y, int32_t w,
                  int32_t h);
void guistatic(const textstring& name, const textstring& text, int32_t x, int32_t y, int32_t w,
               int32_t h, DWORD style);
void guiedit(const textstring& name, const textstring& text, guihandler handler, int32_t x,
             int32_t y, int32_t w, int32_t h, DWORD style);
// h is the height with the list dropped down.
void guicombobox(const textstring& name, guihandler handler, int32_t x, int32_t y, int32_t w,
                 int32_t h);
void guilistbox(const textstring& name, guihandler handler, int32_t x, int32_t y, int32_t w,
                int32_t h, DWORD style);
// An image of w x h pixels filled with opaque black only for mode "gfx".
void guigraphicbox(const textstring& name, int32_t x, int32_t y, int32_t w, int32_t h,
                   const textstring& mode, DWORD style);

// The image of the first control of this name that holds one; nullptr when
// none does. Touches neither currentcontrol nor foundhwnd.
drawingimage* guigetgraphicimage(const textstring& name);
