// Text and state of real windows and controls by handle and by name: texts and
// the 4000-byte buffer, enabled, visible, check mark, focus, moving a control,
// and repainting.
#include <gtest/gtest.h>

#include "window_testkit.h"

using namespace windowtest;

namespace {

using textstate = toolkit;

// Builds an open window "win" with two controls and a closed window "shut" with one, so reads can
// be compared across open, closed and unknown names. Each read is checked twice: once as the
// returned text and once through textbuffer, which guigettext is expected to fill as well.
TEST_F(textstate, texts_by_name_and_by_handle) {
  addcontrol("win.s", "static", "label", 0, 10, 10, 200, 20);
  addcontrol("win.e", "edit", "", ES_AUTOHSCROLL, 10, 40, 200, 20);
  addcontrol("shut.s", "static", "closed one", 0, 10, 10, 200, 20);
  HWND win = openwindow("win", 40, 40, 320, 240, "the title");
  openwindow("shut", 400, 40);
  guiclosewindow("shut");

  struct readcase {
    const char* name;
    const char* text;
  };
  // Only an open window or an open control yields text. A closed window's control, the closed
  // window itself and an unregistered name all read back as empty.
  const readcase reads[] = {
      {"win", "the title"}, {"win.s", "label"}, {"win.e", ""},
      {"shut.s", ""},       {"shut", ""},       {"nothing", ""},
  };
  for (const readcase& r : reads) {
    EXPECT_EQ(guigettext(r.name), r.text) << r.name;
    EXPECT_STREQ(textbuffer, r.text) << r.name;
  }

  // Each write is read back by a different path from the one that wrote it: through textof for the
  // window and by handle for the edit control.
  guisettext("win", "new title");
  EXPECT_EQ(textof(win), "new title");
  guisettext("win.e", "typed");
  EXPECT_EQ(guigettexthwnd(guigethwnd("win.e")), "typed");
  guisettext("win.s", "");
  EXPECT_EQ(guigettext("win.s"), "");
  // A null handle and an unknown name must be accepted without effect, and reading a null handle
  // gives an empty text.
  guisettexthwnd(nullptr, "x");
  EXPECT_EQ(guigettexthwnd(nullptr), "");
  guisettext("nothing", "x");

  // A text read back after a reopening is the registered one.
  guiclosewindow("win");
  // The controls are recreated from their registered text, so the empty text set on "win.s" above
  // does not survive the reopening.
  openwindow("win");
  EXPECT_EQ(guigettext("win.s"), "label");
}

// The text buffer holds 4000 bytes, one of them the terminator, so a 5000-byte text comes back as
// its first 3999 bytes.
TEST_F(textstate, a_long_text_comes_back_as_its_3999_first_bytes) {
  addcontrol("win.s", "static", "", 0, 10, 10, 200, 20);
  openwindow("win");
  std::string longtext;
  // The repeating a-to-z pattern makes a cut at the wrong offset change the compared prefix.
  for (int i = 0; i < 5000; ++i) longtext += static_cast<char>('a' + i % 26);
  guisettext("win.s", longtext);
  textstring got = guigettext("win.s");
  EXPECT_EQ(got.size(), 3999u);
  EXPECT_EQ(got, longtext.substr(0, 3999));
  // Index 3999 is the last slot of the 4000-byte buffer, and it must hold the terminator.
  EXPECT_EQ(textbuffer[3999], '\0');
  // A 3999-byte text is the largest that fits whole, so it must come back unchanged.
  std::string exact(3999, 'z');
  guisettext("win.s", exact);
  EXPECT_EQ(guigettext("win.s"), exact);
}

TEST_F(textstate, enabled_visible_checked_and_focus) {
  addcontrol("win.c", "button", "check", BS_CHECKBOX, 10, 10, 100, 20);
  addcontrol("win.e", "edit", "", 0, 10, 40, 100, 20);
  HWND win = openwindow("win");
  HWND check = guigethwnd("win.c");
  HWND edit = guigethwnd("win.e");

  // Name-based and handle-based calls alternate, so both lookup paths are shown to reach the same
  // control. Each effect is read with the platform's own query.
  guidisable("win.c");
  EXPECT_FALSE(IsWindowEnabled(check));
  guienable("win.c");
  EXPECT_TRUE(IsWindowEnabled(check));
  guidisablehwnd(edit);
  EXPECT_FALSE(IsWindowEnabled(edit));
  guienablehwnd(edit);
  EXPECT_TRUE(IsWindowEnabled(edit));

  guihide("win.c");
  EXPECT_FALSE(IsWindowVisible(check));
  guishow("win.c");
  EXPECT_TRUE(IsWindowVisible(check));
  guihidehwnd(win);
  EXPECT_FALSE(IsWindowVisible(win));
  guishowhwnd(win);
  EXPECT_TRUE(IsWindowVisible(win));

  // BS_CHECKBOX does not toggle itself, so the state that BM_GETCHECK reads is the one guicheck
  // and guiuncheck set.
  guicheck("win.c");
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  guiuncheck("win.c");
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  guisetfocus("win.e");
  EXPECT_EQ(GetFocus(), edit);
  guisetfocushwnd(check);
  EXPECT_EQ(GetFocus(), check);

  // A closed window's control and a menu item's handle 1 change nothing.
  uint32_t item = addcontrol("win.m.i", "menuitem", "i", 0, 0, 0, 0, 0);
  // The menu item's handle is set to 1 by hand. The calls below must not act on that value as if
  // it were a window.
  controltable[item].handle = reinterpret_cast<HWND>(1);
  guidisable("win.m.i");
  guihide("win.m.i");
  guicheck("win.m.i");
  guisettext("win.m.i", "x");
  // After closing, the controls of "win" have no window. These calls, together with an unknown
  // name and a null handle, must simply return; reaching SUCCEED is the check.
  guiclosewindow("win");
  guicheck("win.c");
  guisetfocus("win.e");
  guienable("nothing");
  guisetfocushwnd(nullptr);
  SUCCEED();
}

// guimovecontrol is expected to move the live control and also store the new geometry in its
// controltable entry. A width or height of 0 keeps the current value.
TEST_F(textstate, moving_a_control_stores_its_geometry) {
  addcontrol("win.b", "button", "b", 0, 10, 20, 60, 30);
  addcontrol("shut.b", "button", "b", 0, 10, 20, 60, 30);
  openwindow("win");
  openwindow("shut", 400, 40);
  guiclosewindow("shut");
  HWND b = guigethwnd("win.b");

  struct movecase {
    int32_t x, y, w, h;
    int32_t wantw, wanth;
  };
  // The cases run in order, and each starts from the size the previous one left. The first keeps
  // 60 x 30 from registration, the second sets the height to 50 and keeps the width at 60, and the
  // third sets the width to 80 and keeps the height at 50.
  const movecase cases[] = {
      {30, 40, 0, 0, 60, 30},   // both kept
      {35, 45, 0, 50, 60, 50},  // width kept
      {40, 50, 80, 0, 80, 50},  // height kept
      {5, 6, 90, 25, 90, 25},
  };
  for (const movecase& c : cases) {
    // x differs in every case, so it identifies the failing row.
    SCOPED_TRACE(std::to_string(c.x));
    guimovecontrol("win.b", c.x, c.y, c.w, c.h);
    RECT r = childrect(b);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.wantw);
    EXPECT_EQ(r.bottom - r.top, c.wanth);
    // The stored entry must match the live control, because a reopening recreates the control from
    // these fields.
    const guicontrol& e = controltable[guifind("win.b")];
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.w, c.wantw);
    EXPECT_EQ(e.h, c.wanth);
  }
  // A window's name, a closed window's control and an unknown name move nothing.
  RECT before;
  GetWindowRect(guigethwnd("win"), &before);
  guimovecontrol("win", 0, 0, 10, 10);
  RECT after;
  GetWindowRect(guigethwnd("win"), &after);
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.right, after.right);
  // A closed window's control keeps its registered x of 10 and width of 60.
  guimovecontrol("shut.b", 1, 2, 3, 4);
  EXPECT_EQ(controltable[guifind("shut.b")].x, 10);
  EXPECT_EQ(controltable[guifind("shut.b")].w, 60);
  guimovecontrol("nothing", 1, 2, 3, 4);

  // The control reappears where it was moved to.
  guiclosewindow("win");
  openwindow("win");
  // The last case left 5, 6, 90 x 25, and the reopening is expected to place the control there.
  RECT r = childrect(guigethwnd("win.b"));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right - r.left, 90);
}

