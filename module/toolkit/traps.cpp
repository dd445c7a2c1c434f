// The eight trap setters: one routine over the window table and one over the
// control table, differing only in the handler field they set. A name that is
// not registered is reported under the caption "warning".
#include "traps.h"

#include "notices.h"

namespace {

void notfound(const char* setter, const textstring& name) {
  guinotice(textstring(setter) + " :" + name + " not fount !", "warning");
}

void trapwindow(const char* setter, guihandler guiwindow::*field, const textstring& name,
                guihandler handler) {
  if (uint32_t i = windowindex(name)) {
    windowtable[i].*field = handler;
    return;
  }
  notfound(setter, name);
}

void trapcontrol(const char* setter, guihandler guicontrol::*field, const textstring& name,
                 guihandler handler) {
  currentcontrol = controlindex(name);
  if (currentcontrol != 0) {
    controltable[currentcontrol].*field = handler;
    return;
  }
  notfound(setter, name);
}

}  // namespace

void trapclose(const textstring& name, guihandler handler) {
  trapwindow("trapclose", &guiwindow::onclose, name, handler);
}

void trapresize(const textstring& name, guihandler handler) {
  trapwindow("trapresize", &guiwindow::onresize, name, handler);
}

void trapkeyboard(const textstring& name, guihandler handler) {
  trapwindow("trapkeyboard", &guiwindow::onkeyboard, name, handler);
}

void trapleftmouse(const textstring& name, guihandler handler) {
  trapcontrol("trapleftmouse", &guicontrol::onleftmouse, name, handler);
}

void traprightmouse(const textstring& name, guihandler handler) {
  trapcontrol("traprightmouse", &guicontrol::onrightmouse, name, handler);
}

void trapleftmouseup(const textstring& name, guihandler handler) {
  trapcontrol("trapleftmouseup", &guicontrol::onleftmouseup, name, handler);
}

void traprightmouseup(const textstring& name, guihandler handler) {
  trapcontrol("traprightmouseup", &guicontrol::onrightmouseup, name, handler);
}

void trapmovemouse(const textstring& name, guihandler handler) {
  trapcontrol("trapmovemouse", &guicontrol::onmovemouse, name, handler);
}
