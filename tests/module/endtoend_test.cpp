// The whole system through a host: our host library loads calvex.dll from a
// temporary host folder, calvex loads crestmaker.dll from plugin\ (and
// plugin2\), display requests open the module's window, and the tests work it
// with real messages and keys, process audio through the effect, and read the
// settings file the runs write.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "driver.h"
#include "testsupport.h"
#include "vsthost.h"

namespace {

// Window titles the module gives its windows, one for each slot folder. FindWindowA and
// drive::waitwindow look windows up by these exact strings.
const char title[] = "plugin/crestmaker.dll";
const char title2[] = "plugin2/crestmaker.dll";
// Settings lines in the order the tests below read them back: x, y, gain in dB, peek, enabled
// flag, rate percent. For example, the endings case picks -3, 4000, the check box and 55 at
// position 412, -8, and expects " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n". A non-negative
// number has a leading space where a negative one has its minus sign.
const char defaults[] = " 200\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 100\r\n";

// Tries the condition before every time-out check, so a condition that already holds returns true
// at once. Otherwise it polls every 20 ms and returns false only once timeoutms has passed.
bool waitfor(const std::function<bool()>& condition, DWORD timeoutms = 20000) {
  double end = drive::nowms() + timeoutms;
  while (!condition()) {
    if (drive::nowms() > end) return false;
    Sleep(20);
  }
  return true;
}

// A host folder: calvex.dll, plugin\crestmaker.dll (and plugin2\crestmaker.dll)
// with the settings files given, and one library of calvex loaded from it.
class end_to_end : public ::testing::Test {
protected:
  // The plugin2 slot is made only when settings2 is non-empty, so single-slot tests see just
  // plugin\. Each slot's crestmaker.ini is written before calvex is loaded, so the module reads it
  // from the start.
  void layout(const std::string& settings, const std::string& settings2 = "") {
    folder.copyin(testsupport::distpath("calvex.dll"), "calvex.dll");
    folder.copyin(testsupport::distpath("plugin\\crestmaker.dll"), "plugin\\crestmaker.dll");
    folder.writefile("plugin\\crestmaker.ini", settings);
    if (!settings2.empty()) {
      folder.copyin(testsupport::distpath("plugin\\crestmaker.dll"), "plugin2\\crestmaker.dll");
      folder.writefile("plugin2\\crestmaker.ini", settings2);
    }
  }

  // Any effect the host hands back is recorded so TearDown closes it. On a failed load the EXPECT
  // prints the reason and a null effect comes back, which every caller ASSERTs against.
  AEffect* load(const std::string& settings, const std::string& settings2 = "") {
    layout(settings, settings2);
    std::string why;
    EXPECT_TRUE(host::load(folder.path() + "\\calvex.dll", library, &why)) << why;
    if (library.effect) effects.push_back(library.effect);
    return library.effect;
  }

  // Makes a further effect from the library that load has already brought in, so load must run
  // first.
  AEffect* create() {
    AEffect* effect = host::create(library.library);
    EXPECT_NE(effect, nullptr);
    if (effect) effects.push_back(effect);
    return effect;
  }

  // The effect leaves the tracked list before host::close, so TearDown does not close it a second
  // time.
  void close(AEffect* effect) {
    for (size_t i = 0; i < effects.size(); ++i)
      if (effects[i] == effect) effects.erase(effects.begin() + static_cast<long>(i));
    host::close(effect);
  }

  // Effects are closed newest first. The no-window check then runs while the library is still
  // loaded, before host::unload.
  void TearDown() override {
    while (!effects.empty()) close(effects.back());
    EXPECT_EQ(FindWindowA(nullptr, title), nullptr) << "closing every effect left a window";
    host::unload(library);
  }

  // Asking the effect for a parameter's display text is what opens the module's window, or raises
  // it, in the tests below.
  static std::string request(AEffect* effect) { return host::text(effect, effGetParamDisplay); }

