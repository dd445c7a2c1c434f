// Threads, pauses and the clock of the runtime.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>

#include "runtime.h"

namespace {

// Shared between each test and the thread it starts; each test resets them before starting its
// thread.
std::atomic<int32_t> runs{0};
std::atomic<int32_t> release{0};

// Writing 1234 through the argument shows that the pointer given to startthread reaches the
// procedure.
void countonce(void* argument) {
  runs.fetch_add(1);
  *static_cast<int32_t*>(argument) = 1234;
}

// Keeps its thread alive, checking every 5 ms, until the test sets release.
void waitforrelease(void*) {
  while (release.load() == 0) sleepms(5);
  runs.fetch_add(1);
}

// Throws an int to check that the exception stays inside its own thread.
void throwing(void*) { throw 5; }

// Polls threadended up to 1000 times, 10 ms apart, so it waits at least ten seconds before
// answering false.
bool becomesended(threadrecord* record) {
  for (int i = 0; i < 1000; ++i) {
    if (threadended(record)) return true;
    sleepms(10);
  }
  return false;
}

TEST(threads, a_started_thread_runs_its_procedure_once) {
  runs = 0;
  int32_t value = 0;
  threadrecord* record = startthread(countonce, &value);
  ASSERT_NE(record, nullptr);
  waitthread(record);
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(value, 1234);
}

TEST(threads, ended_turns_true_once_the_procedure_returns) {
  runs = 0;
  release = 0;
  threadrecord* record = startthread(waitforrelease, nullptr);
  ASSERT_NE(record, nullptr);
  // The thread has had time to start but is still held by release, so it must not count as ended.
  sleepms(200);
  EXPECT_FALSE(threadended(record));
  release = 1;
  EXPECT_TRUE(becomesended(record));
  EXPECT_EQ(runs.load(), 1);
  waitthread(record);
}

TEST(threads, a_suspended_thread_runs_only_after_resume) {
  runs = 0;
  int32_t value = 0;
  // The third argument starts the thread suspended, so after 300 ms its procedure must not have
  // run.
  threadrecord* record = startthread(countonce, &value, true);
  ASSERT_NE(record, nullptr);
  sleepms(300);
  EXPECT_EQ(runs.load(), 0);
  EXPECT_FALSE(threadended(record));
  resumethread(record);
  waitthread(record);
  EXPECT_EQ(runs.load(), 1);
}

TEST(threads, an_exception_in_the_procedure_ends_only_that_thread) {
  threadrecord* record = startthread(throwing, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(becomesended(record));
  waitthread(record);
}

TEST(threads, null_records_and_procedures_do_nothing) {
  // A null procedure starts nothing and answers nullptr, and a null record counts as an ended
  // thread.
  EXPECT_EQ(startthread(nullptr, nullptr), nullptr);
  waitthread(nullptr);
  resumethread(nullptr);
  EXPECT_TRUE(threadended(nullptr));
}

// 2000 readings in a row must never decrease, and a 300 ms pause must measure at least 0.25 s.
TEST(clock, seconds_never_go_back_and_follow_a_pause) {
  double last = clockseconds();
  for (int i = 0; i < 2000; ++i) {
    double now = clockseconds();
    ASSERT_GE(now, last);
    last = now;
  }
  double before = clockseconds();
  sleepms(300);
  double passed = clockseconds() - before;
  EXPECT_GE(passed, 0.25);
  EXPECT_LT(passed, 6.0);
}

TEST(clock, a_negative_pause_returns) {
  double before = clockseconds();
  // Negative pauses, intmin included, return instead of waiting; the total must stay under 5 s.
  sleepms(-1);
  sleepms(std::numeric_limits<int32_t>::min());
  sleepms(0);
  EXPECT_LT(clockseconds() - before, 5.0);
}

}  // namespace
