// The message pump on the test's own queue: the bound of 1000 messages a call,
// the quit message, guiwaitevent, and the Enter key and key state driven by
// real key presses.
#include <gtest/gtest.h>

#include <thread>

#include "testsupport.h"
#include "window_testkit.h"

using namespace windowtest;

namespace {

// The pump's flags belong to the process; each test starts from load values.
class pump : public toolkit {
protected:
  void SetUp() override {
    toolkit::SetUp();
    quitseen = 0;
    enterlatch = 0;
  }
};

constexpr UINT counted = WM_APP + 7;
int dispatched = 0;

LRESULT CALLBACK countingproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == counted) {
    ++dispatched;
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// A plain window of the test's own that counts the messages it is handed.
HWND countingwindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = countingproc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "pumpcounter";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "pumpcounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
  drain();
  dispatched = 0;
  return hwnd;
}

int waitingmessages() {
  int n = 0;
  MSG m;
  while (PeekMessageA(&m, nullptr, counted, counted, PM_REMOVE)) ++n;
  return n;
}

TEST_F(pump, one_call_handles_at_most_a_thousand_messages) {
  HWND counter = countingwindow();
  for (int i = 0; i < 1500; ++i) ASSERT_TRUE(PostMessageA(counter, counted, i, 0));
  guipollevents();
  EXPECT_EQ(dispatched, 1000);
  guipollevents();
  EXPECT_EQ(dispatched, 1500);
  EXPECT_EQ(quitseen, 0);
  DestroyWindow(counter);
}

TEST_F(pump, a_quit_message_ends_the_pass_and_turns_the_pump_off_for_good) {
  HWND counter = countingwindow();
  for (int i = 0; i < 5; ++i) PostMessageA(counter, counted, i, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0);
  for (int i = 0; i < 5; ++i) PostMessageA(counter, counted, i, 0);
  enterlatch = 1;  // Enter is up: the key's step clears it, also in this call
  guipollevents();
  EXPECT_EQ(dispatched, 5);
  EXPECT_EQ(quitseen, 1);
  EXPECT_EQ(enterlatch, 0);

  enterlatch = 1;
  guipollevents();  // returns at once: no message, no key
  EXPECT_EQ(dispatched, 5);
  EXPECT_EQ(enterlatch, 1);
  EXPECT_EQ(waitingmessages(), 5);
  DestroyWindow(counter);
}

TEST_F(pump, waitevent_waits_for_one_message_and_dispatches_it) {
  HWND counter = countingwindow();
  DWORD thread = GetCurrentThreadId();
  std::thread poster([counter] {
    Sleep(400);
    PostMessageA(counter, counted, 0, 0);
  });
  double start = host::seconds();
  guiwaitevent();
  double waited = (host::seconds() - start) * 1000.0;
  poster.join();
  EXPECT_EQ(dispatched, 1);
  EXPECT_GE(waited, 300.0);

  // A quit message taken by the wait is dropped, and quitseen stays 0.
  std::thread quitter([thread] {
    Sleep(400);
    PostThreadMessageA(thread, WM_QUIT, 0, 0);
  });
  guiwaitevent();
  quitter.join();
  EXPECT_EQ(quitseen, 0);
  EXPECT_EQ(dispatched, 1);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

  // After quitseen, the wait still takes and dispatches messages.
  quitseen = 1;
  PostMessageA(counter, counted, 0, 0);
  guiwaitevent();
  EXPECT_EQ(dispatched, 2);
  DestroyWindow(counter);
}

// A key pressed on the virtual desktop's keyboard, let go whatever happens.
class heldkey {
public:
  explicit heldkey(BYTE key) : key(key) {}
  ~heldkey() { release(); }
  void press() {
    keybd_event(key, 0, 0, 0);
    down = true;
  }
  void release() {
    if (down) keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    down = false;
  }

private:
  BYTE key;
  bool down = false;
};

// Pumps with guipollevents for a while, as the window thread's loop does.
void passes(int count) {
  for (int i = 0; i < count; ++i) {
    guipollevents();
    Sleep(20);
  }
}

