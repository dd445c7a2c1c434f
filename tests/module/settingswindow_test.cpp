// The settings window with the module's code linked in: the display-request
// rules (raise, clock going back), the window thread's record, close requests
// against a notice, the handlers' effect on the effect state, and pluginmain.
// Windows are driven through real messages from the test's own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "driver.h"
#include "effect.h"
#include "settings.h"
#include "settingswindow.h"
#include "startup.h"
#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

// The window is found by this exact title, both when it opens and in the check that it is gone
// after each test.
const char title[] = "plugin/crestmaker.dll";
// Six lines in the order x, y, gain, peek, enabled, rate, as the tests below show: picking gain -4
// rewrites line three, rate 45 rewrites line six, and a 2 on line five reads back as enabled 2.
const char defaults[] = " 300\r\n 200\r\n 0\r\n 32000\r\n 0\r\n 100\r\n";

class settingswindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The parameterised suites below derive from this fixture and run this hook again, so the flag
    // keeps the module's start-up code to a single run for the whole program.
    static bool started = false;
    if (!started) {
      // What the library entry does when the loader attaches the module.
      pluginmodulemain(0, nullptr);
      started = true;
    }
  }

  void SetUp() override { usesettings(defaults); }

  void TearDown() override {
    // Each test may leave a window open; closing here and then finding no window with the title
    // keeps one test's run from reaching the next.
    closepluginmain();
    EXPECT_EQ(FindWindowA(nullptr, title), nullptr);
  }

  // The module's folder is <temp>\plugin; plugininit's reading, with the file given.
  void usesettings(const std::string& bytes) {
    folder.makedir("plugin");
    folder.writefile("plugin\\crestmaker.ini", bytes);
    // dllfolder and inifile are the module's globals, so readsettings below loads exactly the
    // bytes just written.
    dllfolder = folder.path() + "\\plugin";
    inifile = dllfolder + "/crestmaker.ini";
    readsettings();
  }

  std::string savedsettings() {
    return testsupport::readfile(folder.path() + "\\plugin\\crestmaker.ini");
  }

  HWND openwindow() {
    startpluginmain();
    // The window is built on a separate thread, so the test waits for it to show up rather than
    // expecting it when startpluginmain returns.
    HWND window = drive::waitwindow(title);
    EXPECT_NE(window, nullptr) << "the window thread built no window";
    return window;
  }

  // Milliseconds that startpluginmain holds the caller.
  static double timedstart() {
    // The elapsed time shows whether the request raised the window, because a raise holds the
    // caller for at least 1450 ms and a request that does nothing returns in under a second.
    double start = drive::nowms();
    startpluginmain();
    return drive::nowms() - start;
  }

  testsupport::tempfolder folder;
};

// Polls the condition every 20 ms until it holds or the timeout (20 s by default) runs out, and
// returns false only on timeout.
bool waitfor(const std::function<bool()>& condition, DWORD timeoutms = 20000) {
  double end = drive::nowms() + timeoutms;
  while (!condition()) {
    if (drive::nowms() > end) return false;
    Sleep(20);
  }
  return true;
}

// ---- Display requests ------------------------------------------------------------

TEST_F(settingswindow, request_within_seven_seconds_does_nothing_and_one_after_raises) {
  double beforestart = clockseconds();
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  // The thread records its raise time when it starts, so it lies between the time read before the
  // request and now.
  EXPECT_GE(lastraise, beforestart);
  EXPECT_LE(lastraise, clockseconds());

  double first = lastraise;
  EXPECT_LT(timedstart(), 1000.0);
  EXPECT_EQ(lastraise, first) << "a request within 7 s changed the raise time";

  // As if the thread had started 7.2 s ago.
  lastraise = clockseconds() - 7.2;
  double held = timedstart();
  EXPECT_GE(held, 1450.0);
  EXPECT_LT(held, 5000.0);
  // The caller is held about 1.5 s, and the recorded time is within 0.5 s of now rather than 1.5 s
  // behind it.
  EXPECT_LE(std::fabs(lastraise - clockseconds()), 0.5) << "the raise time is read after the pause";
  EXPECT_EQ(GetForegroundWindow(), window);

  // lastraise was just set to now, so this request falls inside the 7 s again.
  EXPECT_LT(timedstart(), 1000.0) << "the next raise comes only 7 s after the last one";
}

