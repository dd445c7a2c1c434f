// User callbacks: the binders' bounds and notices, and what a real WM_COMMAND
// to an open toolkit window runs.
#include <gtest/gtest.h>

#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

// These counters are reset in SetUp, so each test counts only its own dispatches.
int firstcalls = 0;
int secondcalls = 0;
void first() { ++firstcalls; }
void second() { ++secondcalls; }

class usersubs : public ::testing::Test {
protected:
  // The tables are sized and emptied before each test, and hmodule is set to this program's module
  // before guireset runs.
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
    guireset();
    firstcalls = secondcalls = 0;
  }
  // guiclose with "nomsg" closes whatever a test left open without raising notices.
  void TearDown() override { guiclose("nomsg"); }

  // A null handle fails the test but is still returned, so the caller's next step shows the
  // effect.
  HWND openwindow() {
    guiopenwindow("win", "usersubs test", 40, 40, 300, 200, WS_OVERLAPPEDWINDOW, 0);
    HWND window = guigethwnd("win");
    EXPECT_NE(window, nullptr);
    return window;
  }

  // WM_COMMAND carries the id in the low word of wParam and the notification code in the high
  // word, with no control handle in lParam. SendMessageA returns only after the window procedure
  // has run, so the counters can be read at once.
  static void command(HWND window, uint32_t id, uint32_t code) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), 0);
  }
};

struct bindcase {
  uint32_t index;
  bool bound;        // the handler lands in the table
  const char* text;  // expected notice, nullptr for none
};

// The accepted range is 1000 to 10000 inclusive, and both ends bind without a notice. The -1 row
// shows that the index is printed unsigned: 4294967295 is 2^32 - 1.
TEST_F(usersubs, add_usersub_checks_both_bounds_and_shows_unsigned_index) {
  const bindcase cases[] = {
      {999, false, "usersub index must be >= 1000\rindex asked : 999"},
      {1000, true, nullptr},
      {10000, true, nullptr},
      {10001, false, "usersub index max = 10000 , asked= 10001"},
      {static_cast<uint32_t>(-1), false, "usersub index max = 10000 , asked= 4294967295"},
      {0, false, "usersub index must be >= 1000\rindex asked : 0"},
  };
  for (const bindcase& c : cases) {
    SCOPED_TRACE(c.index);
    testsupport::noticewatcher watcher;
    addusersub(c.index, first);
    std::vector<testsupport::notice> seen = watcher.seen();
    if (c.text) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].caption, "addusersub");
      EXPECT_EQ(seen[0].text, c.text);
    } else {
      EXPECT_TRUE(seen.empty());
    }
    // usersubmax is the last valid slot, so the out-of-range rows skip the table read.
    if (c.index <= usersubmax) {
      EXPECT_EQ(usersub[c.index] == first, c.bound);
    }
  }
}

// changeusersub checks only the upper bound, so 999 is stored without a notice.
TEST_F(usersubs, change_usersub_refuses_only_above_the_maximum) {
  const bindcase cases[] = {
      {10001, false, "usersub index max = 10000 , asked= 10001"},
      {static_cast<uint32_t>(-1), false, "usersub index max = 10000 , asked= 4294967295"},
      {10000, true, nullptr},
      {1000, true, nullptr},
      // Below the callback range: stored quietly, never dispatched (see below).
      {999, true, nullptr},
  };
  for (const bindcase& c : cases) {
    SCOPED_TRACE(c.index);
    testsupport::noticewatcher watcher;
    changeusersub(c.index, first);
    std::vector<testsupport::notice> seen = watcher.seen();
    if (c.text) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].caption, "changeusersub");
      EXPECT_EQ(seen[0].text, c.text);
    } else {
      EXPECT_TRUE(seen.empty());
      EXPECT_EQ(usersub[c.index], first);
    }
  }
}

// A second addusersub on a taken slot is refused with a notice. The command then still reaches the
// first handler.
TEST_F(usersubs, second_add_is_refused_and_the_first_handler_keeps_running) {
  HWND window = openwindow();
  addusersub(1500, first);
  {
    testsupport::noticewatcher watcher;
    addusersub(1500, second);
    std::vector<testsupport::notice> seen = watcher.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "addusersub");
    EXPECT_EQ(seen[0].text, "usersub index : 1500  yet used !");
  }
  command(window, 1500, 0);
  EXPECT_EQ(firstcalls, 1);
  EXPECT_EQ(secondcalls, 0);
}

// changeusersub replaces a binding without a check. A null handler empties the slot: dispatch then
// finds nothing, and addusersub sees the slot as free again.
TEST_F(usersubs, change_usersub_rebinds_and_null_frees_the_id) {
  HWND window = openwindow();
  // The watcher spans the whole test, because none of these calls should raise a notice.
  testsupport::noticewatcher watcher;
  addusersub(2000, first);
  changeusersub(2000, second);
  command(window, 2000, 0);
  EXPECT_EQ(firstcalls, 0);
  EXPECT_EQ(secondcalls, 1);

  changeusersub(2000, nullptr);
  command(window, 2000, 0);
  EXPECT_EQ(secondcalls, 1);

  addusersub(2000, first);  // free again: bound without a notice
  command(window, 2000, 0);
  EXPECT_EQ(firstcalls, 1);
  EXPECT_TRUE(watcher.seen().empty());
}

// The counts are cumulative across rows. first climbs only for codes 0 and 1 (menu and accelerator
// commands), codes 2 and 7 leave it alone, and id 4000 is in range but unbound, so it runs
// nothing.
TEST_F(usersubs, only_notification_codes_zero_and_one_run_the_handler) {
  HWND window = openwindow();
  addusersub(1000, first);
  addusersub(10000, second);
  const struct {
    uint32_t id, code;
    int first, second;  // calls expected after this command
  } cases[] = {
      {1000, 0, 1, 0},  {1000, 1, 2, 0},  {1000, 2, 2, 0}, {1000, 7, 2, 0},
      {10000, 0, 2, 1}, {10000, 2, 2, 1}, {4000, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " code " << c.code);
    command(window, c.id, c.code);
    EXPECT_EQ(firstcalls, c.first);
    EXPECT_EQ(secondcalls, c.second);
  }
}

// Dispatch is expected to look only at ids in the 1000 to 10000 range, so a handler that
// changeusersub placed at 999 is never reached.
TEST_F(usersubs, an_id_below_the_range_bound_by_change_is_never_run) {
  HWND window = openwindow();
  changeusersub(999, first);
  command(window, 999, 0);
  EXPECT_EQ(firstcalls, 0);
}

}  // namespace
