// The window procedure on real windows driven by real messages: child
// controls created on WM_CREATE, commands and user callbacks, the mouse hit
// test, close, size and key handlers, painting and the control colours.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testsupport.h"
#include "window_testkit.h"

using namespace windowtest;

namespace {

using procedure = toolkit;

// What a handler saw when it ran.
struct call {
  int which;
  uint32_t control;
  HWND found;
  int32_t code;
  HWND hwnd;
  LPARAM lparam;
  WPARAM wparam;
  int32_t key;
  int32_t msg;
  int32_t mx;
  int32_t my;
};
// Each handler appends here, because handlers take no arguments and can only report through the
// toolkit's globals. Every test clears it right before the action it checks.
std::vector<call> calls;

// Copies the toolkit's event globals at the moment the handler runs, so later messages that
// overwrite those globals don't change what the test compares.
void record(int which) {
  calls.push_back({which, currentcontrol, foundhwnd, eventcode, eventhwnd, eventlparam, eventwparam,
                   eventkey, eventmsg, mousex, mousey});
}
// The five handlers differ only in the number they record, which lets a test tell which trap or
// callback ran.
void handler1() { record(1); }
void handler2() { record(2); }
void handler3() { record(3); }
void handler4() { record(4); }
void handler5() { record(5); }

TEST_F(procedure, registered_controls_become_child_windows_of_what_they_registered) {
  struct childcase {
    const char* name;
    const char* kind;
    const char* classname;
    const char* text;
    DWORD style;
    int32_t x, y, w, h;
  };
  // The loop below compares controltable[1] to controltable[6] with these rows, so they must be
  // registered first and in this order after the fixture's reset.
  const childcase cases[] = {
      {"win.quit", "button", "Button", "quit", WS_BORDER, 20, 70, 50, 30},
      {"win.tvol", "static", "Static", "gain(db)", SS_LEFT, 20, 4, 60, 16},
      {"win.check", "button", "Button", "crestmaker", BS_CHECKBOX, 120, 75, 120, 20},
      {"win.edit", "edit", "Edit", "typed", ES_MULTILINE | ES_WANTRETURN, 200, 100, 80, 40},
      {"win.vol", "combobox", "ComboBox", "", WS_VSCROLL | CBS_DROPDOWN, 20, 23, 60, 300},
      {"win.list", "listbox", "ListBox", "", WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 100,
       150, 80, 60},
  };
  HICON small = makeicon();
  // Set before the window opens; the small icon the window reports must be this one.
  windowicon = small;
  for (const childcase& c : cases) addcontrol(c.name, c.kind, c.text, c.style, c.x, c.y, c.w, c.h);
  // Neither another window's control nor a menu gets a child window here.
  uint32_t foreign = addcontrol("other.quit", "button", "quit", 0, 20, 70, 50, 30);
  // A popup menu and its item are registered on the window itself, yet neither gets a child
  // window, as checked at the end of the test.
  uint32_t menu = addcontrol("win.file", "menu", "file", MF_POPUP, 0, 0, 0, 0);
  uint32_t item = addcontrol("win.file.open", "menuitem", "open", 0, 0, 0, 0, 0);

  HWND win = openwindow("win", 40, 40, 400, 300);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(win, WM_GETICON, ICON_SMALL, 0)), small);
  for (uint32_t i = 1; i <= 6; ++i) {
    const childcase& c = cases[i - 1];
    SCOPED_TRACE(c.name);
    HWND child = controltable[i].handle;
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(child), win);
    // A child's dialog identifier is its index in the control table. The command tests depend on
    // this when they build WPARAMs from indices.
    EXPECT_EQ(GetDlgItem(win, static_cast<int>(i)), child);
    EXPECT_EQ(GetDlgCtrlID(child), static_cast<int>(i));
    EXPECT_STRCASEEQ(classof(child).c_str(), c.classname);
    // The window text is compared only for kinds other than combo and list boxes.
    if (strcmp(c.kind, "combobox") != 0 && strcmp(c.kind, "listbox") != 0) {
      EXPECT_EQ(textof(child), c.text);
    }
    // The list controls keep their scroll bar style to themselves.
    DWORD expected = (c.style | 0x54000000) & ~static_cast<DWORD>(WS_VSCROLL);
    // A mask test: every expected bit must be set, while extra bits added by the toolkit or the
    // platform are allowed.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & expected, expected);
    EXPECT_EQ(GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // childrect maps the rectangle into the parent's client coordinates, so it can be compared
    // with the x and y the control was registered with.
    RECT r = childrect(child);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.w);
    // A combo box's h is the height with its list dropped down, which the
    // control itself rounds to whole entries.
    if (strcmp(c.kind, "combobox") != 0) {
      EXPECT_EQ(r.bottom - r.top, c.h);
    }
  }
  // The control registered under "other." has no open window of its own here, so its handle stays
  // null, just like the menu's and the item's.
  EXPECT_EQ(controltable[foreign].handle, nullptr);
  EXPECT_EQ(controltable[menu].handle, nullptr);
  EXPECT_EQ(controltable[item].handle, nullptr);
}

