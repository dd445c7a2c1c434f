// The built crestmaker.dll, copied into a temporary plug-in folder under any
// name and loaded as the bridge loads it: its seven exports, plugininit with
// and without a settings file, and where it looks for that file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "testsupport.h"

namespace {

using intentry = int32_t(__cdecl*)();
using procentry = float(__cdecl*)(float);
using myprocentry = float(__cdecl*)(float*);

// Holds the loaded module's handle and one typed pointer per export; each pointer is null when its
// export is not found, and all of them stay null when LoadLibraryA fails.
struct crestmaker {
  HMODULE library = nullptr;
  intentry plugininit = nullptr;
  intentry pluginmain = nullptr;
  intentry pluginclose = nullptr;
  procentry pluginproc = nullptr;
  intentry startpluginmain = nullptr;
  intentry closepluginmain = nullptr;
  myprocentry mypluginproc = nullptr;
};

// Converts GetProcAddress's result through void* into the typed function pointer, so a missing
// export leaves the entry null for the tests to check.
template <typename T>
void bind(HMODULE library, const char* name, T& entry) {
  entry = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Copies the built module to sub inside the folder and loads it.
crestmaker loadcopy(const testsupport::tempfolder& folder, const std::string& sub) {
  crestmaker m;
  // copyin returns the full path of the copy, and the module searches for crestmaker.ini relative
  // to its own path, so sub picks both the file name and the folder that is searched.
  std::string path = folder.copyin(testsupport::distpath("plugin\\crestmaker.dll"), sub);
  m.library = LoadLibraryA(path.c_str());
  // On a failed load every entry stays null, and the callers' ASSERT_NE on library or on an entry
  // stops the test there.
  if (!m.library) return m;
  bind(m.library, "plugininit", m.plugininit);
  bind(m.library, "pluginmain", m.pluginmain);
  bind(m.library, "pluginclose", m.pluginclose);
  bind(m.library, "pluginproc", m.pluginproc);
  bind(m.library, "startpluginmain", m.startpluginmain);
  bind(m.library, "closepluginmain", m.closepluginmain);
  bind(m.library, "mypluginproc", m.mypluginproc);
  return m;
}

// Six settings lines, each ending in CR LF; the two strings differ only in the third line, -6
// against 6, which the tests see as a linear gain of 0.5011872 or about 1.9952623.
const std::string minus6db = " 200\r\n 100\r\n-6\r\n 32000\r\n 0\r\n 100\r\n";
const std::string plus6db = " 200\r\n 100\r\n 6\r\n 32000\r\n 0\r\n 100\r\n";

uint32_t bitsof(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Binding by the bare names proves the exports carry no decoration; pluginclose is then called
// without any plugininit first and must still return 0.
TEST(crestmaker_dll, exports_the_seven_entry_points_undecorated) {
  testsupport::tempfolder folder;
  crestmaker m = loadcopy(folder, "plugin\\crestmaker.dll");
  ASSERT_NE(nullptr, m.library);
  EXPECT_NE(nullptr, m.plugininit);
  EXPECT_NE(nullptr, m.pluginmain);
  EXPECT_NE(nullptr, m.pluginclose);
  EXPECT_NE(nullptr, m.pluginproc);
  EXPECT_NE(nullptr, m.startpluginmain);
  EXPECT_NE(nullptr, m.closepluginmain);
  EXPECT_NE(nullptr, m.mypluginproc);
  EXPECT_EQ(0, m.pluginclose());
}

// 0.5 is written first and the page is then made read-only, so any store through the pointer would
// raise an access violation; the result must be 0.5 times the -6 dB gain 0.2505936, and the sample
// must still hold 0.5.
TEST(crestmaker_dll, my_plugin_proc_leaves_its_sample_unchanged) {
  testsupport::tempfolder folder;
  folder.writefile("plugin\\crestmaker.ini", minus6db);
  crestmaker m = loadcopy(folder, "plugin\\crestmaker.dll");
  ASSERT_NE(nullptr, m.mypluginproc);
  // plugininit answers 0 because crestmaker.ini sits beside the copy, and it has to run before the
  // call so that the gain has been read.
  ASSERT_EQ(0, m.plugininit());
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ASSERT_NE(nullptr, page);
  float* sample = static_cast<float*>(page);
  *sample = 0.5f;
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(page, 4096, PAGE_READONLY, &old));
  EXPECT_EQ(bitsof(0.2505936f), bitsof(m.mypluginproc(sample)));
  EXPECT_EQ(0.5f, *sample);
  VirtualFree(page, 0, MEM_RELEASE);
}

// With no settings file plugininit answers 1, the samples pass through bit for bit, and the module
// does not create the file.
TEST(crestmaker_dll, plugin_init_without_a_file_answers_1_and_passes_sound_at_0_db) {
  testsupport::tempfolder folder;
  crestmaker m = loadcopy(folder, "plugin\\crestmaker.dll");
  ASSERT_NE(nullptr, m.plugininit);
  EXPECT_EQ(1, m.plugininit());
  // A value above full scale, a negative value and one near zero all come back unchanged, so
  // neither quantising nor a gain other than 1 is applied.
  for (float x : {0.7f, -0.123f, 1.5f, 1e-30f}) EXPECT_EQ(bitsof(x), bitsof(m.pluginproc(x)));
  EXPECT_FALSE(testsupport::fileexists(folder.path() + "\\plugin\\crestmaker.ini"));
}

TEST(crestmaker_dll, plugin_init_with_a_file_answers_0_and_takes_its_gain) {
  testsupport::tempfolder folder;
  folder.writefile("plugin\\crestmaker.ini", minus6db);
  crestmaker m = loadcopy(folder, "plugin\\crestmaker.dll");
  ASSERT_NE(nullptr, m.plugininit);
  EXPECT_EQ(0, m.plugininit());
  EXPECT_EQ(bitsof(0.2505936f), bitsof(m.pluginproc(0.5f)));
  // Every call reads the file again.
  folder.writefile("plugin\\crestmaker.ini", plus6db);
  EXPECT_EQ(0, m.plugininit());
  EXPECT_NEAR(0.5f * 1.9952623f, m.pluginproc(0.5f), 1e-6);
}

TEST(crestmaker_dll, module_of_any_name_uses_crestmaker_ini_in_its_folder) {
  testsupport::tempfolder folder;
  // There are three files with different gains, and only the one named crestmaker.ini in the
  // module's own folder holds -6 dB, so the -6 dB result rules out looking up a name taken from
  // the module file or the parent folder.
  folder.writefile("plugin2\\crestmaker.ini", minus6db);
  folder.writefile("plugin2\\anyname.ini", plus6db);
  folder.writefile("crestmaker.ini", plus6db);
  crestmaker m = loadcopy(folder, "plugin2\\anyname.dll");
  ASSERT_NE(nullptr, m.plugininit);
  EXPECT_EQ(0, m.plugininit());
  EXPECT_EQ(bitsof(0.2505936f), bitsof(m.pluginproc(0.5f)));
}

TEST(crestmaker_dll, path_longer_than_250_characters_is_cut_there) {
  testsupport::tempfolder folder;
  // A module path of 257 characters: its first 250 end inside "plugin", so
  // the folder is the one that holds "plugin".
  const std::string tail = "\\plugin\\c.dll";
  // Example: with a folder path of 40 characters, filler is 257 - 40 - 1 - 13 = 203, where 1 is
  // the joining backslash and 13 the length of tail. The first 250 characters are then 244 plus
  // "\plugi", and the full path is 40 + 1 + 203 + 13 = 257.
  int filler = 257 - static_cast<int>(folder.path().size()) - 1 - static_cast<int>(tail.size());
  // Guards against a temporary folder whose path is already too long to leave room for any filler.
  ASSERT_GT(filler, 0);
  std::string deep(filler, 'd');
  std::string sub = deep + tail;
  ASSERT_EQ(257u, (folder.path() + "\\" + sub).size());
  // deep holds minus6db and deep\plugin holds plus6db, so the -6 dB result shows the folder came
  // from the path cut at 250 characters.
  folder.writefile(deep + "\\crestmaker.ini", minus6db);
  folder.writefile(deep + "\\plugin\\crestmaker.ini", plus6db);
  crestmaker m = loadcopy(folder, sub);
  ASSERT_NE(nullptr, m.plugininit);
  EXPECT_EQ(0, m.plugininit());
  EXPECT_EQ(bitsof(0.2505936f), bitsof(m.pluginproc(0.5f)));
}

}  // namespace
