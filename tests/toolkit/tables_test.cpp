// Registration and lookup on the real toolkit tables. Refusals show real
// notices, which a watcher reads and dismisses. Window entries are written
// directly, the way a window's opening leaves them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "testsupport.h"
#include "toolkit/tables.h"

namespace {

// Empty handlers whose distinct addresses show which one an entry holds.
void handlera() {}
void handlerb() {}
void mousehandler() {}

// SetUp clears the tables, counters and lookup results; newkind and newstyle are what the next
// registration takes as its kind and, when its style argument is 0, as its style.
class tables : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    nwin = 0;
    ngui = 0;
    currentcontrol = 0;
    foundhwnd = nullptr;
    lookupkind.clear();
    newkind = "button";
    newstyle = 0x00010000;
  }

  // A window as an opening leaves it: named, open when hwnd is not 0.
  uint32_t addwindow(const textstring& name, HWND hwnd) {
    // nwin is raised first, so windows start at index 1, like controls.
    ++nwin;
    windowtable[nwin].name = name;
    windowtable[nwin].hwnd = hwnd;
    // Open follows the handle: a null hwnd marks the window as closed.
    windowtable[nwin].opened = hwnd ? 1 : 0;
    return nwin;
  }

  // Returns currentcontrol, which is 0 when the registration was refused or given a notice, so a
  // caller can check the result.
  uint32_t addcontrol(const textstring& name) {
    guiaddcontrol(name, "text", nullptr, 1, 2, 3, 4, 0);
    return currentcontrol;
  }

  // True when no further box showed up within a generous wait.
  static bool nomorenotices(testsupport::noticewatcher& watcher, size_t count) {
    // Any box shown later than 600 ms from now is not counted.
    sleepms(600);
    return watcher.seen().size() == count;
  }
};

// These handles are only stored and compared, never used as windows.
HWND fakehandle(uintptr_t value) { return reinterpret_cast<HWND>(value); }

// Both tables are bounded by 900 and usersub by 10000; sizing again clears values written into
// each of them.
TEST_F(tables, sizing_gives_cleared_tables_of_fixed_bounds) {
  EXPECT_EQ(tableupperbound(windowtable), 900);
  EXPECT_EQ(tableupperbound(controltable), 900);
  EXPECT_EQ(tableupperbound(usersub), 10000);
  controltable[5].name = "x.y";
  usersub[1000] = handlera;
  windowtable[3].hwnd = fakehandle(9);
  sizetables();
  EXPECT_EQ(controltable[5].name, "");
  EXPECT_EQ(usersub[1000], nullptr);
  EXPECT_EQ(windowtable[3].hwnd, nullptr);
}

TEST_F(tables, the_values_beside_the_tables_start_as_documented) {
  EXPECT_EQ(openingrect.x, 10);
  EXPECT_EQ(openingrect.y, 10);
  EXPECT_EQ(openingrect.w, 200);
  EXPECT_EQ(openingrect.h, 100);
}

// The first registration lands at index 1, takes "win" as its window part from the name, and gives
// no notice.
TEST_F(tables, a_registration_fills_the_entry_and_becomes_current) {
  testsupport::noticewatcher watcher;
  newkind = "combobox";
  guiaddcontrol("win.vol", "10", handlera, 5, 6, 70, 80, 0);
  ASSERT_EQ(currentcontrol, 1u);
  EXPECT_EQ(ngui, 1u);
  const guicontrol& entry = controltable[1];
  EXPECT_EQ(entry.name, "win.vol");
  EXPECT_EQ(entry.windowpart, "win");
  EXPECT_EQ(entry.kind, "combobox");
  EXPECT_EQ(entry.text, "10");
  EXPECT_EQ(entry.style, 0x00010000u);  // style 0: the factory's default
  EXPECT_EQ(entry.oncommand, handlera);
  EXPECT_EQ(entry.x, 5);
  EXPECT_EQ(entry.y, 6);
  EXPECT_EQ(entry.w, 70);
  EXPECT_EQ(entry.h, 80);
  EXPECT_EQ(guicontrolname(), "win.vol");
  EXPECT_TRUE(nomorenotices(watcher, 0));
}

