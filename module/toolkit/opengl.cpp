// The OpenGL surface: pixel format and context on a toolkit window or control,
// outline-font display lists for text, buffer swap and tear-down. The calling
// code draws between start and stop, on the thread that started the surface.
#include "opengl.h"

#include <GL/gl.h>

#include "notices.h"

// ---- The surface ---------------------------------------------------------------
// One surface per process, written and read only by the thread that runs it
// (the window thread).
HWND glhwnd = nullptr;
HDC gldc = nullptr;
HGLRC glcontext = nullptr;
int32_t glfontbase = 99000;

namespace {

constexpr int32_t glyphlistbase = 99000;
constexpr int32_t textlimit = 255;

PIXELFORMATDESCRIPTOR surfaceformat() {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 16;
  format.iLayerType = PFD_MAIN_PLANE;
  return format;
}
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR layout");

}  // namespace

void guistartopenGL(const textstring& name) {
  glhwnd = guigethwnd(name);
  if (glhwnd == nullptr) {
    guinotice(name + " : not found !", "guistartopenGL");
    return;
  }
  gldc = GetDC(glhwnd);
  PIXELFORMATDESCRIPTOR format = surfaceformat();
  int chosen = ChoosePixelFormat(gldc, &format);
  SetPixelFormat(gldc, chosen, &format);
  glcontext = wglCreateContext(gldc);
  wglMakeCurrent(gldc, glcontext);
  guiglfont();
}

void guiglfont() {
  LOGFONTA shape{};
  shape.lfHeight = -20;
  shape.lfWeight = FW_NORMAL;
  lstrcpynA(shape.lfFaceName, "Arial", LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&shape);
  HGDIOBJ previous = SelectObject(gldc, font);
  glfontbase = glyphlistbase;
  wglUseFontOutlinesA(gldc, 0, 256, static_cast<DWORD>(glfontbase), 0.0f, 0.1f, WGL_FONT_POLYGONS,
                      nullptr);
  // A font must not be deleted while a device context still holds it.
  if (previous != nullptr && previous != HGDI_ERROR) SelectObject(gldc, previous);
  DeleteObject(font);
}

void guigltext(const textstring& text) {
  textstring bytes = textfrombytes(text.c_str(), textlimit);
  glListBase(static_cast<GLuint>(glfontbase));
  glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
}

void guiglswap() {
  glFlush();
  SwapBuffers(gldc);
}

void guigldeletetexture(uint32_t id) {
  if (id == 0) return;
  GLuint texture = id;
  glDeleteTextures(1, &texture);
}

void guistopopenGL() {
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(glcontext);
  ReleaseDC(glhwnd, gldc);
}