  // The display request itself answers "0.000000". The window then appears on its own, so this
  // waits for it by title and returns null, with a recorded failure, if it never shows.
  static HWND open(AEffect* effect, const char* which = title) {
    EXPECT_EQ(request(effect), "0.000000");
    HWND window = drive::waitwindow(which);
    EXPECT_NE(window, nullptr) << "no window titled " << which;
    return window;
  }

  // Returns the raw bytes a slot's run wrote, so comparisons include the CR LF endings and leading
  // spaces.
  std::string saved(const char* slot = "plugin") {
    return testsupport::readfile(folder.path() + "\\" + slot + "\\crestmaker.ini");
  }

  testsupport::tempfolder folder;
  // library.effect is the first effect; create makes more from library.library.
  host::plugin library;
  // Every effect the test still holds, closed by TearDown in reverse order.
  std::vector<AEffect*> effects;
};

// ---- The window as the first display request opens it -----------------------------

struct positioncase {
  const char* name;
  // savedx and savedy go into the settings file; x and y are where the window must appear after
  // being brought within the desktop.
  int32_t savedx, savedy, x, y;
};

class position : public end_to_end, public ::testing::WithParamInterface<positioncase> {};

TEST_P(position, first_request_opens_the_window_at_the_saved_position_within_the_desktop) {
  const positioncase& c = GetParam();
  // Only the first two settings lines vary; the rest match the defaults. Expected positions keep
  // the window wholly on the 1920 x 1080 desktop. For example, saved x 5000 becomes 1620 and saved
  // y 5000 becomes 930, while -9, -9 becomes 0, 0.
  AEffect* effect = load(std::to_string(c.savedx) + "\r\n" + std::to_string(c.savedy) +
                         "\r\n 0\r\n 32000\r\n 0\r\n 100\r\n");
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, c.x);
  EXPECT_EQ(r.top, c.y);
  EXPECT_EQ(r.right - r.left, settingswindowwidth);
  EXPECT_EQ(r.bottom - r.top, settingswindowheight);
}

// The virtual display is 1920 x 1080.
INSTANTIATE_TEST_SUITE_P(cases, position,
                         ::testing::Values(positioncase{"left_of_the_desktop", -50, 20, 0, 20},
                                           positioncase{"right_of_the_desktop", 5000, 20, 1620, 20},
                                           positioncase{"below_the_desktop", 250, 5000, 250, 930},
                                           positioncase{"above_and_left", -9, -9, 0, 0},
                                           positioncase{"inside", 412, 31, 412, 31}),
                         [](const ::testing::TestParamInfo<positioncase>& info) {
                           // Uses each case's name as the test name suffix.
                           return std::string(info.param.name);
                         });

TEST_F(end_to_end, window_is_a_toolkit_window_with_its_title_style_and_colour) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(drive::classname(window), "GUIZENTU");
  EXPECT_EQ(drive::windowtext(window), title);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & settingswindowstyle, settingswindowstyle);
  // No sizing frame, no maximise box, and a top-level rather than a child window.
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD), 0);
  // Masks off WS_EX_WINDOWEDGE, so that is the only extended style allowed.
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
  LOGBRUSH brush = {};
  // Fetches the class's background brush handle and reads its colour through GetObjectA, which
  // fails with 0 if the handle is not a brush.
  ASSERT_NE(GetObjectA(reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)),
                       sizeof brush, &brush),
            0);
  EXPECT_EQ(brush.lbColor, settingswindowcolour);
}

struct controlcase {
  int id;
  const char* classname;
  const char* text;  // nullptr: not compared (a combo box shows its selection)
  int x, y, w, h;    // h 0: not compared (a combo box's own height is not its list's)
  // Bits that must be set. They are compared only for controls that are neither the check box nor
  // a combo box.
  DWORD stylebits;
};

