// The module slots as a host's effect uses them: the search in plugin,
// plugin2 and plugin3 beside the bridge, binding, plugininit, the processing
// chain, display requests, destruction, a second effect, and long paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "bridgehost.h"

using namespace bridgetest;
using fixturelog::event;

namespace {

// What one slot should hold: the fixture id it is bound to (0: unbound) and
// the id of the module loaded into it (0: none).
struct slotstate {
  // The fixture id whose four entry points should be stored in the slot; 0 means all four entry
  // variables must be null, even when a module is loaded.
  int32_t bound;
  // The id the loaded module reports through fixtureid; 0 means the slot's module handle must be
  // null. The incomplete fixture gives 9 here but 0 for bound.
  int32_t loaded;
};

// The id of a loaded fixture module, asked of the module itself.
int32_t idofmodule(HMODULE module) {
  // The result is 0 when the module has no fixtureid export, which is the same value a slot state
  // uses for "no module".
  typedef int(__cdecl * idproc)();
  auto id =
      reinterpret_cast<idproc>(reinterpret_cast<void (*)()>(GetProcAddress(module, "fixtureid")));
  return id ? id() : 0;
}

// The id is read from the file name by substring, so the test can predict which of two modules a
// directory search returns first; names that match none of these give 0.
int32_t idoffile(const std::string& name) {
  if (name.find("recorder1") != std::string::npos) return 1;
  if (name.find("recorder2") != std::string::npos) return 2;
  if (name.find("recorder3") != std::string::npos) return 3;
  if (name.find("incomplete") != std::string::npos) return 9;
  return 0;
}

// The transform each recorder fixture is expected to apply to one sample: double it, then add its
// own id. Slots compose it: 0.25 through slot 1 and then slot 3 gives 2*(2*0.25+1)+3 = 6.
float fixtureproc(int32_t id, float x) { return 2.f * x + static_cast<float>(id); }

// Keeps each event's module id, in recorded order, so a test can compare the sequence of modules
// that reported one kind of event.
std::vector<int32_t> modulesof(const std::vector<event>& events) {
  std::vector<int32_t> ids;
  for (const event& e : events) ids.push_back(e.module);
  return ids;
}

// Every slot variable, to compare before and after a release.
std::vector<void*> slotvariables(const exports& bridge) {
  // Slot by slot, the module handle followed by its four entry pointers: 15 values in all, so
  // equal vectors mean that no slot variable changed.
  std::vector<void*> values;
  const char* entries[] = {"plugininit", "startpluginmain", "closepluginmain", "mypluginproc"};
  for (int slot = 1; slot <= 3; ++slot) {
    values.push_back(bridge.module(slot));
    for (const char* name : entries) values.push_back(bridge.entry(slot, name));
  }
  return values;
}

// Checks the slots of a constructed effect against what was expected.
void expectslots(const exports& bridge, const slotstate (&expected)[3]) {
  const char* entries[] = {"plugininit", "startpluginmain", "closepluginmain", "mypluginproc"};
  for (int slot = 1; slot <= 3; ++slot) {
    const slotstate& want = expected[slot - 1];
    HMODULE module = bridge.module(slot);
    // An ASSERT inside this helper returns only from the helper, so a missing module stops the
    // check of the later slots.
    if (want.loaded) {
      ASSERT_NE(module, nullptr) << "slot " << slot;
      EXPECT_EQ(idofmodule(module), want.loaded) << "slot " << slot;
    } else {
      EXPECT_EQ(module, nullptr) << "slot " << slot;
    }
    for (const char* name : entries) {
      void* entry = bridge.entry(slot, name);
      // A bound entry must equal what the system resolves from the same module, so an export the
      // module lacks is expected as null there too.
      if (want.bound)
        EXPECT_EQ(entry, reinterpret_cast<void*>(GetProcAddress(module, name)))
            << "slot " << slot << " " << name;
      else
        EXPECT_EQ(entry, nullptr) << "slot " << slot << " " << name;
    }
  }
}

// One layout of files beside the bridge and the three slot states it should produce; name also
// names the generated test.
struct searchcase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // fixture (or "!text", "!folder"), place
  slotstate slots[3];
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const searchcase& c, std::ostream* os) { *os << c.name; }

class search : public ::testing::TestWithParam<searchcase> {};