// GetUpdateRect with a null rect only reports whether an invalid region is pending. A nonzero
// result means a repaint is due.
bool pending(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != 0; }

TEST_F(textstate, repainting_by_name_and_all_windows) {
  addcontrol("win.s", "static", "s", 0, 10, 10, 60, 20);
  HWND win = openwindow("win");
  HWND other = openwindow("other", 400, 40);
  HWND s = guigethwnd("win.s");
  // settle drains the queue and then forces WM_PAINT on any window that is still invalid. This way
  // every check starts with nothing pending.
  auto settle = [&] {
    drain();
    UpdateWindow(win);
    UpdateWindow(other);
    UpdateWindow(s);
  };
  settle();
  ASSERT_FALSE(pending(win));

  guiredrawwindow("win.s");  // a control's name: the window table only
  EXPECT_FALSE(pending(s));
  // guiredraw also accepts a control's name, so the control itself becomes invalid.
  guiredraw("win.s");
  EXPECT_TRUE(pending(s));
  settle();
  guiredrawwindow("win");
  EXPECT_TRUE(pending(win));
  settle();
  guiredrawhwnd(win);
  EXPECT_TRUE(pending(win));
  settle();
  // "other" is closed first, so guiinvalidateall must cope with a closed window and still
  // invalidate the open one.
  guiclosewindow("other");
  guiinvalidateall();
  EXPECT_TRUE(pending(win));
  // Unknown names must be ignored by both redraw calls.
  guiredrawwindow("nothing");
  guiredraw("nothing");
}

}  // namespace