TEST_F(end_to_end, window_holds_the_nine_controls_in_their_order) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  const controlcase controls[] = {
      {idquit, "Button", "quit", 20, 70, 50, 30, WS_BORDER},
      {idtvol, "Static", "gain(db)", 20, 4, 60, 16, 0},
      {idvol, "ComboBox", nullptr, 20, 23, 60, 0, CBS_DROPDOWN},
      {idtpeek, "Static", "peek", 100, 4, 60, 16, 0},
      {idpeek, "ComboBox", nullptr, 100, 23, 80, 0, CBS_DROPDOWN},
      {idtrate, "Static", "rate%", 200, 4, 60, 16, 0},
      {idrate, "ComboBox", nullptr, 200, 23, 60, 0, CBS_DROPDOWN},
      {idcheck, "Button", "crestmaker", 120, 75, 120, 20, BS_CHECKBOX},
      {idmsg, "Static", "", 120, 100, 140, 16, 0},
  };
  // GW_CHILD followed by GW_HWNDNEXT walks direct children only. A combo box's own edit field is
  // therefore not counted.
  size_t direct = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    ++direct;
  EXPECT_EQ(direct, 9u) << "the window has other children than its nine controls";

  for (const controlcase& c : controls) {
    SCOPED_TRACE("control id " + std::to_string(c.id));
    HWND child = GetDlgItem(window, c.id);
    ASSERT_NE(child, nullptr);
    // Compared without regard to case, because Windows class names are case-insensitive.
    EXPECT_EQ(lstrcmpiA(drive::classname(child).c_str(), c.classname), 0)
        << drive::classname(child);
    if (c.text) {
      EXPECT_EQ(drive::windowtext(child), c.text);
    }
    RECT r = drive::childrect(child);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.w);
    if (c.h) {
      EXPECT_EQ(r.bottom - r.top, c.h);
    }
    LONG style = GetWindowLongA(child, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // The check box is masked with BS_TYPEMASK rather than the stylebits test, since
    // BS_AUTOCHECKBOX contains BS_CHECKBOX's bit and would pass a plain bit test. In the same way,
    // style & 3 isolates a combo box's type so that CBS_DROPDOWNLIST fails.
    if (c.id == idcheck) {
      EXPECT_EQ(style & BS_TYPEMASK, BS_CHECKBOX);
    } else if (std::string(c.classname) == "ComboBox") {
      // An edit field with a list that drops down to the declared 300 pixels,
      // less what does not make a whole entry; the combo box hands its scroll
      // bar style on to that list.
      EXPECT_EQ(style & 3, CBS_DROPDOWN);
      RECT dropped = {};
      drive::sendwait(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
      LRESULT entry = drive::sendwait(child, CB_GETITEMHEIGHT, 0, 0);
      EXPECT_LE(dropped.bottom - dropped.top, 300);
      // For example, with 16-pixel entries the dropped list must be over 268 and at most 300
      // pixels tall.
      EXPECT_GT(dropped.bottom - dropped.top, 300 - 2 * entry);
      COMBOBOXINFO info = {};
      info.cbSize = sizeof info;
      ASSERT_TRUE(GetComboBoxInfo(child, &info));
      EXPECT_NE(GetWindowLongA(info.hwndList, GWL_STYLE) & WS_VSCROLL, 0);
    } else {
      EXPECT_EQ(style & c.stylebits, static_cast<LONG>(c.stylebits));
    }
  }
}

TEST_F(end_to_end, boxes_hold_the_value_lists) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  // The sampled entries below fit gain running 10 down to -10 in steps of 1 (21 entries) and rate
  // running 200 down to 10 in steps of 5 (39 entries). Peek steps by 200 from index 49 to 54, then
  // by 100 down to 100 at index 63.
  EXPECT_EQ(drive::combocount(window, idvol), 21);
  EXPECT_EQ(drive::combocount(window, idpeek), 64);
  EXPECT_EQ(drive::combocount(window, idrate), 39);
  // Each entry holds a box id, a list index and the exact text expected at that index.
  struct entry {
    int id, index;
    const char* text;
  } entries[] = {
      {idvol, 0, "10"},      {idvol, 10, "0"},     {idvol, 20, "-10"},   {idpeek, 0, "100000"},
      {idpeek, 34, "32000"}, {idpeek, 49, "2000"}, {idpeek, 50, "1800"}, {idpeek, 54, "1000"},
      {idpeek, 55, "900"},   {idpeek, 63, "100"},  {idrate, 0, "200"},   {idrate, 20, "100"},
      {idrate, 38, "10"},
  };
  for (const entry& e : entries) EXPECT_EQ(drive::comboentry(window, e.id, e.index), e.text);
}