TEST_P(search, loads_binds_and_releases) {
  const searchcase& c = GetParam();
  // The recording is made before the bridge loads, so the attach and plugininit events that the
  // load triggers are captured.
  recording record;
  bridgefolder folder;
  for (const auto& file : c.files) {
    // "!text" writes a non-library file at the place and "!folder" makes a directory there; any
    // other first entry names a fixture to copy there.
    if (file.first == "!text")
      folder.temp().writefile(file.second, "this is no library\r\n");
    else if (file.first == "!folder")
      folder.temp().makedir(file.second);
    else
      folder.addfixture(file.first, file.second);
  }
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  expectslots(bridge, c.slots);
  // A snapshot taken right after the load, compared with the slot variables again after close.
  std::vector<void*> held = slotvariables(bridge);

  // Each slot is finished, plugininit included, before the next is searched.
  std::vector<std::pair<int32_t, int32_t>> expectedstart, seenstart;
  std::vector<int32_t> bound, loaded;
  // The expected start is, for each slot in turn, attach if a module loads and then plugininit if
  // it is bound. all_three gives attach 1, init 1, attach 2, init 2, attach 3, init 3;
  // incomplete_module puts a lone attach 9 in the middle.
  for (const slotstate& s : c.slots) {
    if (s.loaded)
      expectedstart.push_back({fixturelog::attach, s.loaded}), loaded.push_back(s.loaded);
    if (s.bound)
      expectedstart.push_back({fixturelog::plugininit, s.bound}), bound.push_back(s.bound);
  }
  for (const event& e : record.events()) seenstart.push_back({e.kind, e.module});
  EXPECT_EQ(seenstart, expectedstart);

  record.clear();
  // Asking for the parameter display text must call startpluginmain on the bound modules in slot
  // order, and on no loaded but unbound module.
  EXPECT_EQ(host::text(plugin.effect, effGetParamDisplay, 0), "0.000000");
  EXPECT_EQ(modulesof(record.events(fixturelog::startpluginmain)), bound);

  float in[2] = {0.25f, -3.f}, out[2] = {0, 0};
  float* inputs[2] = {&in[0], &in[1]};
  float* outputs[2] = {&out[0], &out[1]};
  host::process(plugin.effect, inputs, outputs, 1);
  float left = in[0], right = in[1];
  // The expected output folds fixtureproc over the bound ids in slot order, so with nothing bound
  // the input passes through unchanged. For all_three, 0.25 becomes 1.5, then 5, then 13.
  for (int32_t id : bound) left = fixtureproc(id, left), right = fixtureproc(id, right);
  EXPECT_EQ(out[0], left);
  EXPECT_EQ(out[1], right);

  record.clear();
  // Close must call closepluginmain on the bound modules and release every loaded module, the
  // unbound one included, without running plugininit again.
  host::close(plugin.effect);
  EXPECT_EQ(modulesof(record.events(fixturelog::closepluginmain)), bound);
  EXPECT_EQ(modulesof(record.events(fixturelog::detach)), loaded);
  EXPECT_TRUE(record.events(fixturelog::plugininit).empty());
  // The slots keep their handles and entry points after the release.
  EXPECT_EQ(slotvariables(bridge), held);
  host::unload(plugin);
}

// Cases cover empty or missing folders, a directory or text file carrying a .dll name, a module
// without the full entry set, and files beside a module; the last argument names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    bridge, search,
    ::testing::Values(
        searchcase{"no_folders", {}, {{0, 0}, {0, 0}, {0, 0}}},
        searchcase{
            "empty_folders",
            {{"!folder", "plugin"}, {"!text", "plugin2\\readme.txt"}, {"!folder", "plugin3"}},
            {{0, 0}, {0, 0}, {0, 0}}},
        searchcase{"module_in_plugin2_only",
                   {{"recorder2.dll", "plugin2\\recorder2.dll"}},
                   {{0, 0}, {2, 2}, {0, 0}}},
        searchcase{"all_three",
                   {{"recorder1.dll", "plugin\\recorder1.dll"},
                    {"recorder2.dll", "plugin2\\recorder2.dll"},
                    {"recorder3.dll", "plugin3\\recorder3.dll"}},
                   {{1, 1}, {2, 2}, {3, 3}}},
        searchcase{"incomplete_module",
                   {{"recorder1.dll", "plugin\\recorder1.dll"},
                    {"incomplete.dll", "plugin2\\incomplete.dll"},
                    {"recorder3.dll", "plugin3\\recorder3.dll"}},
                   {{1, 1}, {0, 9}, {3, 3}}},
        searchcase{
            "not_a_library",
            {{"recorder1.dll", "plugin\\recorder1.dll"}, {"!text", "plugin3\\notalibrary.dll"}},
            {{1, 1}, {0, 0}, {0, 0}}},
        searchcase{"folder_with_a_module_name",
                   {{"!folder", "plugin\\folder.dll"}, {"recorder2.dll", "plugin2\\recorder2.dll"}},
                   {{0, 0}, {2, 2}, {0, 0}}},
        searchcase{"other_files_beside",
                   {{"!text", "plugin\\notes.txt"}, {"recorder1.dll", "plugin\\recorder1.dll"}},
                   {{1, 1}, {0, 0}, {0, 0}}}),
    [](const ::testing::TestParamInfo<searchcase>& info) { return std::string(info.param.name); });

