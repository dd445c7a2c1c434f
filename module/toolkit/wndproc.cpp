// The toolkit's window procedure: child controls created on WM_CREATE, commands,
// size, close, key and mouse events routed to the handlers in the tables,
// graphic boxes painted, and the control-colour answers.
#include "wndproc.h"

#include "colours.h"

// ---- Event variables -----------------------------------------------------------
// One set per module, written on the window thread only.
HWND eventhwnd = nullptr;
LPARAM eventlparam = 0;
WPARAM eventwparam = 0;
int32_t eventcode = 0;
int32_t eventkey = 0;
int32_t eventmsg = 0;
int32_t mousex = 0;
int32_t mousey = 0;

// A handler may close its window, reset the tables or open other windows. So
// every handler below is called last: after it returns, nothing of the tables
// is read again for that message.
//
// A message's window entry is windowofhandle of its window: 0 for a window not
// in the table, also one still inside CreateWindowExA, whose result is stored
// only once it returns (so WM_CREATE works from openingwindow instead).

namespace {

constexpr DWORD childbits = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;  // 0x54000000

void createchildren(HWND hwnd) {
  if (windowicon) SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowicon));
  if (openingwindow == 0) return;
  forcontrolsof(windowtable[openingwindow].name, [hwnd](uint32_t i) {
    const guicontrol& c = controltable[i];
    if (c.kind == "menuitem" || c.kind == "menu") return;
    // Copied first: creating a child sends its parent messages of its own.
    const textstring kind = c.kind, text = c.text;
    DWORD style = c.style | childbits;
    int32_t x = c.x, y = c.y, w = c.w, h = c.h;
    HWND child =
        CreateWindowExA(0, kind.c_str(), text.c_str(), style, x, y, w, h, hwnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(i)), hmodule, nullptr);
    controltable[i].handle = child;
  });
}

void command(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  uint32_t code = HIWORD(wparam);
  if (code != 0 && code != 1) return;
  uint32_t id = LOWORD(wparam);
  if (id >= 1 && id <= ngui) {
    const guicontrol& c = controltable[id];
    if (lparam != reinterpret_cast<LPARAM>(c.handle) && c.kind != "menuitem") return;
    guihandler handler = c.oncommand;
    currentcontrol = id;
    foundhwnd = c.handle;
    eventcode = static_cast<int32_t>(code);
    eventhwnd = hwnd;
    eventlparam = lparam;
    eventwparam = wparam;
    if (handler) handler();
    return;
  }
  if (id >= usersubmin && id <= usersubmax) {
    guihandler handler = usersub[id];
    if (handler) handler();
  }
}

void windowevent(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                 guihandler guiwindow::*field) {
  uint32_t i = windowofhandle(hwnd);
  if (i == 0) return;
  guihandler handler = windowtable[i].*field;
  if (!handler) return;
  eventhwnd = hwnd;
  eventlparam = lparam;
  eventwparam = wparam;
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    eventkey = static_cast<int32_t>(wparam);
    eventmsg = static_cast<int32_t>(message);
  }
  handler();
}

// The right and bottom edges belong to the control: the hit area is w + 1 by
// h + 1 pixels, in the geometry the table holds (not the child's own).
void mouseevent(HWND hwnd, LPARAM lparam, guihandler guicontrol::*field) {
  uint32_t i = windowofhandle(hwnd);
  if (i == 0) return;
  const textstring window = windowtable[i].name;
  // Unsigned 16-bit halves: a position left of or above the client area reads
  // as a large number and hits nothing at an ordinary position.
  int32_t x = static_cast<int32_t>(LOWORD(lparam));
  int32_t y = static_cast<int32_t>(HIWORD(lparam));
  // Names are compared only for controls that have this message's handler.
  uint32_t hit = firstcontrol([&](const guicontrol& c) {
    if (!(c.*field) || c.windowpart != window) return false;
    // Signed 32-bit sums, wrapping as the platform's integers do.
    int32_t right = static_cast<int32_t>(static_cast<uint32_t>(c.x) + static_cast<uint32_t>(c.w));
    int32_t bottom = static_cast<int32_t>(static_cast<uint32_t>(c.y) + static_cast<uint32_t>(c.h));
    return x >= c.x && x <= right && y >= c.y && y <= bottom;
  });
  if (hit == 0) return;
  const guicontrol& c = controltable[hit];
  guihandler handler = c.*field;
  mousex = x - c.x;
  mousey = y - c.y;
  handler();
}

void paint(HWND hwnd, uint32_t window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  forcontrolsof(windowtable[window].name, [dc](uint32_t i) {
    const guicontrol& c = controltable[i];
    if (!c.image) return;
    putimage(c.image);
    // Without a frame buffer there is nothing to copy from.
    void* pixels = framebufferpointer();
    if (!pixels) return;
    StretchDIBits(dc, c.x, c.y, c.w, c.h, 0, 0, c.w, c.h, pixels,
                  reinterpret_cast<const BITMAPINFO*>(&framebufferheader), DIB_RGB_COLORS, SRCCOPY);
  });
  EndPaint(hwnd, &ps);
}

HGDIOBJ orwhite(HBRUSH brush) {
  return brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(WHITE_BRUSH);
}

}  // namespace

LRESULT CALLBACK guiwndproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      createchildren(hwnd);
      break;
    case WM_DESTROY:
      return 0;  // no quit message: the thread's loop belongs to the program
    case WM_SIZE:
      windowevent(hwnd, message, wparam, lparam, &guiwindow::onresize);
      return 0;
    case WM_CLOSE:
      // The window is never destroyed here: its onclose decides.
      windowevent(hwnd, message, wparam, lparam, &guiwindow::onclose);
      return 0;
    case WM_PAINT: {
      uint32_t window = windowofhandle(hwnd);
      if (window == 0) break;
      paint(hwnd, window);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      windowevent(hwnd, message, wparam, lparam, &guiwindow::onkeyboard);
      break;
    case WM_COMMAND:
      command(hwnd, wparam, lparam);
      break;
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (editfont) SelectObject(dc, editfont);
      SetTextColor(dc, edittextcolor);
      SetBkColor(dc, editbkcolor);
      return reinterpret_cast<LRESULT>(orwhite(editbrush));
    }
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (listboxfont) SelectObject(dc, listboxfont);
      SetTextColor(dc, listboxtextcolor);
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(orwhite(listboxbrush));
    }
    case WM_CTLCOLORBTN:
      if (buttonfont) SelectObject(reinterpret_cast<HDC>(wparam), buttonfont);
      break;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (staticfont) SelectObject(dc, staticfont);
      SetTextColor(dc, statictextcolor);
      if (windowcolor) SetBkColor(dc, windowcolor);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    case WM_MOUSEMOVE:
      mouseevent(hwnd, lparam, &guicontrol::onmovemouse);
      break;
    case WM_LBUTTONDOWN:
      mouseevent(hwnd, lparam, &guicontrol::onleftmouse);
      break;
    case WM_LBUTTONUP:
      mouseevent(hwnd, lparam, &guicontrol::onleftmouseup);
      break;
    case WM_RBUTTONDOWN:
      mouseevent(hwnd, lparam, &guicontrol::onrightmouse);
      break;
    case WM_RBUTTONUP:
      mouseevent(hwnd, lparam, &guicontrol::onrightmouseup);
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