TEST_F(procedure, commands_of_controls_run_their_handlers_with_the_event_variables) {
  uint32_t button = addcontrol("win.b", "button", "b", WS_BORDER, 5, 5, 50, 20, handler1);
  uint32_t combo =
      addcontrol("win.c", "combobox", "combo", WS_VSCROLL | CBS_DROPDOWN, 70, 5, 80, 200, handler2);
  HWND win = openwindow("win");
  HWND b = guigethwnd("win.b");
  HWND c = guigethwnd("win.c");
  calls.clear();
  // Zeroed so the checks below prove that the click itself made the button current.
  currentcontrol = 0;

  // A BM_CLICK makes the button notify its parent with WM_COMMAND and BN_CLICKED (0). The drain
  // then runs whatever was queued as a result.
  SendMessageA(b, BM_CLICK, 0, 0);
  drain();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].which, 1);
  EXPECT_EQ(calls[0].control, button);
  EXPECT_EQ(calls[0].found, b);
  EXPECT_EQ(calls[0].code, 0);
  EXPECT_EQ(calls[0].hwnd, win);
  EXPECT_EQ(calls[0].lparam, reinterpret_cast<LPARAM>(b));
  // The low word is the table index, which doubles as the child identifier; the high word is the
  // notification code.
  EXPECT_EQ(calls[0].wparam, MAKEWPARAM(button, BN_CLICKED));
  EXPECT_EQ(guicontrolname(), "win.b");

  // A pick in the list: the selection changes, and the parent hears of it.
  SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("10"));
  SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("9"));
  // CB_SETCURSEL doesn't send CBN_SELCHANGE by itself, so the test sends the notification to the
  // parent by hand below.
  SendMessageA(c, CB_SETCURSEL, 1, 0);
  calls.clear();
  SendMessageA(win, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].which, 2);
  // CBN_SELCHANGE is 1, and that is what the handler sees in eventcode.
  EXPECT_EQ(calls[0].code, 1);
  EXPECT_EQ(calls[0].control, combo);

  // Drop-down and double click call nothing.
  calls.clear();
  // These notification codes lie outside 0 and 1, which are the only codes the table in the next
  // test lets through.
  SendMessageA(win, WM_COMMAND, MAKEWPARAM(combo, CBN_DROPDOWN), reinterpret_cast<LPARAM>(c));
  SendMessageA(win, WM_COMMAND, MAKEWPARAM(combo, CBN_DBLCLK), reinterpret_cast<LPARAM>(c));
  EXPECT_TRUE(calls.empty());
}

