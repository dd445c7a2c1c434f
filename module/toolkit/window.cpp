// Window lifecycle: the class "GUIZENTU", opening and closing toolkit windows,
// guiclose (frees everything the toolkit made) and guireset (empty tables), and
// the small window operations by name.
#include "window.h"

#include "colours.h"
#include "notices.h"
#include "wndproc.h"

// ---- Window class ----------------------------------------------------------------
// Set on the window thread by guicreatewindow, cleared only by guiclose (window
// thread, or closing thread after the window thread has ended).
int32_t classregistered = 0;

namespace {

const char* const classname = "GUIZENTU";

// Lets go of what a control's handle holds; the handle becomes 0 whatever the
// kind. Child windows went with their parent, and a popup menu appended to the
// menu bar as a submenu went with the bar when its window was destroyed:
// asking the platform keeps a menu from being destroyed twice.
void releasehandle(guicontrol& entry) {
  HMENU menu = reinterpret_cast<HMENU>(entry.handle);
  if (entry.kind == "menu" && menu && IsMenu(menu)) DestroyMenu(menu);
  entry.handle = nullptr;
}

template <typename T>
void deleteobject(T& object) {
  if (object) {
    DeleteObject(object);
    object = nullptr;
  }
}

void registerclass(HMODULE module) {
  if (!classbrush) {
    classbrush = windowcolor == 0 ? GetSysColorBrush(COLOR_BTNFACE) : CreateSolidBrush(windowcolor);
  }
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = guiwndproc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 30;
  wc.hInstance = module;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = classbrush;
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = classname;
  wc.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  // A failure is not reported: the creation that follows fails instead.
  RegisterClassExA(&wc);
}

}  // namespace

void guireset() {
  bool wasregistered = classregistered == 1;
  if (wasregistered) guiclose("nomsg");

  if (!fileispresent(iconfile)) {
    char path[257] = {};
    GetModuleFileNameA(nullptr, path, 256);
    iconfile = textfrombytes(path, 255);
  }
  releasepicture(windowicon);
  windowicon = firsticon(iconfile);

  deleteobject(editbrush);
  editbrush = CreateSolidBrush(editbkcolor);
  deleteobject(listboxbrush);
  listboxbrush = CreateSolidBrush(listboxbkcolor);

  ngui = 0;
  nwin = 0;
  int32_t windows = tableupperbound(windowtable);
  for (int32_t i = 0; i <= windows; ++i) {
    guiwindow& w = windowtable[i];
    w.name.clear();
    w.hwnd = nullptr;
    w.menubar = nullptr;
    w.opened = 0;
    w.onclose = nullptr;
    w.onresize = nullptr;
    w.onkeyboard = nullptr;
  }
  int32_t controls = tableupperbound(controltable);
  for (int32_t i = 0; i <= controls; ++i) {
    guicontrol& c = controltable[i];
    // With the class registered guiclose has freed these already. Without it,
    // no window can show them (no window exists), and emptying the entry would
    // otherwise lose the last reference to them.
    releasepictures(c);
    c.name.clear();
    c.windowpart.clear();
    c.oncommand = nullptr;
    c.onleftmouse = nullptr;
    c.onrightmouse = nullptr;
    c.onmovemouse = nullptr;
    c.onleftmouseup = nullptr;
    c.onrightmouseup = nullptr;
  }
  int32_t subs = tableupperbound(usersub);
  for (int32_t i = 0; i <= subs; ++i) usersub[i] = nullptr;
}

