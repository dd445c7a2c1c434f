// Trap setters: the handler lands in the right field of the right entry, a
// name that is not registered is reported, and currentcontrol follows the
// control setters.
#include <gtest/gtest.h>

#include "testsupport.h"
#include "window_testkit.h"

using namespace windowtest;

namespace {

using traps = toolkit;

// Two distinct functions, so a replacement shows up as a different pointer.
void first() {}
void second() {}

// Each row names a setter and the member pointer it should fill: in guiwindow for window traps, in
// guicontrol for control traps. The null pointer in a row also selects which table is checked.
TEST_F(traps, each_setter_fills_its_field_or_reports_the_name) {
  openwindow("win");
  uint32_t vol = addcontrol("win.vol", "static", "", 0, 10, 10, 60, 20);
  using trapsetter = void (*)(const textstring&, guihandler);
  struct trapcase {
    const char* setter;
    trapsetter set;
    guihandler guiwindow::*windowfield;
    guihandler guicontrol::*controlfield;
  };
  const trapcase cases[] = {
      {"trapclose", trapclose, &guiwindow::onclose, nullptr},
      {"trapresize", trapresize, &guiwindow::onresize, nullptr},
      {"trapkeyboard", trapkeyboard, &guiwindow::onkeyboard, nullptr},
      {"trapleftmouse", trapleftmouse, nullptr, &guicontrol::onleftmouse},
      {"traprightmouse", traprightmouse, nullptr, &guicontrol::onrightmouse},
      {"trapleftmouseup", trapleftmouseup, nullptr, &guicontrol::onleftmouseup},
      {"traprightmouseup", traprightmouseup, nullptr, &guicontrol::onrightmouseup},
      {"trapmovemouse", trapmovemouse, nullptr, &guicontrol::onmovemouse},
  };
  for (const trapcase& c : cases) {
    SCOPED_TRACE(c.setter);
    bool forwindow = c.windowfield != nullptr;
    const char* good = forwindow ? "win" : "win.vol";
    // The other table's name, a short name, another case: each is not found.
    const char* bad[] = {forwindow ? "win.vol" : "win", forwindow ? "wi" : "vol",
                         forwindow ? "Win" : "Win.vol"};

    // currentcontrol is preset to 55 so that any change by a setter is visible. Window setters
    // must leave it alone, while control setters must point it at the control's index.
    currentcontrol = 55;
    c.set(good, first);
    c.set(good, second);  // replaced without a word
    if (forwindow) {
      // Entry 1 is "win", the only window registered in this test.
      EXPECT_EQ(windowtable[1].*(c.windowfield), second);
      EXPECT_EQ(currentcontrol, 55u);
    } else {
      EXPECT_EQ(controltable[vol].*(c.controlfield), second);
      EXPECT_EQ(currentcontrol, vol);
      // guicontrolname is expected to give the name of the entry that currentcontrol points to.
      EXPECT_EQ(guicontrolname(), "win.vol");
    }

    testsupport::noticewatcher watcher;
    for (const char* name : bad) {
      // A failed control setter resets currentcontrol to 0, while a failed window setter leaves
      // the 55 in place.
      currentcontrol = 55;
      c.set(name, first);
      EXPECT_EQ(currentcontrol, forwindow ? 55u : 0u) << name;
    }
    // The test waits for all three notices before reading them, then matches each text exactly
    // against the setter's name and the rejected name.
    ASSERT_TRUE(watcher.waitfor(3));
    auto seen = watcher.seen();
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(seen[i].caption, "warning");
      EXPECT_EQ(seen[i].text, std::string(c.setter) + " :" + bad[i] + " not fount !");
    }
    // Nothing stored by the failed calls.
    if (forwindow) {
      EXPECT_EQ(windowtable[1].*(c.windowfield), second);
    } else {
      EXPECT_EQ(controltable[vol].*(c.controlfield), second);
    }
  }
}

// Traps belong to the registered entries, not to the live windows. Closing, and registering the
// same control name again, must both keep them; only guireset clears them.
TEST_F(traps, traps_outlive_closing_and_reregistration_and_go_with_reset) {
  addcontrol("win.vol", "static", "", 0, 10, 10, 60, 20);
  openwindow("win");
  trapclose("win", first);
  trapleftmouse("win.vol", second);
  guiclosewindow("win");
  // Registering "win.vol" again while it is still registered is expected to reuse entry 1, because
  // its onleftmouse is still found there.
  addcontrol("win.vol", "static", "again", 0, 20, 20, 60, 20);
  openwindow("win");
  EXPECT_EQ(windowtable[1].onclose, first);
  EXPECT_EQ(controltable[1].onleftmouse, second);
  guireset();
  EXPECT_EQ(windowtable[1].onclose, nullptr);
  EXPECT_EQ(controltable[1].onleftmouse, nullptr);
}

TEST_F(traps, a_close_trap_set_before_the_window_exists_is_reported) {
  testsupport::noticewatcher watcher;
  // The window is registered only when openwindow runs, so at this point trapclose finds no entry
  // and stores nothing.
  trapclose("win", first);
  ASSERT_TRUE(watcher.waitfor(1));
  EXPECT_EQ(watcher.seen()[0].text, "trapclose :win not fount !");
  EXPECT_EQ(watcher.seen()[0].caption, "warning");
  HWND win = openwindow("win");
  EXPECT_EQ(windowtable[1].onclose, nullptr);
  // With no close trap stored, WM_CLOSE is expected to leave the window in place.
  SendMessageA(win, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(win));
}

}  // namespace