TEST_F(procedure, command_identifiers_at_the_edges_of_controls_and_user_callbacks) {
  uint32_t button = addcontrol("win.b", "button", "b", 0, 5, 5, 50, 20, handler1);
  uint32_t bare = addcontrol("win.n", "button", "n", 0, 60, 5, 50, 20);  // no oncommand
  uint32_t item = addcontrol("win.file.open", "menuitem", "open", 0, 0, 0, 0, 0, handler2);
  // Gives the menu item a non-null handle. The end of the test checks that foundhwnd carries
  // exactly this value when the item's command arrives.
  controltable[item].handle = reinterpret_cast<HWND>(1);
  HWND win = openwindow("win");
  // A second window supplies a real handle that belongs to no control of "win", for the
  // foreign-lParam row.
  HWND other = openwindow("other", 400, 40);
  HWND b = guigethwnd("win.b");
  usersub[usersubmin] = handler3;
  usersub[usersubmax] = handler4;
  usersub[999] = handler5;     // never consulted: below the user range
  usersub[button] = handler5;  // never consulted: a control's index

  struct commandcase {
    const char* what;
    UINT id;
    UINT code;
    LPARAM lparam;
    int called;  // handler number, 0 for none
  };
  // Rows, worked through: a control's command runs its handler only when lParam is that control's
  // own handle, while a menu item runs with lParam 0. Codes 0 and 1 are accepted and codes 2 and 5
  // are not. Identifiers from the last control up to 999 run nothing. Identifiers usersubmin to
  // usersubmax run usersub entries.
  const commandcase cases[] = {
      {"button", button, 0, reinterpret_cast<LPARAM>(b), 1},
      {"foreign lParam", button, 0, reinterpret_cast<LPARAM>(other), 0},
      {"menu command lParam 0", button, 0, 0, 0},
      {"menu item", item, 0, 0, 2},
      {"accelerator on menu item", item, 1, 0, 2},
      {"code 2", item, 2, 0, 0},
      {"id 0", 0, 0, 0, 0},
      {"above the controls", item + 1, 0, 0, 0},
      {"999", 999, 0, 0, 0},
      {"1000", usersubmin, 0, 0, 3},
      {"usersubmax", usersubmax, 0, 0, 4},
      {"usersubmax + 1", usersubmax + 1, 0, 0, 0},
      {"1000 with code 1", usersubmin, 1, 0, 3},
      {"1000 with code 5", usersubmin, 5, 0, 0},
  };
  for (const commandcase& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    // A marker value, so the test can tell whether the procedure wrote currentcontrol.
    currentcontrol = 77;
    LRESULT result = SendMessageA(win, WM_COMMAND, MAKEWPARAM(c.id, c.code), c.lparam);
    // WM_COMMAND is answered with 0 in every row, whether or not anything ran.
    EXPECT_EQ(result, 0);
    if (c.called == 0) {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(currentcontrol, 77u);
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].which, c.called);
      // Rows 3 and 4 are usersub callbacks. For these the procedure sets no control, so the marker
      // 77 survives.
      if (c.called >= 3) {
        EXPECT_EQ(calls[0].control, 77u);  // a user callback writes nothing
      } else {
        EXPECT_EQ(calls[0].control, c.id);
        EXPECT_EQ(calls[0].code, static_cast<int32_t>(c.code));
        EXPECT_EQ(calls[0].hwnd, win);
      }
    }
  }
  // The menu item's handle is the value 1.
  calls.clear();
  SendMessageA(win, WM_COMMAND, MAKEWPARAM(item, 0), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].found, reinterpret_cast<HWND>(1));
  // A control without oncommand still becomes the current control.
  SendMessageA(win, WM_COMMAND, MAKEWPARAM(bare, 0), reinterpret_cast<LPARAM>(guigethwnd("win.n")));
  EXPECT_EQ(currentcontrol, bare);
  EXPECT_EQ(foundhwnd, guigethwnd("win.n"));
}

