// A short soak: effect lifetimes with window runs ended by the quit button, by
// closing the effect while the window is open or still being built, and with
// no window at all, while another effect's audio runs throughout; and window
// runs back to back, each ended by its quit button.
#include <gtest/gtest.h>

#include "soakrun.h"
#include "testsupport.h"

TEST(end_to_end_soak, effect_lifetimes_with_window_runs_leave_nothing_behind) {
  soak::options settings;
  settings.iterations = 12;
  settings.randomstart = 7;
  settings.verbose = true;
  settings.hangseconds = 60;  // reported, with the step, before the test's own time-out
  std::string dll = testsupport::distpath("calvex.dll");
  settings.distfolder = dll.substr(0, dll.find_last_of('\\'));
  soak::result outcome = soak::run(settings);
  for (const std::string& fault : outcome.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(outcome.iterations, settings.iterations);
  EXPECT_GT(outcome.audioblocks, 0);
  EXPECT_GE(outcome.handlesafter, 0) << "the process's handles could not be counted";
  EXPECT_GE(outcome.gdiafter, 0) << "the process's GDI objects could not be counted";
}

// Clicks sent the moment each window shows, while its thread may still be
// filling it, and runs started the moment the last one's thread has ended.
TEST(end_to_end_soak, every_quit_click_ends_its_window_run) {
  soak::options settings;
  settings.iterations = 20;
  settings.randomstart = 7;
  settings.hangseconds = 60;
  std::string dll = testsupport::distpath("calvex.dll");
  settings.distfolder = dll.substr(0, dll.find_last_of('\\'));
  soak::quitresult outcome = soak::quitruns(settings);
  for (const std::string& fault : outcome.faults) ADD_FAILURE() << fault;
  for (const std::string& miss : outcome.misses) ADD_FAILURE() << "missed click, " << miss;
  EXPECT_EQ(outcome.runs, settings.iterations);
  EXPECT_EQ(outcome.clicked, settings.iterations);
}
