// notice shows a real message box: caption "notice", the text, one OK button.
#include <gtest/gtest.h>

#include "bridgehost.h"

using namespace bridgetest;

namespace {

// The box is caught by a watcher made before the call, and exactly one box must appear.
TEST(notice, shows_the_text_in_a_box_called_notice) {
  bridgefolder folder;
  HMODULE library = LoadLibraryA(folder.bridgepath().c_str());
  ASSERT_NE(library, nullptr);
  // GetProcAddress yields a generic procedure pointer, so it goes through a no-argument function
  // type before being cast to the string-taking signature the export is called with.
  auto notice = reinterpret_cast<void (*)(std::string)>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, "notice")));
  ASSERT_NE(notice, nullptr);
  testsupport::noticewatcher watcher;
  notice("settings written : 6 lines");
  std::vector<testsupport::notice> seen = watcher.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "notice");
  EXPECT_EQ(seen[0].text, "settings written : 6 lines");
  FreeLibrary(library);
}

}  // namespace
