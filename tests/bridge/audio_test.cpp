// The audio path as a host drives it: every way the host's arrays may share
// memory, with and without bound slots, and slots that another effect's
// construction (or any writer of the exported slot variables) changes between
// blocks or while blocks run on another thread. A block sees the slots as they
// were when it began.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "bridgehost.h"

using namespace bridgetest;

namespace {

float fixtureproc(int32_t id, float x) { return 2.f * x + static_cast<float>(id); }

// ---- buffer layouts ----
// Four arrays of `arraylength` samples cut from one arena, so that the test
// can say which of them are the same memory and compare the whole arena.

constexpr int arraylength = 8;
constexpr int arenalength = 4 * arraylength;

struct layout {
  const char* name;
  int inleft, inright, outleft, outright;  // offsets into the arena
};

const layout layouts[] = {
    {"separate", 0, 8, 16, 24},
    {"in place", 0, 8, 0, 8},
    {"channels crossed", 0, 8, 8, 0},
    {"one output for both", 0, 8, 16, 16},
    {"left in place, right apart", 0, 8, 0, 16},
};

const int32_t blocksizes[] = {0, 1, 7, arraylength};

void fillarena(float (&arena)[arenalength]) {
  for (int i = 0; i < arenalength; ++i) arena[i] = static_cast<float>(i) * 0.5f - 3.f;
}

// The chain frame by frame, both samples read before either is written,
// through the given fixture ids in slot order.
void expectedprocess(float (&arena)[arenalength], const layout& l, int32_t frames,
                     const std::vector<int32_t>& chain) {
  for (int32_t i = 0; i < frames; ++i) {
    float left = arena[l.inleft + i], right = arena[l.inright + i];
    for (int32_t id : chain) {
      left = fixtureproc(id, left);
      right = fixtureproc(id, right);
    }
    arena[l.outleft + i] = left;
    arena[l.outright + i] = right;
  }
}

// Runs every layout and block size through the effect and through the model.
void expecteverylayout(AEffect* effect, const std::vector<int32_t>& chain) {
  for (const layout& l : layouts) {
    for (int32_t frames : blocksizes) {
      SCOPED_TRACE(std::string(l.name) + ", " + std::to_string(frames) + " frames");
      float arena[arenalength], expected[arenalength];
      fillarena(arena);
      fillarena(expected);
      float* inputs[2] = {arena + l.inleft, arena + l.inright};
      float* outputs[2] = {arena + l.outleft, arena + l.outright};
      host::process(effect, inputs, outputs, frames);
      expectedprocess(expected, l, frames, chain);
      EXPECT_EQ(std::memcmp(arena, expected, sizeof arena), 0);
    }
  }
}

// The bridge loaded as a host loads it, with the recorder fixture of each slot
// given in that slot's folder; the effect is closed and the DLL freed when the
// test ends.
class audio : public ::testing::Test {
protected:
  bool load(std::initializer_list<int> fixtureslots) {
    for (int slot : fixtureslots) addrecorder(slot);
    return host::load(folder.bridgepath(), plugin);
  }
  // recorderN.dll in the folder of slot N; its path.
  std::string addrecorder(int slot) {
    std::string name = "recorder" + std::to_string(slot) + ".dll";
    std::string sub = slot == 1 ? "plugin" : "plugin" + std::to_string(slot);
    return folder.addfixture(name, sub + "\\" + name);
  }
  void TearDown() override {
    if (plugin.effect) host::close(plugin.effect);
    host::unload(plugin);
  }