// Pumps until the key's state has reached the latch (key events travel
// through the desktop's input first), at most a few seconds.
bool latchbecomes(int32_t value) {
  for (int i = 0; i < 150; ++i) {
    passes(1);
    if (enterlatch == value) return true;
  }
  return false;
}

int enters[4];
void enterone() { ++enters[1]; }
void entertwo() { ++enters[2]; }

bool takeforeground(HWND win) {
  for (int i = 0; i < 50; ++i) {
    SetForegroundWindow(win);
    passes(1);
    if (GetForegroundWindow() == win) return true;
  }
  return false;
}

TEST_F(pump, enter_runs_the_focused_controls_command_once_per_press) {
  uint32_t one = addcontrol("win.one", "button", "one", 0, 10, 10, 60, 25, enterone);
  addcontrol("win.two", "button", "two", 0, 80, 10, 60, 25, entertwo);
  addcontrol("win.bare", "button", "bare", 0, 150, 10, 60, 25);
  addcontrol("win.combo", "combobox", "combo", WS_VSCROLL | CBS_DROPDOWN, 10, 50, 80, 200,
             entertwo);
  HWND win = openwindow("win");
  ASSERT_TRUE(takeforeground(win));
  currentcontrol = 42;
  heldkey enter(VK_RETURN);

  struct step {
    const char* what;
    const char* focus;  // control name, "" for the window itself, "combo edit"
    bool press;
    int one, two;  // counts after the step
  };
  const step steps[] = {
      {"press on one", "win.one", true, 1, 0},
      {"held through more passes", "win.one", true, 1, 0},
      {"focus moves while held", "win.two", true, 1, 0},
      {"released", "win.two", false, 1, 0},
      {"pressed again on two", "win.two", true, 1, 1},
      {"released", "win.one", false, 1, 1},
      {"pressed again on one", "win.one", true, 2, 1},
      {"released", "win.bare", false, 2, 1},
      {"control without oncommand", "win.bare", true, 2, 1},
      {"released", "", false, 2, 1},
      {"focus on the window itself", "", true, 2, 1},
      {"released", "combo edit", false, 2, 1},
      {"focus in the combo box's edit field", "combo edit", true, 2, 1},
      {"released", "win.one", false, 2, 1},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    std::string focus = s.focus;
    if (focus.empty()) {
      SetFocus(win);
    } else if (focus == "combo edit") {
      SetFocus(GetWindow(guigethwnd("win.combo"), GW_CHILD));
    } else {
      SetFocus(guigethwnd(focus));
    }
    if (s.press) {
      enter.press();
    } else {
      enter.release();
    }
    EXPECT_TRUE(latchbecomes(s.press ? 1 : 0));
    passes(4);
    EXPECT_EQ(enters[1], s.one);
    EXPECT_EQ(enters[2], s.two);
  }
  EXPECT_EQ(currentcontrol, 42u);  // Enter writes no event state
  (void)one;
}

TEST_F(pump, enter_without_focus_runs_nothing) {
  uint32_t orphan = addcontrol("gone.x", "button", "x", 0, 10, 10, 60, 25, enterone);
  ASSERT_EQ(controltable[orphan].handle, nullptr);
  HWND win = openwindow("win");
  ASSERT_TRUE(takeforeground(win));
  SetFocus(nullptr);
  ASSERT_EQ(GetFocus(), nullptr);
  enters[1] = 0;
  heldkey enter(VK_RETURN);
  enter.press();
  EXPECT_TRUE(latchbecomes(1));
  passes(4);
  EXPECT_EQ(enters[1], 0);
}

TEST_F(pump, key_down_follows_the_key_state) {
  HWND win = openwindow("win");
  ASSERT_TRUE(takeforeground(win));
  heldkey key(VK_F9);
  passes(2);
  EXPECT_EQ(guikeydown(VK_F9), 0);
  key.press();
  for (int i = 0; i < 150 && guikeydown(VK_F9) == 0; ++i) passes(1);
  EXPECT_EQ(guikeydown(VK_F9), -1);
  key.release();
  for (int i = 0; i < 150 && guikeydown(VK_F9) != 0; ++i) passes(1);
  EXPECT_EQ(guikeydown(VK_F9), 0);
}

}  // namespace