struct selectioncase {
  const char* name;
  const char* settings;
  // Expected selected text of each box; an empty string means no selection.
  const char* gain;  // selected text, "" for none
  const char* peek;
  const char* rate;
  bool mark;
};

class selection : public end_to_end, public ::testing::WithParamInterface<selectioncase> {};

TEST_P(selection, saved_values_are_selected_and_the_mark_shows_only_for_one) {
  const selectioncase& c = GetParam();
  AEffect* effect = load(c.settings);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(drive::comboselectedtext(window, idvol), c.gain);
  EXPECT_EQ(drive::comboselectedtext(window, idpeek), c.peek);
  EXPECT_EQ(drive::comboselectedtext(window, idrate), c.rate);
  // An empty expected text must also mean no selection at all (index -1), not an entry whose text
  // is empty.
  if (std::string(c.peek).empty()) {
    EXPECT_EQ(drive::comboselection(window, idpeek), -1);
  }
  if (std::string(c.rate).empty()) {
    EXPECT_EQ(drive::comboselection(window, idrate), -1);
  }
  // The cases show the mark set only for an enabled value of 1; an enabled value of 2 leaves it
  // clear.
  EXPECT_EQ(drive::checked(window, idcheck), c.mark);
}

// Gain 2.5 is shown as "2" and -0.5 as "-1", so saved gains round down. Peek 32001 and rate 57 are
// not in the lists and select nothing. Gain 12 lies above the list's top entry of 10, so nothing
// is selected either.
INSTANTIATE_TEST_SUITE_P(
    cases, selection,
    ::testing::Values(
        selectioncase{"gain_floored_enabled_one",
                      " 200\r\n 100\r\n 2.5\r\n 32000\r\n 1\r\n 100\r\n", "2", "32000", "100",
                      true},
        selectioncase{"values_not_in_the_lists_enabled_two",
                      " 200\r\n 100\r\n-0.5\r\n 32001\r\n 2\r\n 57\r\n", "-1", "", "", false},
        selectioncase{"listed_values_switched_off", " 200\r\n 100\r\n-3\r\n 4000\r\n 0\r\n 55\r\n",
                      "-3", "4000", "55", false},
        // Raised to 100 and clamped to 10 when read.
        selectioncase{"peek_and_rate_brought_into_range",
                      " 200\r\n 100\r\n 12\r\n 50\r\n 1\r\n 5\r\n", "", "100", "10", true}),
    [](const ::testing::TestParamInfo<selectioncase>& info) {
      return std::string(info.param.name);
    });

// ---- Choices change what the audio path computes -----------------------------------

// The sample routine's arithmetic, fed the same stream the bridge feeds the
// module: left and right of each frame in turn.
struct quantiser {
  // runningpeak and scalefactor start at 1.0, so until the first update y equals x and step equals
  // gainlinear. Before that point the output is plain x rounded toward its floor scaled by gain.
  float gainlinear = 1.0f;
  int32_t peek = 32000, rate = 100, enabled = 0;
  float runningpeak = 1.0f, scalefactor = 1.0f;
  int32_t count = 0;

  // Converts dB to a linear factor; -6 dB gives 10^-0.3, about 0.501.
  void gain(double db) { gainlinear = static_cast<float>(std::pow(10.0, db / 20.0)); }