TEST_F(procedure, mouse_traps_follow_the_stored_rectangle_edges_included) {
  // Two overlapping statics with left-button traps, an earlier one without,
  // and another window's control at the same place.
  uint32_t plain = addcontrol("win.plain", "static", "", 0, 10, 20, 30, 40);
  uint32_t first = addcontrol("win.first", "static", "", 0, 10, 20, 30, 40);
  uint32_t second = addcontrol("win.second", "static", "", 0, 30, 50, 30, 40);
  // The other window's control sits at the same coordinates. It must never fire for clicks on
  // "win".
  uint32_t foreign = addcontrol("other.x", "static", "", 0, 10, 20, 30, 40);
  controltable[first].onleftmouse = handler1;
  controltable[second].onleftmouse = handler2;
  controltable[foreign].onleftmouse = handler3;
  controltable[plain].onrightmouse = handler4;
  HWND win = openwindow("win");
  openwindow("other", 400, 40);
  // Clears the messages produced by opening the windows, so only the posted clicks reach the
  // handlers.
  drain();

  struct hitcase {
    int x, y;
    int called;
    int mx, my;
  };
  // mx and my are offsets from the hit control's top-left corner. For example, (41,60) misses
  // "first", whose rectangle runs from 10 to 40 and 20 to 60, but hits "second", which spans 30 to
  // 60 and 50 to 90. The offsets are then 41-30 = 11 and 60-50 = 10.
  const hitcase cases[] = {
      {10, 20, 1, 0, 0},                           // top-left corner
      {40, 60, 1, 30, 40},                         // x + w, y + h: still inside
      {41, 60, 2, 11, 10},                         // one pixel right of the first: the second's
      {40, 61, 2, 10, 11}, {61, 91, 0, 0, 0},      // right of and below the second
      {9, 20, 0, 0, 0},    {35, 55, 1, 25, 35},    // both hold it: the earlier wins
      {60, 90, 2, 30, 40}, {0xFFFF, 20, 0, 0, 0},  // left of the client area reads as 65535
  };
  for (const hitcase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    calls.clear();
    currentcontrol = 5;
    // The message is posted rather than sent, so it goes through the toolkit's own poll like a
    // real click would.
    PostMessageA(win, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    guipollevents();
    if (c.called == 0) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].which, c.called);
      EXPECT_EQ(calls[0].mx, c.mx);
      EXPECT_EQ(calls[0].my, c.my);
      EXPECT_EQ(calls[0].control, 5u);  // the pointer's control is not current
    }
  }

  // Each mouse message reaches its own trap.
  struct messagecase {
    UINT message;
    // A pointer to member lets each row name the trap field that should answer its message.
    guihandler guicontrol::*field;
  };
  const messagecase messages[] = {
      {WM_LBUTTONDOWN, &guicontrol::onleftmouse}, {WM_RBUTTONDOWN, &guicontrol::onrightmouse},
      {WM_LBUTTONUP, &guicontrol::onleftmouseup}, {WM_RBUTTONUP, &guicontrol::onrightmouseup},
      {WM_MOUSEMOVE, &guicontrol::onmovemouse},
  };
  // Registered after the window is open. The traps still reach it because the hit test reads the
  // rectangle stored in the table.
  uint32_t target = addcontrol("win.target", "static", "", 0, 200, 150, 20, 20);
  for (const messagecase& m : messages) {
    SCOPED_TRACE(m.message);
    controltable[target].onleftmouse = nullptr;
    // Only one trap field holds a handler in each round, and it is cleared again at the end of the
    // round. This proves that every other mouse message leaves it alone.
    controltable[target].*(m.field) = handler5;
    for (const messagecase& n : messages) {
      calls.clear();
      // Point (205,157) lies inside the target at (200,150), so the expected offsets are 5 and 7.
      PostMessageA(win, n.message, 0, MAKELPARAM(205, 157));
      guipollevents();
      if (n.message == m.message) {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].which, 5);
        EXPECT_EQ(calls[0].mx, 5);
        EXPECT_EQ(calls[0].my, 7);
      } else {
        EXPECT_TRUE(calls.empty()) << n.message;
      }
    }
    controltable[target].*(m.field) = nullptr;
  }
}