// When two modules share a folder, only the first one the directory search returns is loaded and
// bound. That order depends on the file system, so the test asks FindFirstFileA with the same
// pattern to learn which module comes first.
TEST(slots, only_the_first_entry_of_a_folder_is_loaded) {
  recording record;
  bridgefolder folder;
  folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
  folder.addfixture("recorder2.dll", "plugin\\recorder2.dll");
  WIN32_FIND_DATAA found;
  HANDLE first = FindFirstFileA((folder.path() + "\\plugin/*.dll").c_str(), &found);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // Only found.cFileName is needed, so the search handle is closed at once.
  FindClose(first);
  int32_t firstid = idoffile(found.cFileName);

  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  EXPECT_EQ(modulesof(record.events(fixturelog::attach)), std::vector<int32_t>{firstid});
  EXPECT_EQ(modulesof(record.events(fixturelog::plugininit)), std::vector<int32_t>{firstid});
  EXPECT_EQ(idofmodule(bridge.module(1)), firstid);
  host::close(plugin.effect);
  host::unload(plugin);
}

// Under Wine a module that draws in its load notification would otherwise be
// the one to load the display driver, under the loader's lock, and deadlock
// with a host thread loading it at the same moment. The fixture modules draw
// nothing, so the driver being there afterwards is the bridge's doing.
TEST(slots, display_is_ready_before_any_module_loads) {
  // Under Wine, ntdll exports wine_get_version; elsewhere the test does not apply.
  if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr)
    GTEST_SKIP() << "Windows loads its display support with the process";
  // If the driver is already loaded, finding it after the load would prove nothing.
  if (GetModuleHandleA("winex11.drv") != nullptr) GTEST_SKIP() << "this process has drawn already";
  recording record;
  bridgefolder folder;
  folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  EXPECT_NE(GetModuleHandleA("winex11.drv"), nullptr);
  host::close(plugin.effect);
  host::unload(plugin);
}

// ---- the processing chain ----

class chain : public ::testing::Test {
protected:
  // Slots 1 and 3 are bound and slot 2 stays empty. The record is cleared after the load so tests
  // see only the events they trigger themselves.
  void SetUp() override {
    folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
    folder.addfixture("recorder3.dll", "plugin3\\recorder3.dll");
    ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
    record.clear();
  }
  void TearDown() override {
    // Close is skipped when the effect pointer is null; unload always runs.
    if (plugin.effect) host::close(plugin.effect);
    host::unload(plugin);
  }
  recording record;
  bridgefolder folder;
  host::plugin plugin;
};

// The expected calls per frame are module 1 on left, module 1 on right, then module 3 on each
// result, so the chain goes frame by frame rather than a whole buffer per module. In frame 0,
// module 1 sees 1 and 10, module 3 sees 3 and 21, and the outputs are 9 and 45.
TEST_F(chain, each_module_sees_left_and_right_alternating_and_slots_follow_in_order) {
  float left[3] = {1.f, 2.f, 3.f}, right[3] = {10.f, 20.f, 30.f};
  float outleft[3], outright[3];
  float* inputs[2] = {left, right};
  float* outputs[2] = {outleft, outright};
  host::process(plugin.effect, inputs, outputs, 3);

  std::vector<std::pair<int32_t, float>> expected, seen;
  for (int i = 0; i < 3; ++i) {
    expected.push_back({1, left[i]});
    expected.push_back({1, right[i]});
    expected.push_back({3, fixtureproc(1, left[i])});
    expected.push_back({3, fixtureproc(1, right[i])});
    EXPECT_EQ(outleft[i], fixtureproc(3, fixtureproc(1, left[i])));
    EXPECT_EQ(outright[i], fixtureproc(3, fixtureproc(1, right[i])));
  }
  for (const event& e : record.events(fixturelog::mypluginproc))
    seen.push_back({e.module, e.value});
  EXPECT_EQ(seen, expected);
}