  // Outputs are compared with exact float equality, so each float/double conversion here affects
  // the last bit. Example with peek 1000, runningpeak 1.0 and rate 50: scalefactor is 1000. x
  // 0.12345 gives y 123.45, and 123.45 + 0.5 * (123 - 123.45) = 123.225, which is then multiplied
  // by gainlinear / 1000.
  float operator()(float x) {
    if (enabled == 0) return x * gainlinear;
    if (std::fabs(x) > runningpeak) runningpeak = std::fabs(x);
    // count rises on every sample of both channels. The 1001st sample resets it and recomputes
    // scalefactor from the current peak, which decays by 0.9 only while it is above 1.0.
    if (++count > 1000) {
      count = 0;
      scalefactor =
          static_cast<float>(static_cast<double>(peek) / static_cast<double>(runningpeak));
      if (runningpeak > 1.0f)
        runningpeak = static_cast<float>(0.9 * static_cast<double>(runningpeak));
    }
    float y = x * scalefactor;
    double step = static_cast<double>(gainlinear) / static_cast<double>(scalefactor);
    double pull = static_cast<double>(rate) / 100.0;
    return static_cast<float>(
        step * (static_cast<double>(y) + pull * (std::floor(static_cast<double>(y)) - y)));
  }
};

// Processes one block on a thread of its own, as a host's audio thread does,
// and compares every sample with the model. Returns the mismatches.
int processblock(AEffect* effect, quantiser& model, int32_t frames, float amplitude,
                 int32_t& frame) {
  // Inputs are sines of the running frame counter, so consecutive blocks continue one waveform.
  // frame advances by frames on each call.
  std::vector<float> inl(frames), inr(frames), outl(frames), outr(frames);
  for (int32_t i = 0; i < frames; ++i, ++frame) {
    inl[i] = amplitude * static_cast<float>(std::sin(0.05 * frame));
    inr[i] = amplitude * static_cast<float>(std::cos(0.021 * frame));
  }
  // host::process runs on a separate thread that is joined before the outputs are read. The model
  // therefore only compares finished buffers.
  std::thread audio([&] {
    float* inputs[2] = {inl.data(), inr.data()};
    float* outputs[2] = {outl.data(), outr.data()};
    host::process(effect, inputs, outputs, frames);
  });
  audio.join();
  int wrong = 0;
  for (int32_t i = 0; i < frames; ++i) {
    // Left before right matters: both channels share the model's count and peak.
    float l = model(inl[i]), r = model(inr[i]);
    if (outl[i] != l || outr[i] != r) {
      // Reports only the first mismatching frame but counts them all.
      if (wrong == 0)
        ADD_FAILURE() << "frame " << i << ": " << outl[i] << ", " << outr[i] << " where " << l
                      << ", " << r;
      ++wrong;
    }
  }
  return wrong;
}

TEST_F(end_to_end, choices_in_the_window_change_what_the_audio_path_computes) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  // Starts the effect at 44100 Hz with blocks of up to 1024 frames before any processing.
  host::start(effect, 44100.0f, 1024);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  quantiser model;
  int32_t frame = 0;
  EXPECT_EQ(processblock(effect, model, 256, 0.9f, frame), 0) << "unity gain at first";

  ASSERT_TRUE(drive::pick(window, idvol, "-6"));
  model.gain(-6.0);
  EXPECT_EQ(processblock(effect, model, 512, 0.9f, frame), 0) << "gain -6 dB";

  ASSERT_TRUE(drive::pick(window, idpeek, "1000"));
  ASSERT_TRUE(drive::pick(window, idrate, "50"));
  drive::click(window, idcheck);
  model.peek = 1000;
  model.rate = 50;
  model.enabled = 1;
  // 700 frames are 1400 model samples, so the update at the 1001st sample falls mid-block and
  // scalefactor changes from 1 to peek / runningpeak.
  EXPECT_EQ(processblock(effect, model, 700, 0.9f, frame), 0)
      << "quantising, past the first update";
  // Amplitude 1.6 lifts runningpeak above 1.0, so the next update also takes the 0.9 decay branch.
  EXPECT_EQ(processblock(effect, model, 700, 1.6f, frame), 0) << "a peak above 1.0, decaying";

  drive::click(window, idcheck);
  model.enabled = 0;
  EXPECT_EQ(processblock(effect, model, 256, 0.9f, frame), 0) << "switched off: gain only";
}