TEST_F(procedure, close_and_size_requests_go_to_handlers_and_never_destroy_the_window) {
  HWND win = openwindow("win");
  calls.clear();
  // With no close trap set, WM_CLOSE is still answered with 0 and the window survives.
  EXPECT_EQ(SendMessageA(win, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(win, WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10)), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(IsWindow(win));

  trapclose("win", handler1);
  trapresize("win", handler2);
  PostMessageA(win, WM_CLOSE, 0, 0);
  guipollevents();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].which, 1);
  EXPECT_EQ(calls[0].hwnd, win);
  EXPECT_TRUE(IsWindow(win));
  EXPECT_EQ(guiwindowopened("win"), 1);

  calls.clear();
  // Resizing sends one or more WM_SIZE messages, so the checks use the last recorded call.
  guimove("win", 40, 40, 360, 260);
  ASSERT_GE(calls.size(), 1u);
  RECT client;
  GetClientRect(win, &client);
  EXPECT_EQ(calls.back().which, 2);
  EXPECT_EQ(calls.back().hwnd, win);
  // The size handler sees the new client width and height packed into lParam, as the platform
  // sends them.
  EXPECT_EQ(calls.back().lparam, MAKELPARAM(client.right, client.bottom));
  EXPECT_EQ(calls.back().wparam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST_F(procedure, keys_reach_the_handler_of_the_window_that_has_them) {
  HWND one = openwindow("one", 40, 40);
  HWND two = openwindow("two", 400, 40);
  trapkeyboard("one", handler1);
  trapkeyboard("two", handler2);
  drain();
  struct keycase {
    HWND window;
    UINT message;
    WPARAM key;
    int called;
  };
  const keycase cases[] = {
      {two, WM_KEYDOWN, 'A', 2},
      {two, WM_KEYUP, 'A', 2},
      {one, WM_KEYDOWN, VK_F5, 1},
      {one, WM_KEYUP, VK_F5, 1},
  };
  for (const keycase& c : cases) {
    SCOPED_TRACE(c.called);
    calls.clear();
    // The keystroke flags are a repeat count of 1. For key-up, bits 30 and 31 are also set
    // (previously down, now released).
    LPARAM lparam = c.message == WM_KEYUP ? 0xC0000001 : 0x00000001;
    PostMessageA(c.window, c.message, c.key, lparam);
    guipollevents();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].which, c.called);
    EXPECT_EQ(calls[0].hwnd, c.window);
    EXPECT_EQ(calls[0].key, static_cast<int32_t>(c.key));
    EXPECT_EQ(calls[0].msg, static_cast<int32_t>(c.message));
    EXPECT_EQ(calls[0].wparam, c.key);
    EXPECT_EQ(calls[0].lparam, lparam);
  }
  // Keys with Alt are not trapped.
  calls.clear();
  // Bit 29 marks the key as pressed with Alt held. Such system keys must not reach the keyboard
  // trap.
  PostMessageA(one, WM_SYSKEYDOWN, 'X', 0x20000001);
  guipollevents();
  EXPECT_TRUE(calls.empty());
}

// Handlers that end their own window, or the whole toolkit, while the
// procedure is still handling the message that called them.
void closeown() {
  // Each of these handlers tears down state while the procedure is still inside the message that
  // called it. The test checks that the window is gone afterwards.
  record(1);
  guiclosewindow("win");
}
void resetall() {
  record(2);
  guireset();
}
void closeall() {
  record(3);
  guiclose("nomsg");
}