// The second call passes the same arrays as input and output, and its result must match the
// separate-buffer run byte for byte.
TEST_F(chain, in_place_equals_separate_buffers) {
  float left[4] = {0.5f, -1.f, 7.f, 1e-3f}, right[4] = {2.f, 0.f, -0.25f, 100.f};
  float outleft[4], outright[4];
  float* inputs[2] = {left, right};
  float* outputs[2] = {outleft, outright};
  host::process(plugin.effect, inputs, outputs, 4);
  float inplaceleft[4], inplaceright[4];
  std::memcpy(inplaceleft, left, sizeof left);
  std::memcpy(inplaceright, right, sizeof right);
  float* both[2] = {inplaceleft, inplaceright};
  host::process(plugin.effect, both, both, 4);
  EXPECT_EQ(std::memcmp(inplaceleft, outleft, sizeof outleft), 0);
  EXPECT_EQ(std::memcmp(inplaceright, outright, sizeof outright), 0);
}

// Zero, negative and the most negative frame counts must all leave the -9 markers in place and
// call no module.
TEST_F(chain, no_frames_nothing_written) {
  float left[2] = {1.f, 2.f}, right[2] = {3.f, 4.f};
  float outleft[2] = {-9.f, -9.f}, outright[2] = {-9.f, -9.f};
  float* inputs[2] = {left, right};
  float* outputs[2] = {outleft, outright};
  for (int32_t frames : {0, -1, -1000, static_cast<int32_t>(0x80000000)})
    host::process(plugin.effect, inputs, outputs, frames);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(outleft[i], -9.f);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(outright[i], -9.f);
  EXPECT_TRUE(record.events(fixturelog::mypluginproc).empty());
}

// Setting parameter 0 between two one-frame runs must leave the output bytes identical.
TEST_F(chain, parameter_does_not_change_the_output) {
  float left[1] = {0.75f}, right[1] = {-0.5f};
  float first[2], second[2];
  float* inputs[2] = {left, right};
  float* outputs[2] = {&first[0], &first[1]};
  host::process(plugin.effect, inputs, outputs, 1);
  plugin.effect->setParameter(plugin.effect, 0, 0.f);
  float* outputs2[2] = {&second[0], &second[1]};
  host::process(plugin.effect, inputs, outputs2, 1);
  EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
}

// memcpy moves the raw representation, so the test compares exact bits, which float equality can
// miss or reject.
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float frombits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

TEST(passthrough, without_modules_output_equals_input_bit_for_bit) {
  bridgefolder folder;
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  const uint32_t patterns[] = {0x00000000, 0x80000000, 0x3f800000, 0x7f800000,
                               0xff800000, 0x7fc00001, 0xffa00005, 0x00000001,
                               0x807fffff, 0x7f7fffff, 0x12345678, 0xdeadbeef};
  const int n = sizeof patterns / sizeof patterns[0];
  float left[n], right[n], outleft[n], outright[n];
  for (int i = 0; i < n; ++i) {
    left[i] = frombits(patterns[i]);
    // The right channel gets the patterns in reverse order, so the two channels differ at each
    // index.
    right[i] = frombits(patterns[n - 1 - i]);
  }
  float* inputs[2] = {left, right};
  float* outputs[2] = {outleft, outright};
  host::process(plugin.effect, inputs, outputs, n);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(bits(outleft[i]), patterns[i]) << i;
    EXPECT_EQ(bits(outright[i]), patterns[n - 1 - i]) << i;
  }
  // With the input arrays also serving as output, the in-place pass-through must leave left bit
  // for bit unchanged.
  host::process(plugin.effect, inputs, inputs, n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(bits(left[i]), patterns[i]) << i;
  host::close(plugin.effect);
  host::unload(plugin);
}

// ---- destruction and a second effect ----

