// Menus: registering menus and items in the control table, building them on
// an open window's menu bar, and changing an item's state or text. Everything
// here runs on the thread that owns the window.
#include "menus.h"

#include <cstddef>

#include "notices.h"

namespace {

// MENUITEMINFOA without its last field (hbmpItem): the record's first form,
// which every version of the platform accepts.
constexpr UINT menuiteminfosize = 44;
static_assert(offsetof(MENUITEMINFOA, hbmpItem) == menuiteminfosize, "MENUITEMINFOA layout");

HMENU asmenu(HWND handle) { return reinterpret_cast<HMENU>(handle); }

// Registers a menu or an item the way a control factory does. Returns the
// entry (0 when guiaddcontrol refused it) and whether the name was already
// registered before this call.
uint32_t registermenuentry(const textstring& kind, const textstring& name, const textstring& text,
                           guihandler handler, int32_t flags, bool& reregistered) {
  uint32_t before = ngui;
  newkind = kind;
  newstyle = static_cast<DWORD>(flags);
  guiaddcontrol(name, text, handler, 0, 0, 0, 0, 0);
  uint32_t entry = currentcontrol;
  reregistered = entry != 0 && ngui == before;
  return entry;
}

// The open window that windowpart names, or 0 after the notice that says why not.
uint32_t openwindowfor(const textstring& windowpart, const textstring& caption) {
  uint32_t window = guifind(windowpart);
  if (window == 0 || lookupkind != "window") {
    guinotice("window not found : " + windowpart, caption);
    return 0;
  }
  if (windowtable[window].opened == 0) {
    guinotice("window not opened : " + windowpart, caption);
    return 0;
  }
  return window;
}

// The drop-down menu of an existing menu entry, for the item routines: the
// checks of setmenuitemstate and setmenutext, each with its notice.
HMENU itemmenu(const textstring& menuname, const textstring& caption) {
  uint32_t entry = guifind(menuname);
  // A window of that name would hand back a window index, which must not be
  // read as a control entry.
  if (entry == 0 || lookupkind != "control") {
    guinotice("menu not found : " + menuname, caption);
    return nullptr;
  }
  textstring windowpart = controltable[entry].windowpart;
  uint32_t window = openwindowfor(windowpart, caption);
  if (window == 0) return nullptr;
  if (windowtable[window].menubar == nullptr) {
    guinotice("window has no menu opened : " + windowpart, caption);
    return nullptr;
  }
  HMENU menu = asmenu(guigethwnd(menuname));
  if (menu == nullptr) {
    guinotice("menu not found : " + menuname, caption);
    return nullptr;
  }
  return menu;
}

}  // namespace

void addmenu(const textstring& name, const textstring& text, int32_t flags) {
  bool reregistered = false;
  uint32_t entry = registermenuentry("menu", name, text, nullptr, flags, reregistered);
  guicontrol& menu = controltable[entry];
  if (reregistered && menu.handle != nullptr) {
    guinotice(name + " : yet exists !", "addmenu");
    return;
  }
  uint32_t window = openwindowfor(menu.windowpart, "addmenu");
  if (window == 0) return;
  guiwindow& owner = windowtable[window];
  if (owner.menubar == nullptr) owner.menubar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  menu.handle = reinterpret_cast<HWND>(popup);
  AppendMenuA(owner.menubar, static_cast<UINT>(flags), reinterpret_cast<UINT_PTR>(popup),
              text.c_str());
  SetMenu(owner.hwnd, owner.menubar);
}

void addmenuitem(const textstring& name, const textstring& text, guihandler handler,
                 int32_t flags) {
  bool reregistered = false;
  uint32_t entry = registermenuentry("menuitem", name, text, handler, flags, reregistered);
  guicontrol& item = controltable[entry];
  if (reregistered && item.handle != nullptr) {
    guinotice(name + " : yet exists !", "addmenuitem");
    return;
  }
  uint32_t window = openwindowfor(item.windowpart, "addmenuitem");
  if (window == 0) return;
  guiwindow& owner = windowtable[window];
  if (owner.menubar == nullptr) {
    guinotice("window has no menu opened : " + item.windowpart, "addmenuitem");
    return;
  }
  // "win.file.open" belongs to the menu "win.file": the name up to its second point.
  textstring menuname = textleft(name, textfind(name, textfind(name, 1, ".") + 1, ".") - 1);
  HMENU popup = asmenu(guigethwnd(menuname));
  if (popup == nullptr) {
    guinotice("menu not found : " + menuname, "addmenuitem");
    return;
  }
  AppendMenuA(popup, static_cast<UINT>(flags), entry, text.c_str());
  item.handle = reinterpret_cast<HWND>(1);
  SetMenu(owner.hwnd, owner.menubar);
}

void setmenuitemstate(const textstring& menuname, int32_t position, int32_t state) {
  if (position == 0) return;
  HMENU menu = itemmenu(menuname, "setmenuitemstate");
  if (menu == nullptr) return;
  MENUITEMINFOA info{};
  info.cbSize = menuiteminfosize;
  info.fMask = MIIM_STATE;
  info.fState = static_cast<UINT>(state);
  SetMenuItemInfoA(menu, static_cast<UINT>(position - 1), TRUE, &info);
}

void checkmenuitem(const textstring& menuname, int32_t position) {
  setmenuitemstate(menuname, position, MFS_CHECKED);
}

void uncheckmenuitem(const textstring& menuname, int32_t position) {
  setmenuitemstate(menuname, position, 0);
}

void enablemenuitem(const textstring& menuname, int32_t position) {
  setmenuitemstate(menuname, position, 0);
}

void disablemenuitem(const textstring& menuname, int32_t position) {
  setmenuitemstate(menuname, position, MFS_DISABLED);
}

void setmenutext(const textstring& menuname, int32_t position, const textstring& text) {
  if (position == 0) return;
  HMENU menu = itemmenu(menuname, "setmenutext");
  if (menu == nullptr) return;
  char buffer[256] = {};
  textstring shown = textfrombytes(text.c_str(), 254);
  shown.copy(buffer, shown.size());
  MENUITEMINFOA info{};
  info.cbSize = menuiteminfosize;
  info.fMask = MIIM_TYPE;
  info.fType = MFT_STRING;
  info.dwTypeData = buffer;
  info.cch = static_cast<UINT>(shown.size());
  SetMenuItemInfoA(menu, static_cast<UINT>(position - 1), TRUE, &info);
}
