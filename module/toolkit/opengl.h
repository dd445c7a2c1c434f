// An OpenGL 1.1 drawing surface on one toolkit window or control at a time,
// with outline-font text drawn from 256 display lists.
#pragma once

#include "tables.h"

// ---- The surface (written by the thread that starts and stops it) -------------
// window or control carrying the surface; 0 when the name was not found
extern HWND glhwnd;
extern HDC gldc;            // its device context, held from start to stop
extern HGLRC glcontext;     // the rendering context made on gldc
extern int32_t glfontbase;  // list of character 0; character c is list glfontbase + c

// name: a toolkit window's name or a control name ("win.view"). Makes the
// context current on the calling thread and builds the glyph lists.
void guistartopenGL(const textstring& name);
void guiglfont();                        // glyph lists 99000..99255, Arial outlines
void guigltext(const textstring& text);  // draws at most the first 255 bytes
void guiglswap();
void guigldeletetexture(uint32_t id);  // 0 does nothing
// no context current afterwards; the handles keep their values
void guistopopenGL();