TEST(destruction, closes_in_slot_order_pauses_and_frees_every_module) {
  // Slots 1 and 3 are bound, and the incomplete module is loaded but unbound in slot 2. Close must
  // call closepluginmain on 1 and then 3, and only then release 1, 9 and 3 in slot order.
  recording record;
  bridgefolder folder;
  folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
  folder.addfixture("incomplete.dll", "plugin2\\incomplete.dll");
  folder.addfixture("recorder3.dll", "plugin3\\recorder3.dll");
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  record.clear();
  // The fixtures stamp their events with GetTickCount, so this test reads it too.
  DWORD start = GetTickCount();
  host::close(plugin.effect);
  DWORD end = GetTickCount();

  std::vector<event> events = record.events();
  std::vector<std::pair<int32_t, int32_t>> seen;
  for (const event& e : events) seen.push_back({e.kind, e.module});
  std::vector<std::pair<int32_t, int32_t>> expected = {{fixturelog::closepluginmain, 1},
                                                       {fixturelog::closepluginmain, 3},
                                                       {fixturelog::detach, 1},
                                                       {fixturelog::detach, 9},
                                                       {fixturelog::detach, 3}};
  ASSERT_EQ(seen, expected);
  // 200 ms between the last closepluginmain and the first release, 200 ms
  // after the releases; the clock ticks coarsely, so a little slack.
  EXPECT_GE(events[2].tick - events[1].tick, 180u);
  EXPECT_GE(end - events[4].tick, 180u);
  // Both pauses together: at least 380 of the nominal 400 ms, measured over the whole close.
  EXPECT_GE(end - start, 380u);
  host::unload(plugin);
}

TEST(destruction, without_modules_still_pauses_twice) {
  bridgefolder folder;
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  double start = host::seconds();
  host::close(plugin.effect);
  // With no module loaded, close still takes both pauses: 0.38 s allows for slack on 0.4 s.
  EXPECT_GE(host::seconds() - start, 0.38);
  host::unload(plugin);
}

