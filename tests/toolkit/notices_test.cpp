// Notices and confirmations shown as real message boxes: a watcher thread
// reads each box as the user sees it (caption, text, buttons, owner) and
// answers it with OK, Cancel or the close button.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/notices.h"

namespace {

// One record per answered box, read just before the answer is posted; otherwindowenabled keeps its
// true default when no window is watched.
struct seenbox {
  std::string caption;
  std::string text;
  bool hascancel = false;
  bool owned = false;
  bool otherwindowenabled = true;
  double answeredat = 0;  // clockseconds when the answer was posted
};

// Finds a visible message box of this process and answers it with one
// action: a WM_COMMAND of a button identifier, or WM_CLOSE when 0.
class boxanswerer {
public:
  // The worker thread starts in the initializer list and calls run() at once, so it must stay the
  // last member declared: members are built in declaration order, and button, watched, stopping,
  // lock and boxes must exist before run() reads them.
  explicit boxanswerer(WPARAM button, HWND watched = nullptr)
      : button(button), watched(watched), worker([this] { run(); }) {}
  // Stops the polling loop and waits for it, so a box posted an answer before destruction is never
  // left half recorded.
  ~boxanswerer() {
    stopping = true;
    worker.join();
  }
  std::vector<seenbox> seen() {
    std::lock_guard<std::mutex> hold(lock);
    return boxes;
  }

private:
  // EnumWindows callback: returning FALSE ends the enumeration at the first visible box of this
  // process and writes it through param; when nothing matches, the caller's handle stays null.
  static BOOL CALLBACK findbox(HWND window, LPARAM param) {
    char cls[64];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() && GetClassNameA(window, cls, sizeof cls) &&
        std::strcmp(cls, "#32770") == 0 && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(param) = window;
      return FALSE;
    }
    return TRUE;
  }

  // Polls every 20 ms; answered keeps the box just answered so it is not recorded twice while it
  // is still closing, and it is cleared as soon as no box is found, so a later box with the same
  // handle value is still answered.
  void run() {
    HWND answered = nullptr;
    while (!stopping) {
      HWND box = nullptr;
      EnumWindows(findbox, reinterpret_cast<LPARAM>(&box));
      if (box && box != answered) {
        sleepms(100);  // let the box finish laying itself out
        seenbox b;
        char caption[4096] = "", text[4096] = "";
        GetWindowTextA(box, caption, sizeof caption);
        // The label text is read from the child with this identifier and stays empty when there is
        // none.
        HWND label = GetDlgItem(box, 0xFFFF);
        if (label) GetWindowTextA(label, text, sizeof text);
        b.caption = caption;
        b.text = text;
        HWND cancel = GetDlgItem(box, IDCANCEL);
        b.hascancel = cancel && IsWindowVisible(cancel);
        b.owned = GetWindow(box, GW_OWNER) != nullptr;
        // Read while the box is still up, before the answer, so it shows whether the watched
        // window was disabled during the box.
        if (watched) b.otherwindowenabled = IsWindowEnabled(watched) != 0;
        // Stamped before the answer is posted, so returned minus answeredat covers everything from
        // the answer until the tested call returns.
        b.answeredat = clockseconds();
        // Button 0 stands for the close button, so WM_CLOSE is sent instead of a command.
        if (button)
          PostMessageA(box, WM_COMMAND, button, 0);
        else
          PostMessageA(box, WM_CLOSE, 0, 0);
        {
          std::lock_guard<std::mutex> hold(lock);
          boxes.push_back(b);
        }
        answered = box;
      }
      if (!box) answered = nullptr;
      sleepms(20);
    }
  }

  WPARAM button;
  HWND watched;
  std::atomic<bool> stopping{false};
  std::mutex lock;
  std::vector<seenbox> boxes;
  std::thread worker;
};

// guinotice returns only after its box is answered, so the record is complete when seen() is
// called.
TEST(notices, a_notice_is_an_ownerless_ok_box_then_a_pause) {
  boxanswerer answerer(IDOK);
  guinotice("window not found : win", "guinotice");
  double returned = clockseconds();
  std::vector<seenbox> boxes = answerer.seen();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "guinotice");
  EXPECT_EQ(boxes[0].text, "window not found : win");
  EXPECT_FALSE(boxes[0].hascancel);
  EXPECT_FALSE(boxes[0].owned);
  EXPECT_GE(returned - boxes[0].answeredat, 0.19);  // the 200 ms pause after the answer
}

// An empty caption and text still make a box; two calls in a row give two records in call order.
TEST(notices, texts_go_to_the_box_as_they_are) {
  boxanswerer answerer(IDOK);
  guinotice("", "");
  guinotice("900 max ngui reached !", "guinotice");
  std::vector<seenbox> boxes = answerer.seen();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "");
  EXPECT_EQ(boxes[1].caption, "guinotice");
  EXPECT_EQ(boxes[1].text, "900 max ngui reached !");
}

// A window of the test thread, watched while the notice is up.
TEST(notices, a_notice_holds_the_threads_windows_until_answered) {
  HWND window = CreateWindowExA(0, "STATIC", "held", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                                100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  {
    boxanswerer answerer(IDOK, window);
    guinotice("held", "warning");
    std::vector<seenbox> boxes = answerer.seen();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].otherwindowenabled);
  }
  // The answerer's scope ended first, so its thread is joined and the box is gone; the window must
  // be enabled again.
  EXPECT_TRUE(IsWindowEnabled(window));
  DestroyWindow(window);
}

// OK gives "yes", while Cancel and the close button (0) both give "no"; the answer starts as
// "maybe" so every case shows it was overwritten.
TEST(notices, confirm_answers_yes_only_for_ok) {
  struct item {
    WPARAM button;
    const char* answer;
  };
  const item cases[] = {{IDOK, "yes"}, {IDCANCEL, "no"}, {0, "no"}};
  for (const item& c : cases) {
    boxanswerer answerer(c.button);
    textstring answer = "maybe";
    double started = clockseconds();
    guiconfirm("Save the changes?", "question", answer);
    double returned = clockseconds();
    EXPECT_EQ(answer, c.answer) << c.button;
    std::vector<seenbox> boxes = answerer.seen();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "question");
    EXPECT_EQ(boxes[0].text, "Save the changes?");
    EXPECT_TRUE(boxes[0].hascancel);
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_GE(returned - boxes[0].answeredat, 0.19);
    // The box appeared only after the call started.
    EXPECT_GE(boxes[0].answeredat, started);
  }
}

// 0, -5 and INT32_MIN are all clamped up to 1 ms, so the four calls together stay far below 5 s;
// 300 ms passes through unclamped, with loose bounds for the scheduler.
TEST(notices, guisleep_clamps_to_one_millisecond_at_least) {
  double before = clockseconds();
  guisleep(0);
  guisleep(-5);
  guisleep(std::numeric_limits<int32_t>::min());
  guisleep(1);
  EXPECT_LT(clockseconds() - before, 5.0);
  before = clockseconds();
  guisleep(300);
  double passed = clockseconds() - before;
  EXPECT_GE(passed, 0.25);
  EXPECT_LT(passed, 6.0);
}

// INT32_MAX is clamped to 30 s, so this test runs for about half a minute.
TEST(notices, guisleep_clamps_to_thirty_seconds_at_most) {
  double before = clockseconds();
  guisleep(std::numeric_limits<int32_t>::max());
  double passed = clockseconds() - before;
  EXPECT_GE(passed, 29.5);
  EXPECT_LT(passed, 60.0);
}

}  // namespace
