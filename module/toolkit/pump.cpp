// Message pump and key state: guipollevents (bounded, never blocking, with the
// Enter latch), guiwaitevent and guikeydown.
#include "pump.h"

#include <windows.h>

// ---- Pump state ------------------------------------------------------------------
// One per module, written only by the thread that pumps (the window thread).
int32_t quitseen = 0;
int32_t enterlatch = 0;

namespace {

constexpr int32_t messagesperpass = 1000;

bool keyisdown(int32_t key) { return (GetKeyState(key) & 0x8000) != 0; }

// The Enter key runs the oncommand of the control whose child window has the
// focus, without touching currentcontrol or the event variables.
void enterkey() {
  if (!keyisdown(VK_RETURN)) {
    enterlatch = 0;
    return;
  }
  if (enterlatch == 1) return;
  enterlatch = 1;
  HWND focus = GetFocus();
  if (!focus) return;
  uint32_t i = controlofhandle(focus);
  if (i == 0) return;
  guihandler handler = controltable[i].oncommand;
  if (handler) handler();
}

}  // namespace

void guipollevents() {
  if (quitseen) return;
  BOOL last = 1;
  int32_t n = 0;
  MSG message;
  while (last != 0 && n < messagesperpass) {
    ++n;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) break;
    last = GetMessageA(&message, nullptr, 0, 0);
    // -1 is a platform error: nothing to dispatch, but the turn still counts.
    if (last != 0 && last != -1) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  if (last == 0) quitseen = 1;
  enterkey();
}

// A quit message taken here is dropped without setting quitseen.
void guiwaitevent() {
  guipollevents();
  MSG message;
  BOOL result = GetMessageA(&message, nullptr, 0, 0);
  if (result == 0 || result == -1 || message.message == WM_QUIT) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

int32_t guikeydown(int32_t key) { return keyisdown(key) ? -1 : 0; }