TEST(second_effect, shares_the_slots_and_runs_plugininit_again) {
  recording record;
  bridgefolder folder;
  folder.addfixture("recorder1.dll", "plugin\\recorder1.dll");
  folder.addfixture("recorder2.dll", "plugin2\\recorder2.dll");
  host::plugin plugin;
  ASSERT_TRUE(host::load(folder.bridgepath(), plugin));
  exports bridge(plugin.library);
  HMODULE first = bridge.module(1);
  // The second effect is made from the same loaded library. It attaches no module again but calls
  // plugininit on each bound module once more, hence 1, 2, 1, 2.
  AEffect* second = host::create(plugin.library);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, plugin.effect);
  EXPECT_NE(second->object, plugin.effect->object);
  EXPECT_EQ(bridge.module(1), first);
  EXPECT_EQ(modulesof(record.events(fixturelog::attach)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(modulesof(record.events(fixturelog::plugininit)), (std::vector<int32_t>{1, 2, 1, 2}));

  record.clear();
  host::close(plugin.effect);
  EXPECT_EQ(modulesof(record.events(fixturelog::closepluginmain)), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(record.events(fixturelog::detach).empty());  // the second effect holds them

  float in[2] = {1.f, 2.f}, out[2];
  float* inputs[2] = {&in[0], &in[1]};
  float* outputs[2] = {&out[0], &out[1]};
  host::process(second, inputs, outputs, 1);
  // The shared slots still process for the second effect: 1.0 through module 1 and then module 2
  // gives 3, then 8.
  EXPECT_EQ(out[0], fixtureproc(2, fixtureproc(1, 1.f)));
  EXPECT_EQ(out[1], fixtureproc(2, fixtureproc(1, 2.f)));
  EXPECT_EQ(host::text(second, effGetParamDisplay), "0.000000");

  record.clear();
  host::close(second);
  // Modules are released only when the last effect closes.
  EXPECT_EQ(modulesof(record.events(fixturelog::detach)), (std::vector<int32_t>{1, 2}));
  host::unload(plugin);
}

// ---- long paths ----
// The own path is asked for with a limit of 250 characters (NUL included);
// search and load paths have 255 bytes. A path that fits works; one that
// does not leaves its slot unbound and loads nothing.

struct longpathcase {
  const char* name;
  const char* bridgename;
  size_t folderlength;  // the bridge's folder, trailing backslash included
  std::vector<std::pair<std::string, std::string>> files;  // fixture, place in the folder
  slotstate slots[3];
  // The name the bridge takes from its own file name without ".dll"; it is empty when its own path
  // could not be read in full.
  const char* windowname;
};

void PrintTo(const longpathcase& c, std::ostream* os) { *os << c.name; }

class long_path : public ::testing::TestWithParam<longpathcase> {};

TEST_P(long_path, fits_or_stays_unbound) {
  const longpathcase& c = GetParam();
  recording record;
  testsupport::tempfolder temp;
  // The folder is the temp path, a backslash, the padding and a trailing backslash, hence minus 2.
  // The size_t result would wrap if the temp path were too long, which the next check catches.
  size_t padding = c.folderlength - temp.path().size() - 2;
  ASSERT_LT(padding, 250u);
  std::string sub = std::string(padding, 'p');
  std::string folder = temp.makedir(sub) + "\\";
  ASSERT_EQ(folder.size(), c.folderlength);
  std::string bridgepath =
      temp.copyin(testsupport::distpath("calvex.dll"), sub + "\\" + c.bridgename);
  ASSERT_TRUE(testsupport::fileexists(bridgepath)) << bridgepath;
  for (const auto& file : c.files) {
    std::string placed =
        temp.copyin(testsupport::fixturepath(file.first), sub + "\\" + file.second);
    ASSERT_TRUE(testsupport::fileexists(placed)) << placed;
  }

  host::plugin plugin;
  // On failure, the bridge path's length is printed.
  ASSERT_TRUE(host::load(bridgepath, plugin)) << bridgepath.size();
  exports bridge(plugin.library);
  expectslots(bridge, c.slots);
  EXPECT_EQ(bridge.windowname(), c.windowname);
  std::vector<int32_t> loaded;
  for (const slotstate& s : c.slots)
    if (s.loaded) loaded.push_back(s.loaded);
  EXPECT_EQ(modulesof(record.events(fixturelog::attach)), loaded);
  // The effect name stays "calvex" even in cases where the window name is empty.
  EXPECT_EQ(host::text(plugin.effect, effGetEffectName), "calvex");
  host::close(plugin.effect);
  host::unload(plugin);
}

INSTANTIATE_TEST_SUITE_P(
    bridge, long_path,
    ::testing::Values(
        // own path 249 characters: fits; load path 239 + "plugin/" + 6 = 252
        longpathcase{"own_path_249",
                     "calvex.dll",
                     239,
                     {{"recorder1.dll", "plugin\\r1.dll"}},
                     {{1, 1}, {0, 0}, {0, 0}},
                     "calvex"},
        // own path 250 characters: comes back cut, so nothing is taken from it
        longpathcase{"own_path_250",
                     "calvex.dll",
                     240,
                     {{"recorder1.dll", "plugin\\r1.dll"}},
                     {{0, 0}, {0, 0}, {0, 0}},
                     ""},
        longpathcase{"own_path_255",
                     "calvex.dll",
                     245,
                     {{"recorder1.dll", "plugin\\r1.dll"}},
                     {{0, 0}, {0, 0}, {0, 0}},
                     ""},
        // load path 239 + 7 + 13 = 259: more than 254, although the system could load it
        longpathcase{
            "load_path_259",
            "calvex.dll",
            239,
            {{"recorder1.dll", "plugin\\recorder1.dll"}, {"recorder2.dll", "plugin2\\r2.dll"}},
            {{0, 0}, {2, 2}, {0, 0}},
            "calvex"},
        // search paths: 242 + "plugin/*.dll" = 254 fits, 242 + "plugin2/*.dll" = 255 does not
        longpathcase{"search_path_255",
                     "c.dll",
                     242,
                     {{"recorder1.dll", "plugin\\a.dll"},
                      {"recorder2.dll", "plugin2\\a.dll"},
                      {"recorder3.dll", "plugin3\\a.dll"}},
                     {{1, 1}, {0, 0}, {0, 0}},
                     "c"},
        // load paths of exactly 254 fit; 256 does not
        longpathcase{"load_path_254",
                     "c.dll",
                     241,
                     {{"recorder1.dll", "plugin\\ab.dll"},
                      {"recorder2.dll", "plugin2\\a.dll"},
                      {"recorder3.dll", "plugin3\\abc.dll"}},
                     {{1, 1}, {2, 2}, {0, 0}},
                     "c"}),
    [](const ::testing::TestParamInfo<longpathcase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
