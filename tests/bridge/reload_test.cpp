// A host that loads and frees calvex.dll again and again, with crestmaker in
// its plug-in folder: each load creates an effect, asks for the display text
// (crestmaker opens its window), closes the effect and frees the DLL. Nothing
// of a load may stay behind in the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "handlecount.h"
#include "testsupport.h"
#include "vsthost.h"

namespace {

constexpr int32_t warmups = 3;  // the module stays loaded after its first load
constexpr int32_t reloads = 50;
// Caches of the system may grow by a few handles; a handle left by every
// load grows with the count.
constexpr int32_t slack = 4;

void loadshowclosefree(const std::string& bridgepath) {
  host::plugin plugin;
  ASSERT_TRUE(host::load(bridgepath, plugin));
  host::start(plugin.effect, 44100.0f, 256);
  EXPECT_EQ(host::text(plugin.effect, effGetParamDisplay), "0.000000");
  host::close(plugin.effect);
  plugin.effect = nullptr;
  host::unload(plugin);
  EXPECT_EQ(GetModuleHandleA(bridgepath.c_str()), nullptr) << "calvex.dll stayed loaded";
}

TEST(reload, kernel_handles_stay_flat_over_fifty_loads_with_a_window_each) {
  testsupport::tempfolder folder;
  folder.copyin(testsupport::distpath("calvex.dll"), "calvex.dll");
  folder.copyin(testsupport::distpath("plugin\\crestmaker.dll"), "plugin\\crestmaker.dll");
  std::string bridgepath = folder.path() + "\\calvex.dll";
  ASSERT_TRUE(hostlib::holdmultimedia());

  for (int32_t i = 0; i < warmups; ++i) loadshowclosefree(bridgepath);
  int32_t before = hostlib::kernelhandles();
  ASSERT_GE(before, 0) << "the system's handle list cannot be read";
  for (int32_t i = 0; i < reloads; ++i) loadshowclosefree(bridgepath);
  int32_t after = hostlib::kernelhandles();
  std::printf("kernel handles: %d before, %d after %d loads\n", before, after, reloads);
  EXPECT_LE(after, before + slack) << "kernel handles went from " << before << " to " << after
                                   << " over " << reloads << " loads";
}

}  // namespace