  recording record;  // made before any fixture loads
  bridgefolder folder;
  host::plugin plugin;
};

TEST_F(audio, unbound_slots_copy_input_to_output_in_every_buffer_layout) {
  ASSERT_TRUE(load({}));
  expecteverylayout(plugin.effect, {});
}

TEST_F(audio, bound_slots_give_the_frame_by_frame_result_in_every_buffer_layout) {
  ASSERT_TRUE(load({1, 3}));
  expecteverylayout(plugin.effect, {1, 3});
}

// ---- slots changed between blocks ----

constexpr int32_t blockframes = 64;

// One block of distinct samples, and what a chain makes of them.
struct block {
  float left[blockframes], right[blockframes];
  float outleft[blockframes], outright[blockframes];
  block() {
    for (int32_t i = 0; i < blockframes; ++i) {
      left[i] = static_cast<float>(i) * 0.25f;
      right[i] = -static_cast<float>(i) * 0.125f;
    }
  }
  void process(AEffect* effect) {
    float* inputs[2] = {left, right};
    float* outputs[2] = {outleft, outright};
    host::process(effect, inputs, outputs, blockframes);
  }
  // How many frames came out as the chain gives them.
  int32_t framesof(const std::vector<int32_t>& chain) const {
    int32_t matching = 0;
    for (int32_t i = 0; i < blockframes; ++i) {
      float l = left[i], r = right[i];
      for (int32_t id : chain) l = fixtureproc(id, l), r = fixtureproc(id, r);
      if (outleft[i] == l && outright[i] == r) ++matching;
    }
    return matching;
  }
};

// A slot's four exported variables, written as a construction that finds no
// module writes them (the audio path reads only the sample routine).
class slotvariables {
public:
  slotvariables(HMODULE library, int slot) {
    const char* names[] = {"plugininit", "startpluginmain", "closepluginmain", "mypluginproc"};
    for (int k = 0; k < 4; ++k) {
      std::string name = names[k];
      if (slot > 1) name += std::to_string(slot);
      variables[k] = reinterpret_cast<void* volatile*>(GetProcAddress(library, name.c_str()));
      saved[k] = variables[k] ? *variables[k] : nullptr;
    }
  }
  bool found() const { return variables[0] && variables[1] && variables[2] && variables[3]; }
  void clear() {
    for (int k = 0; k < 4; ++k) *variables[k] = nullptr;
  }
  void restore() {
    for (int k = 0; k < 4; ++k) *variables[k] = saved[k];
  }

private:
  void* volatile* variables[4];
  void* saved[4];
};

TEST_F(audio, a_slot_bound_by_another_effects_construction_is_used_from_the_next_block) {
  ASSERT_TRUE(load({1}));
  block b;
  b.process(plugin.effect);
  EXPECT_EQ(b.framesof({1}), blockframes);

  // The second effect finds a module in plugin2 as well and binds slot 2.
  std::string second = addrecorder(2);
  // Every effect frees every slot's module when it goes, the first effect
  // also the one only the second loaded: this reference stands in for the one
  // the first effect never took.
  ASSERT_NE(LoadLibraryA(second.c_str()), nullptr);
  AEffect* other = host::create(plugin.library);
  ASSERT_NE(other, nullptr);
  record.clear();
  b.process(plugin.effect);
  EXPECT_EQ(b.framesof({1, 2}), blockframes);
  EXPECT_EQ(record.events(fixturelog::mypluginproc).size(), 4u * blockframes);

  host::close(other);
}

TEST_F(audio, a_slot_cleared_between_blocks_is_not_called_in_the_next_block) {
  ASSERT_TRUE(load({1, 2}));
  slotvariables slot2(plugin.library, 2);
  ASSERT_TRUE(slot2.found());
  block b;

  slot2.clear();
  record.clear();
  b.process(plugin.effect);
  EXPECT_EQ(b.framesof({1}), blockframes);
  for (const fixturelog::event& e : record.events(fixturelog::mypluginproc)) EXPECT_EQ(e.module, 1);

  slot2.restore();
  b.process(plugin.effect);
  EXPECT_EQ(b.framesof({1, 2}), blockframes);
}

// An audio thread processes blocks until told to stop; each block must come
// out whole through one of the chains, never partly through another.
struct audiothread {
  explicit audiothread(AEffect* effect) : effect(effect), worker([this] { run(); }) {}
  void stop() {
    done = true;
    worker.join();
  }
  void run() {
    block b;
    while (!done) {
      b.process(effect);
      if (b.framesof({1, 2}) == blockframes)
        ++wholetwo;
      else if (b.framesof({1}) == blockframes)
        ++wholeone;
      else
        ++mixed;
    }
  }
  AEffect* effect;
  std::atomic<bool> done{false};
  std::atomic<int32_t> wholeone{0}, wholetwo{0}, mixed{0};
  std::thread worker;
};

TEST_F(audio, every_block_runs_through_one_set_of_slots_while_another_thread_rebinds_them) {
  ASSERT_TRUE(load({1, 2}));
  slotvariables slot2(plugin.library, 2);
  ASSERT_TRUE(slot2.found());

  audiothread audio(plugin.effect);
  // Rebinding and clearing slot 2 as fast as this thread can, until the audio
  // thread has run a good number of blocks under it.
  for (int round = 0; round < 20000 || audio.wholeone + audio.wholetwo + audio.mixed < 500;
       ++round) {
    slot2.clear();
    slot2.restore();
  }
  audio.stop();
  EXPECT_EQ(audio.mixed.load(), 0)
      << audio.wholeone << " blocks through slot 1 alone, " << audio.wholetwo << " through both";

  block b;
  b.process(plugin.effect);
  EXPECT_EQ(b.framesof({1, 2}), blockframes);
}

TEST_F(audio, blocks_stay_right_while_other_effects_are_constructed_and_destroyed) {
  ASSERT_TRUE(load({1, 2}));

  audiothread audio(plugin.effect);
  // Each construction rebinds the shared slots to the same modules, each
  // destruction ends their windows and drops its references.
  for (int round = 0; round < 3; ++round) {
    AEffect* other = host::create(plugin.library);
    if (!other) {
      ADD_FAILURE() << "no second effect in round " << round;
      break;
    }
    host::close(other);
  }
  audio.stop();
  EXPECT_EQ(audio.mixed.load(), 0);
  EXPECT_EQ(audio.wholeone.load(), 0);
  EXPECT_GT(audio.wholetwo.load(), 0);
}

}  // namespace
