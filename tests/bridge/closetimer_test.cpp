// The close timer seen from the desktop: a top-level window titled with the
// bridge's window name gets one WM_CLOSE 3000 ms after the last display
// request; destroying the effect or unloading the library cancels it; a
// callback that is sending while the effect is destroyed on the window's own
// thread neither hangs nor fires afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "bridgehost.h"

using namespace bridgetest;

namespace {

// Counts the WM_CLOSE messages a window gets (and keeps the window open).
struct closecount {
  std::atomic<int> count{0};
  std::atomic<double> lasttick{0.0};  // host::seconds of the last WM_CLOSE
};

LRESULT CALLBACK countingproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CLOSE) {
    auto counter = reinterpret_cast<closecount*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (counter) {
      counter->lasttick = host::seconds();
      ++counter->count;
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND makewindow(const char* title, closecount& counter) {
  static ATOM registered = 0;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = countingproc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "bridgetimertestwindow";
    registered = RegisterClassA(&wc);
  }
  HWND window = CreateWindowExA(0, "bridgetimertestwindow", title, WS_OVERLAPPEDWINDOW, 10, 10, 200,
                                100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&counter));
  return window;
}

// A top-level window on a thread of its own that pumps its messages.
class pumpedwindow {
public:
  explicit pumpedwindow(const char* title) : worker([this, title] { run(title); }) {
    while (!ready) Sleep(5);
  }
  ~pumpedwindow() {
    PostThreadMessageA(threadid, WM_QUIT, 0, 0);
    worker.join();
  }
  int closes() const { return counter.count; }
  double lastclose() const { return counter.lasttick; }
  // Waits until the count reaches n or the time runs out.
  bool waitforcloses(int n, DWORD ms) const {
    double end = host::seconds() + ms / 1000.0;
    while (counter.count < n) {
      if (host::seconds() > end) return false;
      Sleep(10);
    }
    return true;
  }

private:
  void run(const char* title) {
    threadid = GetCurrentThreadId();
    HWND window = makewindow(title, counter);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists now
    ready = true;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    DestroyWindow(window);
  }
  closecount counter;
  std::atomic<bool> ready{false};
  DWORD threadid = 0;
  std::thread worker;
};

TEST(closetimer, closes_the_titled_window_once_3000_ms_after_the_last_request) {
  bridgefolder folder;
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  ASSERT_EQ(bridge.windowname(), "calvex");
  pumpedwindow target("calvex");
  pumpedwindow modulewindow("plugin/crestmaker.dll");

  double last = 0.0;
  for (int request = 0; request < 3; ++request) {
    if (request) Sleep(1000);
    EXPECT_EQ(host::text(plugin.effect, effGetParamDisplay, request), "0.000000");
    last = host::seconds();
    EXPECT_NE(bridge.timerid(), 0u);
  }
  ASSERT_TRUE(target.waitforcloses(1, 9000));
  double delay = target.lastclose() - last;
  EXPECT_GE(delay, 2.5);
  EXPECT_LE(delay, 6.0);
  Sleep(200);
  EXPECT_EQ(bridge.timerid(), 0u);
  Sleep(2500);  // the cancelled earlier timers never fire
  EXPECT_EQ(target.closes(), 1);
  EXPECT_EQ(modulewindow.closes(), 0);
  host::close(plugin.effect);
  host::unload(plugin);
}

TEST(closetimer, destroying_the_effect_cancels_the_pending_timer) {
  bridgefolder folder;
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  pumpedwindow target("calvex");
  host::text(plugin.effect, effGetParamDisplay);
  ASSERT_NE(bridge.timerid(), 0u);
  Sleep(1000);
  host::close(plugin.effect);
  EXPECT_EQ(bridge.timerid(), 0u);
  Sleep(4000);
  EXPECT_EQ(target.closes(), 0);
  host::unload(plugin);
}

// A host that frees the library without closing its effect: the pending
// timer must not call into the unloaded code (the process would crash) and
// must not close anything.
TEST(closetimer, unloading_the_library_cancels_the_pending_timer) {
  bridgefolder folder;
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  pumpedwindow target("calvex");
  host::text(plugin.effect, effGetParamDisplay);
  host::unload(plugin);
  EXPECT_EQ(GetModuleHandleA(folder.bridgepath().c_str()), nullptr);
  Sleep(4500);
  EXPECT_EQ(target.closes(), 0);
}

// The host's GUI thread owns the window and closes the effect while the
// timer callback is inside SendMessageA to that window: the destructor lets
// the message through instead of waiting forever, and returns once the
// callback is done.
TEST(closetimer, closing_on_the_windows_thread_while_the_callback_sends) {
  bridgefolder folder;
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  closecount counter;
  HWND window = makewindow("calvex", counter);
  ASSERT_NE(window, nullptr);
  host::text(plugin.effect, effGetParamDisplay);
  Sleep(5000);  // no pumping: the callback fires at ~3000 ms and waits in SendMessageA
  EXPECT_EQ(bridge.timerid(), 0u);
  EXPECT_EQ(counter.count, 0);
  double start = host::seconds();
  host::close(plugin.effect);
  double took = host::seconds() - start;
  EXPECT_EQ(counter.count, 1);  // handled during the close, on this thread
  EXPECT_LT(took, 4.0);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(counter.count, 1);
  DestroyWindow(window);
  host::unload(plugin);
}

// A display request still inside a module's startpluginmain when the host
// closes the effect on another thread must not arm a timer behind the
// destructor's cancel.
TEST(closetimer, a_display_request_running_during_the_close_leaves_no_timer) {
  recording record;
  bridgefolder folder;
  folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  // The test's own reference keeps the module mapped while its
  // startpluginmain is still running after the bridge has freed it.
  HMODULE held = LoadLibraryA((folder.path() + "\\plugin\\recorder1.dll").c_str());
  ASSERT_EQ(held, bridge.module(1));
  pumpedwindow target("calvex");
  record.setstartsleep(250);
  record.clear();
  std::string text;
  std::thread display([&] { text = host::text(plugin.effect, effGetParamDisplay); });
  while (record.events(fixturelog::startpluginmain).empty()) Sleep(1);
  host::close(plugin.effect);
  display.join();
  EXPECT_EQ(text, "0.000000");
  EXPECT_EQ(bridge.timerid(), 0u);
  Sleep(4000);
  EXPECT_EQ(target.closes(), 0);
  FreeLibrary(held);
  host::unload(plugin);
}

// A bridge whose file name is too short for a window name has an empty one;
// the timer then closes no window at all, not the first untitled one.
TEST(closetimer, empty_window_name_closes_nothing) {
  bridgefolder folder("a.b");
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  ASSERT_EQ(bridge.windowname(), "");
  pumpedwindow untitled("");
  host::text(plugin.effect, effGetParamDisplay);
  Sleep(4500);
  EXPECT_EQ(bridge.timerid(), 0u);  // it did fire
  EXPECT_EQ(untitled.closes(), 0);
  host::close(plugin.effect);
  host::unload(plugin);
}

}  // namespace