TEST_F(procedure, a_handler_may_close_its_own_window_or_the_entire_toolkit) {
  struct selfcase {
    const char* what;
    UINT message;
    int called;
  };
  const selfcase cases[] = {
      {"close handler closes its window", WM_CLOSE, 1},
      {"button resets the toolkit", WM_COMMAND, 2},
      {"key handler closes everything", WM_KEYDOWN, 3},
      {"mouse handler closes its window", WM_LBUTTONDOWN, 1},
      {"size handler resets the toolkit", WM_SIZE, 2},
  };
  // Indexed by the case's called number; slot 0 is never used by a case.
  const guihandler handlers[] = {nullptr, closeown, resetall, closeall};
  for (const selfcase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from a reset table, since the previous round closed its window or reset
    // the toolkit.
    guireset();
    guihandler handler = handlers[c.called];
    uint32_t s = addcontrol("win.s", "static", "", 0, 10, 10, 30, 30);
    // The same handler goes on the button, the static's mouse trap, the close trap and the key
    // trap. Whichever of them the message reaches, the window ends.
    uint32_t b = addcontrol("win.b", "button", "b", 0, 100, 10, 50, 20, handler);
    controltable[s].onleftmouse = handler;
    HWND win = openwindow("win");
    trapclose("win", handler);
    trapkeyboard("win", handler);
    calls.clear();
    switch (c.message) {
      case WM_COMMAND:
        SendMessageA(guigethwnd("win.b"), BM_CLICK, 0, 0);
        break;
      case WM_SIZE:
        trapresize("win", handler);
        // MoveWindow sends WM_SIZE right away, so the resize handler runs during this call.
        MoveWindow(win, 40, 40, 300, 200, TRUE);
        break;
      default:
        // (20,20) lies inside the static at (10,10) with size 30 by 30, for the mouse round. The
        // close and key rounds ignore lParam.
        PostMessageA(win, c.message, 0, MAKELPARAM(20, 20));
    }
    guipollevents();
    // Handles anything left in the queue after the window or toolkit went away, which must not
    // bring the window back.
    drain();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].which, c.called);
    EXPECT_FALSE(IsWindow(win));
    EXPECT_EQ(guiwindowopened("win"), 0);
    (void)b;
  }
}

TEST_F(procedure, destroying_a_window_posts_no_quit_message) {
  HWND win = openwindow("win");
  // Sent directly, before the window is really closed. The procedure must answer 0 and queue no
  // WM_QUIT.
  EXPECT_EQ(SendMessageA(win, WM_DESTROY, 0, 0), 0);
  guiclosewindow("win");
  MSG m;
  bool quit = false;
  // Scans every queued message, looking only for WM_QUIT.
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message == WM_QUIT) quit = true;
  EXPECT_FALSE(quit);
}

TEST_F(procedure, graphic_boxes_are_painted_from_their_images) {
  int32_t w, h, depth;
  desktopinfo(w, h, depth);
  ASSERT_TRUE(openframebuffer(w, h, depth));
  framebufferheader = {};
  framebufferheader.bV4Size = sizeof framebufferheader;
  framebufferheader.bV4Width = w;
  // A negative height makes the frame buffer top-down at the desktop's size and depth.
  framebufferheader.bV4Height = -h;
  framebufferheader.bV4Planes = 1;
  framebufferheader.bV4BitCount = static_cast<WORD>(depth);
  framebufferheader.bV4V4Compression = BI_RGB;
  // The image colours below are 32-bit values, so other desktop depths skip the test.
  if (depth != 32) GTEST_SKIP() << "desktop depth " << depth;

  uint32_t red = addcontrol("win.red", "static", "", 0, 20, 20, 40, 30);
  uint32_t blue = addcontrol("win.blue", "static", "", 0, 100, 20, 40, 30);
  controltable[red].image = createimage(40, 30, 0xFFFF0000);
  controltable[blue].image = createimage(40, 30, 0xFF0000FF);
  HWND win = openwindow("win");
  drain();
  // RDW_UPDATENOW paints the window and all its children before the call returns, so the pixels
  // can be read straight away.
  RedrawWindow(win, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(win);
  // Inside the controls, away from their edges.
  EXPECT_EQ(GetPixel(dc, 35, 30), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 115, 30), RGB(0, 0, 255));
  // The gap between the two boxes must not take the red image's colour.
  EXPECT_NE(GetPixel(dc, 80, 30), RGB(255, 0, 0));
  ReleaseDC(win, dc);
  // A window without graphic boxes paints and answers 0.
  HWND plain = openwindow("plain", 400, 40);
  drain();
  InvalidateRect(plain, nullptr, TRUE);
  // Invalidated first, so the WM_PAINT has an update region to paint.
  EXPECT_EQ(SendMessageA(plain, WM_PAINT, 0, 0), 0);
}