struct clockcase {
  const char* name;
  double ahead;     // lastraise minus the clock, seconds
  bool resetshown;  // lastraise becomes the clock
};

class clock_back : public settingswindow, public ::testing::WithParamInterface<clockcase> {};

// When lastraise is ahead of the clock, clock minus lastraise is negative and never reaches 7 s.
// The cases show that from about 99 s ahead the time is reset to now (200 and 99.5 reset, 98 and 3
// do not), and no case raises the window.
TEST_P(clock_back, raise_time_far_ahead_of_the_clock_is_reset_without_raising) {
  ASSERT_NE(openwindow(), nullptr);
  double set = clockseconds() + GetParam().ahead;
  lastraise = set;
  EXPECT_LT(timedstart(), 1000.0) << "nothing is raised";
  if (GetParam().resetshown) {
    EXPECT_LE(std::fabs(lastraise - clockseconds()), 0.5);
  } else {
    EXPECT_EQ(lastraise, set);
  }
  // In the reset cases lastraise is now, and in the others it is still in the future, so in every
  // case the second request also returns at once.
  EXPECT_LT(timedstart(), 1000.0) << "after a reset the next raise is 7 s away";
}

INSTANTIATE_TEST_SUITE_P(cases, clock_back,
                         ::testing::Values(clockcase{"far_ahead", 200.0, true},
                                           clockcase{"just_over_99_s", 99.5, true},
                                           clockcase{"just_under_99_s", 98.0, false},
                                           clockcase{"slightly_ahead", 3.0, false}),
                         [](const ::testing::TestParamInfo<clockcase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The window thread's record --------------------------------------------------

TEST_F(settingswindow, record_of_a_thread_that_quit_is_released_by_the_next_start) {
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  DWORD first = GetWindowThreadProcessId(window, nullptr);
  // The quit button ends the run; the ended thread clears threadhandle itself.
  drive::click(window, idquit);
  ASSERT_TRUE(waitfor([] { return threadhandle.load() == nullptr; }));
  // Still held, and visibly so, until someone releases it.
  EXPECT_TRUE(waitfor([&] { return drive::threadrecordheld(first); }, 5000));

  HWND second = openwindow();
  ASSERT_NE(second, nullptr);
  // A new run gets a new thread, and starting it releases the old record.
  EXPECT_NE(GetWindowThreadProcessId(second, nullptr), first);
  EXPECT_FALSE(drive::threadrecordheld(first));
}

TEST_F(settingswindow, record_of_a_thread_that_quit_is_released_by_the_close) {
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  DWORD thread = GetWindowThreadProcessId(window, nullptr);
  drive::click(window, idquit);
  ASSERT_TRUE(waitfor([] { return threadhandle.load() == nullptr; }));
  // With no thread running, the close still has to release the record the finished run left
  // behind.
  closepluginmain();
  EXPECT_FALSE(drive::threadrecordheld(thread));
}

TEST_F(settingswindow, threadhandle_is_set_on_return_and_cleared_by_the_ended_thread) {
  // The close comes first: the run ends at once, the moment it reaches its loop.
  startpluginmain();
  EXPECT_NE(threadhandle.load(), nullptr);
  // quitflag is set only after startpluginmain has returned a handle, so the thread sees the flag
  // as soon as it reaches its loop and ends without a window being driven.
  quitflag = 1;
  EXPECT_TRUE(waitfor([] { return threadhandle.load() == nullptr; }));
  // The run that ended at once leaves the file holding the defaults.
  EXPECT_EQ(savedsettings(), defaults);
}

// ---- Close requests -------------------------------------------------------------

struct noticesearch {
  HWND found = nullptr;
};

BOOL CALLBACK visitnotice(HWND window, LPARAM search) {
  // "#32770" is the class of a standard dialog box, which is how the notice is told apart from the
  // settings window's own windows.
  if (drive::classname(window) == "#32770") reinterpret_cast<noticesearch*>(search)->found = window;
  return TRUE;
}

HWND noticeof(DWORD thread) {
  noticesearch search;
  // Only windows of the settings thread are visited; if several dialogs exist, the last one found
  // is kept.
  EnumThreadWindows(thread, visitnotice, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(settingswindow, close_while_a_notice_is_showing_ends_the_run_and_saves) {
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  DWORD thread = GetWindowThreadProcessId(window, nullptr);
  ASSERT_TRUE(drive::pick(window, idvol, "-4"));
  // A toolkit failure on the window thread: a task-modal notice that nobody answers.
  usersub[1000] = [] { guinotice("shown while the host closes", "test"); };
  PostMessageA(window, WM_COMMAND, 1000, 0);
  ASSERT_TRUE(waitfor([&] { return noticeof(thread) != nullptr; })) << "no notice appeared";

  double start = drive::nowms();
  // The close must end the run even though the window thread sits in the notice's modal loop; the
  // 20 s limit catches a hang.
  closepluginmain();
  EXPECT_LT(drive::nowms() - start, 20000.0);
  EXPECT_EQ(threadhandle.load(), nullptr);
  EXPECT_FALSE(IsWindow(window));
  // The gain picked before the notice appeared (-4) is saved on line three, so the forced ending
  // still saves.
  EXPECT_EQ(savedsettings(), " 300\r\n 200\r\n-4\r\n 32000\r\n 0\r\n 100\r\n");
}

TEST_F(settingswindow, close_without_a_window_sets_the_flag_and_the_next_request_clears_it) {
  // With no run, the close only raises quitflag; the file is left holding the defaults.
  closepluginmain();
  EXPECT_EQ(quitflag.load(), 1);
  EXPECT_EQ(savedsettings(), defaults);
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  // The next request clears the flag before starting, otherwise the new run would end at once.
  EXPECT_EQ(quitflag.load(), 0);
  Sleep(400);
  EXPECT_TRUE(IsWindow(window)) << "the new run ended by itself";
}

TEST_F(settingswindow, starts_and_closes_from_two_host_threads_never_hang) {
  std::atomic<bool> done{false};
  // The close loop sleeps 37*i%150 ms (0, 37, 74, 111, 148, 35, …) and the start loop 53*i%120 ms,
  // so starts and closes cross at varying offsets.
  std::thread closer([&] {
    for (int i = 0; i < 12; ++i) {
      closepluginmain();
      Sleep(static_cast<DWORD>(37 * i % 150));
    }
    done = true;
  });
  for (int i = 0; !done; ++i) {
    startpluginmain();
    Sleep(static_cast<DWORD>(53 * i % 120));
  }
  closer.join();
  closepluginmain();
  EXPECT_EQ(threadhandle.load(), nullptr);
  EXPECT_EQ(FindWindowA(nullptr, title), nullptr);
  // Checks the saved file with drive::settingsfault after the racing starts and closes.
  EXPECT_EQ(drive::settingsfault(savedsettings()), "");
}

// ---- Handlers --------------------------------------------------------------------

struct pickcase {
  const char* name;
  int box;
  int index;  // -1: no selection
  float gaindb;
  int32_t peek, rate;
};

class picks : public settingswindow, public ::testing::WithParamInterface<pickcase> {};

TEST_P(picks, picking_an_entry_sets_the_value_and_updates) {
  // These settings put gain at 1, peek at 5000, enabled at 0 and rate at 70, so each case's other
  // two values show the pick changed only its own box.
  usesettings(" 300\r\n 200\r\n 1\r\n 5000\r\n 0\r\n 70\r\n");
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  const pickcase& c = GetParam();
  drive::pickindex(window, c.box, c.index);
  EXPECT_EQ(gaindb.load(), c.gaindb);
  EXPECT_EQ(gainlinear.load(),
            static_cast<float>(std::pow(10.0, static_cast<double>(c.gaindb) / 20.0)));
  EXPECT_EQ(peek.load(), c.peek);
  // With no selection, gain falls to 0, peek to 100 and rate to 10, as the _none cases expect.
  EXPECT_EQ(rate.load(), c.rate);
}

// Gain list index 13 is -3, peek list index 48 is 4000, rate list index 29 is 55.
INSTANTIATE_TEST_SUITE_P(cases, picks,
                         ::testing::Values(pickcase{"gain", idvol, 13, -3.0f, 5000, 70},
                                           pickcase{"gain_none", idvol, -1, 0.0f, 5000, 70},
                                           pickcase{"peek", idpeek, 48, 1.0f, 4000, 70},
                                           pickcase{"peek_none", idpeek, -1, 1.0f, 100, 70},
                                           pickcase{"rate", idrate, 29, 1.0f, 5000, 55},
                                           pickcase{"rate_none", idrate, -1, 1.0f, 5000, 10}),
                         [](const ::testing::TestParamInfo<pickcase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(settingswindow, check_box_from_enabled_two_sets_one_then_zero) {
  usesettings(" 300\r\n 200\r\n 0\r\n 32000\r\n 2\r\n 100\r\n");
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  // An enabled value of 2 shows the box unchecked, and the first click sets 1, not 0, so the click
  // moves 2 to 1 and then 1 to 0.
  EXPECT_FALSE(drive::checked(window, idcheck));
  EXPECT_EQ(enabled.load(), 2);
  drive::click(window, idcheck);
  EXPECT_EQ(enabled.load(), 1);
  EXPECT_TRUE(drive::checked(window, idcheck));
  drive::click(window, idcheck);
  EXPECT_EQ(enabled.load(), 0);
  EXPECT_FALSE(drive::checked(window, idcheck));
}

TEST_F(settingswindow, enter_runs_the_focused_controls_command) {
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  drive::toforeground(window);
  // Static so the capture-less handler can reach it; GetFocus reports only the calling thread's
  // focus, so it must be read on the window thread inside the handler.
  static std::atomic<HWND> focus{nullptr};
  usersub[1001] = [] {
    guisetfocus("win.quit");
    focus = GetFocus();
  };
  // The handler is sent and waited for, so focus holds its value before the assert.
  drive::sendwait(window, WM_COMMAND, 1001, 0);
  ASSERT_EQ(focus.load(), GetDlgItem(window, idquit));
  // The key is held 500 ms before release; the run must end from the Enter alone, with no click.
  keybd_event(VK_RETURN, 0, 0, 0);
  Sleep(500);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_TRUE(drive::waitgone(title, 10000)) << "Enter on the quit button did not end the run";
}

TEST_F(settingswindow, minimised_window_saves_its_normal_position) {
  usesettings(" 412\r\n 31\r\n 0\r\n 32000\r\n 0\r\n 100\r\n");
  HWND window = openwindow();
  ASSERT_NE(window, nullptr);
  // While minimised the window's own rectangle is not its normal one, yet the saved x and y must
  // still be 412 and 31.
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(waitfor([&] { return IsIconic(window) != 0; }, 5000));
  drive::click(window, idquit);
  ASSERT_TRUE(drive::waitgone(title));
  EXPECT_EQ(savedsettings(), " 412\r\n 31\r\n 0\r\n 32000\r\n 0\r\n 100\r\n");
}

// ---- pluginmain ------------------------------------------------------------------

TEST_F(settingswindow, pluginmain_runs_one_window_on_the_calling_thread) {
  // The flag is set first to show that pluginmain clears it; if it did not, no window would
  // appear.
  quitflag = 1;
  std::atomic<DWORD> runner{0};
  std::atomic<bool> returned{false};
  std::thread caller([&] {
    runner = GetCurrentThreadId();
    pluginmain();
    returned = true;
  });
  HWND window = drive::waitwindow(title);
  ASSERT_NE(window, nullptr) << "pluginmain does not clear the flag first";
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), runner.load());
  // pluginmain runs the window on the caller's thread and starts no thread, so threadhandle stays
  // null.
  EXPECT_EQ(threadhandle.load(), nullptr);
  ASSERT_TRUE(drive::pick(window, idrate, "45"));
  drive::click(window, idquit);
  caller.join();
  EXPECT_TRUE(returned);
  EXPECT_EQ(FindWindowA(nullptr, title), nullptr);
  // The rate picked on the window (45) is saved on line six when pluginmain returns.
  EXPECT_EQ(savedsettings(), " 300\r\n 200\r\n 0\r\n 32000\r\n 0\r\n 45\r\n");
}

}  // namespace