TEST_F(end_to_end, enter_on_the_focused_check_box_runs_its_command) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  drive::click(window, idcheck);  // a click also gives the box the focus
  ASSERT_TRUE(drive::checked(window, idcheck));
  drive::toforeground(window);
  // Enter is held for 600 ms so keyboard auto-repeat may send further key-downs. The 400 ms wait
  // afterwards checks that the box toggled just once, from checked to clear.
  keybd_event(VK_RETURN, 0, 0, 0);
  Sleep(600);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_TRUE(waitfor([&] { return !drive::checked(window, idcheck); }, 5000));
  Sleep(400);
  EXPECT_FALSE(drive::checked(window, idcheck)) << "one press ran the command more than once";
}

// ---- Every way of ending a run saves the same way ----------------------------------

struct endingcase {
  const char* name;
  // Performs one way of ending the run on the given window.
  void (*end)(HWND window);
};

class endings : public end_to_end, public ::testing::WithParamInterface<endingcase> {};

TEST_P(endings, run_ends_writes_the_chosen_values_and_the_next_request_opens_them) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  // y -8 lies above the desktop. It is saved as -8, yet the next window opens at top 0.
  SetWindowPos(window, nullptr, 412, -8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(drive::pick(window, idvol, "-3"));
  ASSERT_TRUE(drive::pick(window, idpeek, "4000"));
  ASSERT_TRUE(drive::pick(window, idrate, "55"));
  drive::click(window, idcheck);

  {
    // Escape is held until the loop has seen it, and released whatever happens:
    // the key state is the whole desktop's.
    struct releaseescape {
      // Runs when the block ends, after waitgone, for every ending and not only the escape case.
      ~releaseescape() { keybd_event(settingswindowquitkey, 0, KEYEVENTF_KEYUP, 0); }
    } release;
    GetParam().end(window);
    EXPECT_TRUE(drive::waitgone(title, 20000));
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(saved(), " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n");

  HWND again = open(effect);
  ASSERT_NE(again, nullptr);
  // The reopened window is a new one; the old handle is gone.
  EXPECT_NE(again, window);
  RECT r;
  GetWindowRect(again, &r);
  EXPECT_EQ(r.left, 412);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(drive::comboselectedtext(again, idvol), "-3");
  EXPECT_EQ(drive::comboselectedtext(again, idpeek), "4000");
  EXPECT_EQ(drive::comboselectedtext(again, idrate), "55");
  EXPECT_TRUE(drive::checked(again, idcheck));
}

INSTANTIATE_TEST_SUITE_P(
    ways, endings,
    ::testing::Values(endingcase{"quit_button", [](HWND w) { drive::click(w, idquit); }},
                      endingcase{"close_message", [](HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }},
                      endingcase{"close_box",
                                 [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
                      endingcase{"escape",
                                 [](HWND w) {
                                   // Key presses go to the foreground window, so the module's
                                   // window is brought forward before Escape is pressed. The
                                   // key-up comes from releaseescape.
                                   drive::toforeground(w);
                                   keybd_event(settingswindowquitkey, 0, 0, 0);
                                 }}),
    [](const ::testing::TestParamInfo<endingcase>& info) { return std::string(info.param.name); });

// ---- Raising ------------------------------------------------------------------------

// A plain top-level window on a thread of its own that pumps, recording every
// close message it gets (and never closing).
class otherwindow {
public:
  // Waits up to 10 s for the worker to publish its window. worker is declared last, so every other
  // member is built before run starts.
  explicit otherwindow(const char* title) : name(title), worker([this] { run(); }) {
    waitfor([this] { return window.load() != nullptr; }, 10000);
  }
  // WM_QUIT posted to the worker's thread ends its GetMessageA loop. run then destroys the window,
  // and join waits for that.
  ~otherwindow() {
    PostThreadMessageA(threadid, WM_QUIT, 0, 0);
    worker.join();
  }
  HWND handle() const { return window; }
  // Returns a copy under the lock, so the test can read it while the worker keeps recording.
  std::vector<double> closes() {
    std::lock_guard<std::mutex> hold(lock);
    return closetimes;
  }

private:
  // WM_CLOSE is recorded with its time and answered with 0 instead of going to DefWindowProcA. A
  // close message therefore never destroys this window.
  static LRESULT CALLBACK procedure(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_CLOSE) {
      auto* self = reinterpret_cast<otherwindow*>(GetWindowLongPtrA(w, GWLP_USERDATA));
      std::lock_guard<std::mutex> hold(self->lock);
      self->closetimes.push_back(drive::nowms());
      return 0;
    }
    return DefWindowProcA(w, message, wp, lp);
  }

  void run() {
    threadid = GetCurrentThreadId();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "endtoendother";
    // A second instance's registration of the same name fails, but the class from the first stays
    // registered with the same static procedure, so CreateWindowExA still succeeds.
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "endtoendother", name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             700, 500, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window = w;
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on error; testing > 0 stops the loop on either.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // DestroyWindow must be called on the thread that created the window, hence here and not in
    // the destructor.
    DestroyWindow(w);
  }

  std::string name;
  // Atomic because the worker writes it while the constructing thread polls it.
  std::atomic<HWND> window{nullptr};
  DWORD threadid = 0;
  std::mutex lock;
  std::vector<double> closetimes;
  std::thread worker;
};

// A request within 7 s of the window opening returns at once. One after about 7.6 s brings the
// window forward and holds the caller for 1.45 to 5 s. A request right after that returns at once
// again, since it falls within 7 s of the raise.
TEST_F(end_to_end, second_request_within_seven_seconds_does_nothing_later_one_raises_and_holds) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  double opened = drive::nowms();
  ASSERT_NE(window, nullptr);

  double start = drive::nowms();
  request(effect);
  EXPECT_LT(drive::nowms() - start, 1000.0) << "a request within 7 s";

  // Puts another window in the foreground, so a raise is visible through GetForegroundWindow.
  otherwindow other("something else");
  SetForegroundWindow(other.handle());
  // Sleeps for whatever remains of 7.6 s since the window opened, however long the steps above
  // took.
  Sleep(static_cast<DWORD>(std::max(0.0, 7600.0 - (drive::nowms() - opened))));
  start = drive::nowms();
  request(effect);
  double held = drive::nowms() - start;
  EXPECT_GE(held, 1450.0);
  EXPECT_LT(held, 5000.0);
  EXPECT_EQ(GetForegroundWindow(), window) << "the request did not raise the window";

  start = drive::nowms();
  request(effect);
  EXPECT_LT(drive::nowms() - start, 1000.0) << "the next raise is 7 s after the last";
}

// ---- The bridge's close timer with the module's window present -------------------

TEST_F(end_to_end, close_timer_closes_the_bridge_window_once_and_never_the_module_window) {
  // A top-level window titled "calvex" that records WM_CLOSE. Repeated requests must yield exactly
  // one close, 2.5 to 6 s after the last request, and must leave the module's window alone.
  otherwindow bridgewindow("calvex");
  ASSERT_NE(bridgewindow.handle(), nullptr);
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  Sleep(900);
  request(effect);
  Sleep(900);
  request(effect);
  // The close is timed from the last of the three requests.
  double last = drive::nowms();
  ASSERT_TRUE(waitfor([&] { return !bridgewindow.closes().empty(); }, 8000)) << "no close message";
  // Waits a further 2 s to catch any second close message.
  Sleep(2000);
  std::vector<double> closes = bridgewindow.closes();
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_GE(closes[0] - last, 2500.0);
  EXPECT_LE(closes[0] - last, 6000.0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(drive::findwindow(title), window);
}

TEST_F(end_to_end, destroying_the_effect_cancels_the_pending_close_timer) {
  otherwindow bridgewindow("calvex");
  ASSERT_NE(bridgewindow.handle(), nullptr);
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(open(effect), nullptr);
  // Closing the effect must close the module's window and leave no close pending for the calvex
  // window.
  close(effect);
  EXPECT_EQ(FindWindowA(nullptr, title), nullptr);
  // 5 s falls within the 2.5 to 6 s range in which the previous test saw its close.
  Sleep(5000);
  EXPECT_TRUE(bridgewindow.closes().empty());
}

// ---- Closing the effect ---------------------------------------------------------------

TEST_F(end_to_end, closing_while_the_window_is_being_built_returns_after_the_run_saved) {
  // The saved x of -50 lies left of the desktop. A close right after the first request therefore
  // meets a window still being built.
  AEffect* effect = load("-50\r\n 20\r\n 0\r\n 32000\r\n 0\r\n 100\r\n");
  ASSERT_NE(effect, nullptr);
  request(effect);
  close(effect);
  EXPECT_EQ(FindWindowA(nullptr, title), nullptr);
  // The position is what the run clamped and read from its window.
  EXPECT_EQ(saved(), " 0\r\n 20\r\n 0\r\n 32000\r\n 0\r\n 100\r\n");
}

TEST_F(end_to_end, closing_while_the_window_is_open_returns_after_the_run_saved) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  HWND window = open(effect);
  ASSERT_NE(window, nullptr);
  // Handles are sampled while the window is open. After close, leftover must report nothing
  // remaining.
  drive::handlesample sample = drive::samplehandles(window);
  ASSERT_TRUE(drive::pick(window, idrate, "55"));
  close(effect);
  EXPECT_FALSE(IsWindow(window));
  // Only the rate line changes, to 55; the position is the unmoved one the defaults gave.
  EXPECT_EQ(saved(), " 200\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 55\r\n");
  EXPECT_EQ(drive::leftover(sample, true), "");
}

TEST_F(end_to_end, closing_with_no_window_writes_nothing_and_a_later_request_opens_one) {
  AEffect* effect = load(defaults);
  ASSERT_NE(effect, nullptr);
  const char other[] = " 1\r\n 2\r\n 3\r\n 400\r\n 0\r\n 60\r\n";
  // Overwrites the settings file after load. Close must not write over it, and the next window
  // shows these values, so the file is read when a window opens.
  folder.writefile("plugin\\crestmaker.ini", other);
  close(effect);
  EXPECT_EQ(saved(), other);

  AEffect* next = create();
  ASSERT_NE(next, nullptr);
  HWND window = open(next);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(drive::comboselectedtext(window, idvol), "3");
  EXPECT_EQ(drive::comboselectedtext(window, idpeek), "400");
  // The new window must still be open after 500 ms, with no leftover ending from the closed
  // effect.
  Sleep(500);
  EXPECT_TRUE(IsWindow(window)) << "the new run ended by itself";
}

// ---- Two slots -----------------------------------------------------------------------

TEST_F(end_to_end, module_copies_in_two_slots_each_open_a_window_of_their_own) {
  // Each slot's window must sit on its own thread and come from its own loaded module. One effect
  // close ends both runs, and each run writes only its own slot's file.
  AEffect* effect = load(" 100\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 100\r\n",
                         " 500\r\n 300\r\n 5\r\n 32000\r\n 0\r\n 100\r\n");
  ASSERT_NE(effect, nullptr);
  HWND first = open(effect, title);
  HWND second = drive::waitwindow(title2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(GetWindowThreadProcessId(first, nullptr), GetWindowThreadProcessId(second, nullptr));
  EXPECT_NE(GetClassLongPtrA(first, GCLP_HMODULE), GetClassLongPtrA(second, GCLP_HMODULE));
  RECT r1, r2;
  GetWindowRect(first, &r1);
  GetWindowRect(second, &r2);
  EXPECT_EQ(r1.left, 100);
  EXPECT_EQ(r2.left, 500);
  EXPECT_EQ(drive::comboselectedtext(second, idvol), "5");

  // Only the first slot's gain changes, so the second file keeps its loaded values.
  ASSERT_TRUE(drive::pick(first, idvol, "-2"));
  close(effect);
  EXPECT_EQ(FindWindowA(nullptr, title2), nullptr);
  EXPECT_EQ(saved("plugin"), " 100\r\n 100\r\n-2\r\n 32000\r\n 0\r\n 100\r\n");
  EXPECT_EQ(saved("plugin2"), " 500\r\n 300\r\n 5\r\n 32000\r\n 0\r\n 100\r\n");
}

}  // namespace