TEST_F(procedure, control_colours_answer_with_the_toolkits_fonts_colours_and_brushes) {
  addcontrol("win.e", "edit", "e", 0, 10, 10, 50, 20);
  HWND win = openwindow("win");
  HWND edit = guigethwnd("win.e");
  HDC dc = CreateCompatibleDC(nullptr);
  // Kept so the test can tell whether the procedure selected a font into the DC.
  HGDIOBJ startfont = GetCurrentObject(dc, OBJ_FONT);
  struct colourcase {
    const char* what;
    UINT message;
    bool withsettings;
  };
  const colourcase cases[] = {
      {"edit, nothing set", WM_CTLCOLOREDIT, false},     {"edit", WM_CTLCOLOREDIT, true},
      {"list, nothing set", WM_CTLCOLORLISTBOX, false},  {"list", WM_CTLCOLORLISTBOX, true},
      {"static, nothing set", WM_CTLCOLORSTATIC, false}, {"static", WM_CTLCOLORSTATIC, true},
      {"button, nothing set", WM_CTLCOLORBTN, false},    {"button", WM_CTLCOLORBTN, true},
  };
  for (const colourcase& c : cases) {
    SCOPED_TRACE(c.what);
    guiclose("nomsg");  // brushes and fonts 0
    // Zeroed so the rounds without settings see a window colour of 0.
    windowcolor = 0;
    if (c.withsettings) {
      // The reset clears the control table, so the edit control is registered again after the
      // colours and fonts are set.
      guireset();
      guiseteditbkcolor(1, 2, 3);
      guisetedittextcolor(4, 5, 6);
      guisetlistboxbkcolor(7, 8, 9);
      guisetlistboxtextcolor(10, 11, 12);
      guisetstatictextcolor(13, 14, 15);
      guisetwindowcolor(16, 17, 18);
      guiseteditfont(DEFAULT_GUI_FONT, 13, 0);
      guisetlistboxfont(DEFAULT_GUI_FONT, 14, 0);
      guisetstaticfont(DEFAULT_GUI_FONT, 15, 0);
      guisetbuttonfont(DEFAULT_GUI_FONT, 16, 0);
      addcontrol("win.e", "edit", "e", 0, 10, 10, 50, 20);
    }
    win = openwindow("win");
    edit = guigethwnd("win.e");
    // Known starting values in the DC reveal which of them the procedure changes for each message.
    SelectObject(dc, startfont);
    SetTextColor(dc, RGB(99, 99, 99));
    SetBkColor(dc, RGB(98, 98, 98));
    SetBkMode(dc, OPAQUE);
    HGDIOBJ answer = reinterpret_cast<HGDIOBJ>(
        SendMessageA(win, c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    switch (c.message) {
      case WM_CTLCOLOREDIT:
        // With no edit brush set, the answer falls back to the stock white brush.
        EXPECT_EQ(answer, c.withsettings ? editbrush : GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(font, c.withsettings ? static_cast<HGDIOBJ>(editfont) : startfont);
        EXPECT_EQ(GetTextColor(dc), edittextcolor);
        EXPECT_EQ(GetBkColor(dc), editbkcolor);
        break;
      case WM_CTLCOLORLISTBOX:
        EXPECT_EQ(answer, c.withsettings ? listboxbrush : GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(font, c.withsettings ? static_cast<HGDIOBJ>(listboxfont) : startfont);
        EXPECT_EQ(GetTextColor(dc), listboxtextcolor);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        break;
      case WM_CTLCOLORSTATIC:
        // Statics are always answered with the stock null brush, whatever has been set.
        EXPECT_EQ(answer, GetStockObject(NULL_BRUSH));
        EXPECT_EQ(font, c.withsettings ? static_cast<HGDIOBJ>(staticfont) : startfont);
        EXPECT_EQ(GetTextColor(dc), statictextcolor);
        // Without settings, the background colour is left at the value the test put in the DC.
        EXPECT_EQ(GetBkColor(dc), c.withsettings ? windowcolor : RGB(98, 98, 98));
        break;
      case WM_CTLCOLORBTN:
        // For buttons, only the selected font is checked.
        EXPECT_EQ(font, c.withsettings ? static_cast<HGDIOBJ>(buttonfont) : startfont);
        break;
    }
    // Puts the starting font back, so the next round begins from the same DC state.
    SelectObject(dc, startfont);
  }
  DeleteDC(dc);
}

}  // namespace