// Registering the same name again reuses its index without raising ngui: the arguments and newkind
// are rewritten, while the handle, images and mouse handlers stay as they were.
TEST_F(tables, re_registration_rewrites_the_declared_fields_and_keeps_the_rest) {
  testsupport::noticewatcher watcher;
  guiaddcontrol("win.vol", "first", handlera, 1, 2, 3, 4, 0);
  ASSERT_EQ(currentcontrol, 1u);
  addcontrol("win.other");
  drawingimage picture;
  guicontrol& entry = controltable[1];
  entry.handle = fakehandle(0x1234);
  entry.icon = reinterpret_cast<HICON>(0x55);
  entry.bitmap = reinterpret_cast<HBITMAP>(0x66);
  entry.image = &picture;
  entry.onleftmouse = mousehandler;
  entry.onrightmouse = mousehandler;
  entry.onmovemouse = mousehandler;
  entry.onleftmouseup = mousehandler;
  entry.onrightmouseup = mousehandler;

  newkind = "static";
  guiaddcontrol("win.vol", "second", handlerb, 10, 20, 30, 40, 0x50000000);
  EXPECT_EQ(currentcontrol, 1u);
  EXPECT_EQ(ngui, 2u);
  EXPECT_EQ(entry.kind, "static");
  EXPECT_EQ(entry.text, "second");
  EXPECT_EQ(entry.style, 0x50000000u);
  EXPECT_EQ(entry.oncommand, handlerb);
  EXPECT_EQ(entry.x, 10);
  EXPECT_EQ(entry.y, 20);
  EXPECT_EQ(entry.w, 30);
  EXPECT_EQ(entry.h, 40);
  EXPECT_EQ(entry.handle, fakehandle(0x1234));
  EXPECT_EQ(entry.icon, reinterpret_cast<HICON>(0x55));
  EXPECT_EQ(entry.bitmap, reinterpret_cast<HBITMAP>(0x66));
  EXPECT_EQ(entry.image, &picture);
  EXPECT_EQ(entry.onleftmouse, mousehandler);
  EXPECT_EQ(entry.onrightmouse, mousehandler);
  EXPECT_EQ(entry.onmovemouse, mousehandler);
  EXPECT_EQ(entry.onleftmouseup, mousehandler);
  EXPECT_EQ(entry.onrightmouseup, mousehandler);
  // Cleared before picture goes out of scope, so the table is not left pointing at a dead local.
  entry.image = nullptr;
  EXPECT_TRUE(nomorenotices(watcher, 0));
}