void guiopenwindow(const textstring& name, const textstring& title, int32_t x, int32_t y, int32_t w,
                   int32_t h, DWORD style, DWORD exstyle) {
  openingwindow = windowindex(name);
  if (openingwindow == 0) {
    if (nwin >= nguimax) {
      guinotice(uinttotext(nguimax) + " max number of window reached !", "guinotice");
      return;
    }
    ++nwin;
    openingwindow = nwin;
  }
  guiwindow& entry = windowtable[openingwindow];
  if (entry.opened == 1) {
    guinotice(name + " window yet opened !", "guinotice");
    return;
  }
  openingrect = guirect{x, y, w, h};
  entry.name = name;
  entry.title = title;
  entry.style = style;
  entry.exstyle = exstyle;

  guicreatewindow(hmodule);

  // The controls exist now (created on WM_CREATE); they get their pictures,
  // the message chosen by the entry's kind (a replacement later asks the live
  // child's class instead, see handtochild).
  forcontrolsof(name, [](uint32_t i) {
    const guicontrol& c = controltable[i];
    if (!c.handle || !IsWindow(c.handle)) return;
    UINT message = c.kind == "button" ? BM_SETIMAGE : STM_SETIMAGE;
    if (c.icon) SendMessageA(c.handle, message, IMAGE_ICON, reinterpret_cast<LPARAM>(c.icon));
    if (c.bitmap) SendMessageA(c.handle, message, IMAGE_BITMAP, reinterpret_cast<LPARAM>(c.bitmap));
  });
}

int32_t guicreatewindow(HMODULE module) {
  if (classregistered == 0) {
    classregistered = 1;
    registerclass(module);
  }
  uint32_t index = openingwindow;
  if (index == 0) return 0;
  const guirect r = openingrect;
  const textstring title = windowtable[index].title;
  HWND hwnd = CreateWindowExA(windowtable[index].exstyle, classname, title.c_str(),
                              windowtable[index].style, r.x, r.y, r.w, r.h, nullptr, nullptr,
                              module, nullptr);
  windowtable[index].hwnd = hwnd;
  windowtable[index].opened = hwnd ? 1 : 0;
  if (hwnd) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  foundhwnd = hwnd;
  return 0;
}

void guiclosewindow(const textstring& name) {
  uint32_t index = windowindex(name);
  if (index == 0) return;
  if (windowtable[index].opened == 0) guinotice(name + " window yet closed !", "guinotice");
  HWND hwnd = windowtable[index].hwnd;
  // Takes the child controls, the menu bar and its submenus with it.
  if (hwnd) DestroyWindow(hwnd);
  forcontrolsof(name, [](uint32_t i) { releasehandle(controltable[i]); });
  windowtable[index].hwnd = nullptr;
  windowtable[index].menubar = nullptr;
  windowtable[index].opened = 0;
}

void guiclose(const textstring& mode) {
  bool quiet = mode == "nomsg";
  for (uint32_t i = 1, last = lastwindow(); i <= last; ++i) {
    if (windowtable[i].opened == 0) continue;
    const textstring name = windowtable[i].name;
    if (!quiet) guinotice(name + " : window closed by guiclose !", "guinotice");
    guiclosewindow(name);
  }

  releasepicture(windowicon);

  for (uint32_t i = 1, last = lastcontrol(); i <= last; ++i) {
    releasepictures(controltable[i]);
    releasehandle(controltable[i]);
  }

  UnregisterClassA(classname, hmodule);

  // The button-face brush is a system brush; deleting it does no harm.
  deleteobject(classbrush);
  deleteobject(editbrush);
  deleteobject(listboxbrush);
  deleteobject(editfont);
  deleteobject(staticfont);
  deleteobject(listboxfont);
  deleteobject(buttonfont);

  classregistered = 0;
}

void guiend(const textstring& mode) {
  if (classregistered == 1) guiclose(mode);
  PostQuitMessage(0);
  ExitProcess(0);
}

int32_t guiwindowopened(const textstring& name) {
  uint32_t index = guifind(name);
  if (lookupkind != "window") return 0;
  return windowtable[index].opened;
}

int32_t guiwindowstate(const textstring& name) { return guiwindowopened(name); }

void guigetrect(const textstring& name, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
  HWND hwnd = guigethwnd(name);
  if (!hwnd) return;
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  RECT r = {};
  GetWindowRect(hwnd, &r);
  x = r.left;
  y = r.top;
  w = r.right - r.left;
  h = r.bottom - r.top;
}

void guimove(const textstring& name, int32_t x, int32_t y, int32_t w, int32_t h) {
  HWND hwnd = guigethwnd(name);
  if (hwnd) MoveWindow(hwnd, x, y, w, h, TRUE);
}

void guishownoactivate(const textstring& name) {
  HWND hwnd = guigethwnd(name);
  if (hwnd) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}