// 900 names fill the table; the 901st is refused with a notice and is not stored, currentcontrol
// goes to 0, and ngui stays 900.
TEST_F(tables, the_901st_new_control_is_refused_with_a_notice) {
  testsupport::noticewatcher watcher;
  for (uint32_t i = 1; i <= 900; ++i) {
    guiaddcontrol("win.c" + uinttotext(i), "", nullptr, 0, 0, 0, 0, 0);
    ASSERT_EQ(currentcontrol, i);
  }
  EXPECT_EQ(ngui, 900u);
  EXPECT_EQ(controltable[900].name, "win.c900");
  EXPECT_TRUE(watcher.seen().empty());

  guiaddcontrol("win.onemore", "x", handlera, 1, 1, 1, 1, 0);
  ASSERT_TRUE(watcher.waitfor(1));
  std::vector<testsupport::notice> seen = watcher.seen();
  EXPECT_EQ(seen[0].caption, "guinotice");
  EXPECT_EQ(seen[0].text, "900 max ngui reached !");
  EXPECT_EQ(ngui, 900u);
  EXPECT_EQ(currentcontrol, 0u);
  EXPECT_EQ(guicontrolname(), "");
  EXPECT_EQ(guifind("win.onemore"), 0u);
  EXPECT_TRUE(nomorenotices(watcher, 1));

  // A name already there is still re-registered in a full table.
  guiaddcontrol("win.c450", "again", nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(currentcontrol, 450u);
  EXPECT_EQ(controltable[450].text, "again");
  EXPECT_TRUE(nomorenotices(watcher, 1));
}

// A name with no point, one that starts with a point, and an empty name are each still stored,
// with an empty window part and a notice, and currentcontrol is left at 0.
TEST_F(tables, a_name_without_window_part_stays_registered_with_a_notice) {
  testsupport::noticewatcher watcher;
  struct item {
    textstring name;
  };
  const item cases[] = {{"novalue"}, {".vol"}, {""}};
  size_t shown = 0;
  for (const item& c : cases) {
    guiaddcontrol(c.name, "t", handlera, 1, 2, 3, 4, 0);
    ++shown;
    ASSERT_TRUE(watcher.waitfor(shown)) << c.name;
    testsupport::notice last = watcher.seen().back();
    EXPECT_EQ(last.caption, "guiaddcontrol");
    EXPECT_EQ(last.text, "invalid window control name : " + c.name + " !");
    EXPECT_EQ(currentcontrol, 0u);
    EXPECT_EQ(guicontrolname(), "");
  }
  EXPECT_EQ(ngui, 3u);
  EXPECT_EQ(guifind("novalue"), 1u);
  EXPECT_EQ(lookupkind, "control");
  EXPECT_EQ(controltable[1].windowpart, "");
  EXPECT_EQ(controltable[2].name, ".vol");
  EXPECT_EQ(controltable[2].windowpart, "");
  EXPECT_EQ(controltable[1].text, "t");

  // Again: the same entry, and the notice again.
  guiaddcontrol("novalue", "u", nullptr, 0, 0, 0, 0, 0);
  ASSERT_TRUE(watcher.waitfor(shown + 1));
  EXPECT_EQ(watcher.seen().back().text, "invalid window control name : novalue !");
  EXPECT_EQ(ngui, 3u);
  EXPECT_EQ(controltable[1].text, "u");
  EXPECT_TRUE(nomorenotices(watcher, shown + 1));
}

// The window part is the text before the first point, case kept: "my.win.vol" gives "my", and "w."
// gives "w".
TEST_F(tables, the_window_part_is_the_text_before_the_first_point) {
  struct item {
    textstring name, windowpart;
  };
  const item cases[] = {
      {"win.vol", "win"}, {"win.file.open", "win"}, {"my.win.vol", "my"},
      {"w.", "w"},        {"Win.Vol", "Win"},
  };
  for (const item& c : cases) {
    uint32_t i = addcontrol(c.name);
    ASSERT_NE(i, 0u) << c.name;
    EXPECT_EQ(controltable[i].windowpart, c.windowpart) << c.name;
  }
}

// The window table is searched before the control table, so "win" finds window 1 even though
// control 2 has that name; the index belongs to whichever table lookupkind names.
TEST_F(tables, windows_come_before_controls_of_the_same_name) {
  addwindow("win", fakehandle(0x1000));
  uint32_t control = addcontrol("win.vol");
  controltable[control].handle = fakehandle(0x2000);
  // A control registered under the window's own name (invalid, with a notice).
  testsupport::noticewatcher watcher;
  newkind = "static";
  guiaddcontrol("win", "", nullptr, 0, 0, 0, 0, 0);
  ASSERT_TRUE(watcher.waitfor(1));
  controltable[2].handle = fakehandle(0x3000);

  EXPECT_EQ(guifind("win"), 1u);
  EXPECT_EQ(lookupkind, "window");
  EXPECT_EQ(foundhwnd, fakehandle(0x1000));
  EXPECT_EQ(guifind("win.vol"), 1u);
  EXPECT_EQ(lookupkind, "control");
  EXPECT_EQ(foundhwnd, fakehandle(0x2000));
  EXPECT_EQ(guigethwnd("win"), fakehandle(0x1000));
  EXPECT_EQ(guigethwnd("win.vol"), fakehandle(0x2000));
}

// A miss also clears foundhwnd and lookupkind, so nothing from the earlier find is left behind.
TEST_F(tables, a_name_nothing_has_finds_nothing_and_clears_the_last_result) {
  addwindow("win", fakehandle(0x1000));
  addcontrol("win.vol");
  ASSERT_EQ(guifind("win"), 1u);
  EXPECT_EQ(guifind("nothing"), 0u);
  EXPECT_EQ(foundhwnd, nullptr);
  EXPECT_EQ(lookupkind, "");

  ASSERT_EQ(guigethwnd("win"), fakehandle(0x1000));
  EXPECT_EQ(guigethwnd("nothing"), nullptr);
  EXPECT_EQ(foundhwnd, nullptr);
}

// Names must match exactly: case, a prefix or a trailing space each make the lookup fail.
TEST_F(tables, names_are_case_sensitive_and_whole) {
  addwindow("win", fakehandle(0x1000));
  uint32_t i = addcontrol("win.vol");
  controltable[i].handle = fakehandle(0x2000);
  EXPECT_EQ(guifind("Win.vol"), 0u);
  EXPECT_EQ(guifind("WIN"), 0u);
  EXPECT_EQ(guifind("win.vo"), 0u);
  EXPECT_EQ(guifind("win.vol "), 0u);
  EXPECT_EQ(guigethwnd("Win.vol"), nullptr);
  EXPECT_EQ(guigethwnd("win.vol"), fakehandle(0x2000));
}

// The closed window "main" is found first and its null handle is returned; the search does not go
// on to the control of the same name, and lookupkind keeps its old value.
TEST_F(tables, gethwnd_of_a_closed_window_stops_there_and_leaves_lookupkind) {
  addwindow("main", nullptr);
  testsupport::noticewatcher watcher;
  guiaddcontrol("main", "", nullptr, 0, 0, 0, 0, 0);  // same name, no window part
  ASSERT_TRUE(watcher.waitfor(1));
  controltable[1].handle = fakehandle(0x4444);
  lookupkind = "control";
  foundhwnd = fakehandle(0x9999);
  EXPECT_EQ(guigethwnd("main"), nullptr);
  EXPECT_EQ(foundhwnd, nullptr);
  EXPECT_EQ(lookupkind, "control");
}

// Only indices up to ngui and nwin are scanned: control 5 lies beyond ngui 1, and window 4 beyond
// nwin 0.
TEST_F(tables, scans_cover_only_the_counted_entries) {
  addcontrol("win.a");
  controltable[5].name = "win.hidden";
  controltable[5].handle = fakehandle(0x5000);
  windowtable[4].name = "ghost";
  EXPECT_EQ(guifind("win.hidden"), 0u);
  EXPECT_EQ(guifind("ghost"), 0u);
  EXPECT_EQ(guigetname(fakehandle(0x5000)), "");
}

// Windows are scanned before controls, so 0x20 gives "b", not the control "a.two" with the same
// value.
TEST_F(tables, getname_finds_windows_then_controls_by_handle) {
  addwindow("a", fakehandle(0x10));
  addwindow("b", fakehandle(0x20));
  uint32_t first = addcontrol("a.one");
  uint32_t second = addcontrol("a.two");
  controltable[first].handle = fakehandle(0x30);
  controltable[second].handle = fakehandle(0x20);  // the same value as window b
  EXPECT_EQ(guigetname(fakehandle(0x10)), "a");
  EXPECT_EQ(guigetname(fakehandle(0x20)), "b");
  EXPECT_EQ(guigetname(fakehandle(0x30)), "a.one");
  EXPECT_EQ(guigetname(fakehandle(0x77)), "");
  // 0 is compared like any value: no window is closed and every control has a handle.
  EXPECT_EQ(guigetname(nullptr), "");
}

// A null handle matches a closed window first, else a control whose handle is null: "open.notmade"
// until "closed" is added, then "closed", as it comes before "closedtoo".
TEST_F(tables, getname_of_zero_names_the_first_closed_window_else_uncreated_control) {
  EXPECT_EQ(guigetname(nullptr), "");
  addwindow("open", fakehandle(0x10));
  uint32_t made = addcontrol("open.made");
  controltable[made].handle = fakehandle(0x11);
  addcontrol("open.notmade");
  EXPECT_EQ(guigetname(nullptr), "open.notmade");
  addwindow("closed", nullptr);
  addwindow("closedtoo", nullptr);
  EXPECT_EQ(guigetname(nullptr), "closed");
}

TEST_F(tables, controlname_follows_currentcontrol) {
  EXPECT_EQ(guicontrolname(), "");
  addcontrol("win.vol");
  addcontrol("win.peek");
  EXPECT_EQ(guicontrolname(), "win.peek");
  currentcontrol = 1;
  EXPECT_EQ(guicontrolname(), "win.vol");
  currentcontrol = 0;
  EXPECT_EQ(guicontrolname(), "");
}

// Includes the two extremes and a negative against 0, which only a signed comparison orders
// correctly.
TEST_F(tables, max_and_min_compare_signed) {
  struct item {
    int32_t a, b, larger, smaller;
  };
  const item cases[] = {
      {-1, 2, 2, -1},
      {2, -1, 2, -1},
      {5, 5, 5, 5},
      {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN},
      {0, -2147483647, 0, -2147483647},
  };
  for (const item& c : cases) {
    EXPECT_EQ(guimax(c.a, c.b), c.larger) << c.a << " " << c.b;
    EXPECT_EQ(guimin(c.a, c.b), c.smaller) << c.a << " " << c.b;
  }
}

// A display request on a host thread raises "win" while the window thread
// goes on looking other names up: each caller gets the handle it found.
TEST_F(tables, gethwnd_returns_its_own_find_while_another_thread_looks_up) {
  addwindow("win", fakehandle(0x1000));
  uint32_t i = addcontrol("win.vol");
  controltable[i].handle = fakehandle(0x2000);
  std::atomic<bool> stop{false};
  // This thread keeps overwriting the shared lookup results, both with a find and with a miss.
  std::thread windowthread([&] {
    while (!stop) {
      guigethwnd("win.vol");
      guifind("nothing");
    }
  });
  int wrong = 0;
  for (int n = 0; n < 20000; ++n) {
    // Each of the 20000 calls must return the handle it found itself, not the value another thread
    // has just written.
    if (guigethwnd("win") != fakehandle(0x1000)) ++wrong;
  }
  stop = true;
  windowthread.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
