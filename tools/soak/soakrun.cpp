// The soak run: many effect lifetimes with window runs ended every way a host
// and a user end them, audio running throughout on another effect, and a
// watchdog that turns a hang into a reported fault.
#include "soakrun.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "driver.h"
#include "handlecount.h"
#include "hostfiles.h"
#include "vsthost.h"

namespace soak {

namespace {

// The title the module gives its settings window; every find and wait in this file looks for it.
const char windowtitle[] = "plugin/crestmaker.dll";
constexpr int32_t blockframes = 256;
// The one timeout used for a window to open, to vanish, for left-over handles to be freed and for
// a window thread to end.
constexpr DWORD openwaitms = 30000;

// ---- Files --------------------------------------------------------------------------
std::vector<std::string> splitlines(const std::string& bytes) {
  // Unlike settingsfault, a last line without CR LF is still taken, up to the end of the bytes.
  // Example: "a\r\nb" gives {"a", "b"}. Stepping past the end stops the loop.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Every line gets CR LF, so splitting and joining gives back the bytes of a file whose last line
// ends in CR LF.
std::string joinlines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Example: 5 gives " 5" and -3 gives "-3", the "% d" form that settingsfault expects.
std::string integerline(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// A list entry of the gain box as the module writes it back ("%.7g" of a
// whole number, a blank unless negative).
std::string gainline(const std::string& entry) { return entry[0] == '-' ? entry : " " + entry; }

// ---- Audio on a thread of its own ------------------------------------------------------
class audiothread {
public:
  // worker is the last member, so effect and the atomics are set up before the thread starts
  // running.
  explicit audiothread(AEffect* effect) : effect(effect), worker([this] { run(); }) {}
  // The join means no block is processed once the object is gone. The effect must therefore
  // outlive this object.
  ~audiothread() {
    stopping = true;
    worker.join();
  }
  int64_t blocks() const { return done; }
  bool nonfinite() const { return badvalue; }

private:
  void run() {
    std::vector<float> inl(blockframes), inr(blockframes), outl(blockframes), outr(blockframes);
    float* inputs[2] = {inl.data(), inr.data()};
    float* outputs[2] = {outl.data(), outr.data()};
    int64_t frame = 0;
    while (!stopping) {
      for (int32_t i = 0; i < blockframes; ++i, ++frame) {
        // frame keeps counting across blocks, so the two sines run on without a jump at block
        // edges.
        inl[i] = 0.8f * static_cast<float>(std::sin(0.031 * static_cast<double>(frame)));
        inr[i] = 0.5f * static_cast<float>(std::sin(0.017 * static_cast<double>(frame)));
      }
      host::process(effect, inputs, outputs, blockframes);
      for (int32_t i = 0; i < blockframes; ++i)
        if (!std::isfinite(outl[i]) || !std::isfinite(outr[i])) badvalue = true;
      ++done;
      Sleep(5);  // about the pace of a real host at 44.1 kHz
    }
  }

  AEffect* effect;
  std::atomic<bool> stopping{false};
  std::atomic<int64_t> done{0};
  std::atomic<bool> badvalue{false};
  std::thread worker;
};

// ---- Watchdog: hangs and notices ----------------------------------------------------
class watchdog {
public:
  // limitms comes from whole seconds, and worker is constructed last, after the lock and the
  // progress time it reads.
  explicit watchdog(int32_t hangseconds)
      : limitms(hangseconds * 1000.0), worker([this] { run(); }) {}
  ~watchdog() {
    stopping = true;
    worker.join();
  }
  // Each call resets the hang clock and names the step that a hang report will quote.
  void progress(const std::string& step) {
    std::lock_guard<std::mutex> hold(lock);
    laststep = step;
    lastprogress = drive::nowms();
  }
  std::vector<std::string> notices() {
    std::lock_guard<std::mutex> hold(lock);
    return seen;
  }

private:
  // Looks for dialog-class windows of this process (message boxes), records their caption and
  // message text, and dismisses each one.
  static BOOL CALLBACK visit(HWND window, LPARAM self) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || drive::classname(window) != "#32770") return TRUE;
    // Read without waiting on the notice's thread: the watchdog must report
    // a hang even when that thread is the one that hangs.
    char caption[256] = {}, text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption),
                        SMTO_ABORTIFHUNG, 1000, &copied);
    // The message box's text is read from its child of id 0xFFFF, when that child exists.
    HWND message = GetDlgItem(window, 0xFFFF);
    if (message != nullptr)
      SendMessageTimeoutA(message, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 1000, &copied);
    watchdog* dog = reinterpret_cast<watchdog*>(self);
    {
      std::lock_guard<std::mutex> hold(dog->lock);
      dog->seen.push_back(std::string(caption) + ": " + text);
    }
    // Posted, not sent, so the watchdog never blocks on a hung thread. Dismissing the box lets the
    // run go on; the notice becomes a fault at the end.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
  }

  void run() {
    while (!stopping) {
      EnumWindows(visit, reinterpret_cast<LPARAM>(this));
      std::string step;
      double since;
      {
        std::lock_guard<std::mutex> hold(lock);
        step = laststep;
        since = drive::nowms() - lastprogress;
      }
      // Exit code 3 is the hang code that soak.exe reports. The process ends at once, with no
      // cleanup, since a hung thread could never be joined.
      if (since > limitms) {
        printf("soak: FAULT: no progress for %.0f s after \"%s\" (hang)\n", since / 1000.0,
               step.c_str());
        fflush(stdout);
        ExitProcess(3);
      }
      Sleep(100);
    }
  }

  std::mutex lock;
  std::string laststep = "start";
  // The clock starts when the watchdog is built, so slow work before the first progress call also
  // counts toward a hang.
  double lastprogress = drive::nowms();
  std::vector<std::string> seen;
  double limitms;
  std::atomic<bool> stopping{false};
  std::thread worker;
};

// ---- One iteration ------------------------------------------------------------------
enum class ending { quit, closeopen, closebuilding, nowindow };

// One effect lifetime. It shares the random source, the watchdog and the tally with the whole run;
// number labels its faults.
struct iteration {
  HMODULE library;
  std::string inifile;
  std::mt19937& random;
  watchdog& dog;
  result& tally;
  int32_t number;

  void fault(const std::string& what) {
    tally.faults.push_back("iteration " + std::to_string(number) + ": " + what);
  }

  // n must be positive. The result lies in 0 .. n-1, e.g. below(2) is 0 or 1.
  int32_t below(int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); }

  // Picks a random entry in a combo box; returns its text.
  std::string pickany(HWND window, int id) {
    int32_t count = drive::combocount(window, id);
    if (count <= 0) {
      fault("combo box " + std::to_string(id) + " is empty");
      return "";
    }
    // The index is turned into text and then picked by text, so with duplicate texts pick selects
    // the first of them.
    std::string entry = drive::comboentry(window, id, below(count));
    drive::pick(window, id, entry);
    return entry;
  }

  HWND opened(AEffect* effect) {
    dog.progress("display request");
    // The display request is what opens the settings window; its text answer is not used.
    host::text(effect, effGetParamDisplay);
    HWND window = drive::waitwindow(windowtitle, openwaitms);
    if (window == nullptr) fault("the display request opened no window");
    return window;
  }

  void closeeffect(AEffect* effect) {
    dog.progress("closing the effect");
    host::close(effect);
    dog.progress("effect closed");
    // Closing the effect must have ended any window run of it before close returns.
    if (FindWindowA(nullptr, windowtitle) != nullptr)
      fault("a window is still there once the effect was closed");
  }

  void checkfile(const std::string& expected) {
    std::string bytes = hostfiles::readfile(inifile);
    std::string why = drive::settingsfault(bytes);
    // An empty expected text checks only the form. This is for ends where the saved values cannot
    // be known.
    if (!why.empty())
      fault("settings file not well formed: " + why);
    else if (!expected.empty() && bytes != expected)
      fault("settings file holds other values than were chosen");
  }

  void run(ending how) {
    // Read before the effect exists, so the expected file starts from what the last iteration
    // left.
    std::vector<std::string> before = splitlines(hostfiles::readfile(inifile));
    dog.progress("creating the effect");
    // Calls the entry point again on the already loaded library, so this effect lives beside the
    // audio effect.
    AEffect* effect = host::create(library);
    if (effect == nullptr) {
      fault("no effect was created");
      return;
    }
    host::start(effect, 44100.0f, blockframes);

    if (how == ending::nowindow) {
      std::string bytes = joinlines(before);
      closeeffect(effect);
      // A lifetime without a window run must leave the file unchanged byte for byte.
      if (hostfiles::readfile(inifile) != bytes)
        fault("a close without a window run changed the file");
      ++tally.closednowindow;
      return;
    }
    if (how == ending::closebuilding) {
      // The effect is closed 0 to 249 ms after the request, while the window may still be being
      // built. The file then only has to be well formed.
      host::text(effect, effGetParamDisplay);
      Sleep(static_cast<DWORD>(below(250)));
      closeeffect(effect);
      checkfile("");
      ++tally.closedbuilding;
      return;
    }

    HWND window = opened(effect);
    if (window == nullptr) {
      closeeffect(effect);
      return;
    }
    drive::handlesample sample = drive::samplehandles(window);
    std::vector<std::string> expected = before;
    // Pads a short file to the six lines the module writes.
    expected.resize(6);

    if (how == ending::quit) {
      // Positions 0..1619 by 0..929, so the saved coordinates vary from run to run.
      int32_t x = below(1620), y = below(930);
      SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // File lines in order: x, y, gain, index 3 from the idpeek box, the check box as 1 or 0, and
      // index 5 from the idrate box.
      expected[0] = integerline(x);
      expected[1] = integerline(y);
      expected[2] = gainline(pickany(window, idvol));
      expected[3] = " " + pickany(window, idpeek);
      expected[5] = " " + pickany(window, idrate);
      if (below(2) == 1) drive::click(window, idcheck);
      // Read after the optional click, so the expected line follows the box's real state.
      expected[4] = drive::checked(window, idcheck) ? " 1" : " 0";
      dog.progress("quit button");
      drive::click(window, idquit);
      if (!drive::waitgone(windowtitle, openwaitms)) {
        fault("the quit button did not end the run");
      } else {
        // The run writes the file before it destroys the window.
        checkfile(joinlines(expected));
        // The window goes first; the toolkit then releases its class and
        // brushes on the window thread, a moment later.
        std::string alive = drive::leftover(sample, false);
        // Polls every 50 ms for up to openwaitms. The thread is not checked yet, since its record
        // is still held until the next start.
        for (double start = drive::nowms();
             !alive.empty() && drive::nowms() - start < openwaitms;) {
          Sleep(50);
          alive = drive::leftover(sample, false);
        }
        if (!alive.empty()) fault("still alive after the run:" + alive);
        if (below(2) == 1) {
          // A new run from the saved settings; starting it releases the
          // record of the thread that ended by itself.
          if (!drive::waitthreadend(sample.threadid))
            fault("the ended run's thread is still running");
          HWND again = opened(effect);
          if (again != nullptr) {
            if (drive::threadrecordheld(sample.threadid))
              fault("the next start left the ended window thread's handle open");
            // The final check after closing is of the newer run's handles.
            sample = drive::samplehandles(again);
          }
        }
      }
      closeeffect(effect);
      std::string alive = drive::leftover(sample, true);
      if (!alive.empty()) fault("still alive once the effect was closed:" + alive);
      ++tally.quits;
      return;
    }

    // Closed with the window open, perhaps right after a choice.
    RECT r;
    // The saved position is expected to be the window's screen top-left at close.
    GetWindowRect(window, &r);
    expected[0] = integerline(r.left);
    expected[1] = integerline(r.top);
    if (below(2) == 1) expected[2] = gainline(pickany(window, idvol));
    // Closes 0 to 299 ms later, so some closes land right after a gain pick.
    Sleep(static_cast<DWORD>(below(300)));
    closeeffect(effect);
    checkfile(joinlines(expected));
    std::string alive = drive::leftover(sample, true);
    if (!alive.empty()) fault("still alive after the close:" + alive);
    ++tally.closedopen;
  }
};

// Caches of the system (device contexts, brushes) may grow a little at first;
// a leak of one object a run grows without bound.
constexpr int32_t countslack = 4;

void comparecounts(const drive::objectcounts& first, const drive::objectcounts& last,
                   result& tally) {
  tally.handlesbefore = first.handles;
  tally.handlesafter = last.handles;
  tally.gdibefore = first.gdi;
  tally.gdiafter = last.gdi;
  tally.windowsbefore = first.windows;
  tally.windowsafter = last.windows;
  struct kind {
    const char* name;
    int32_t before, after;
  };
  for (const kind& k :
       {kind{"kernel handles", first.handles, last.handles},
        kind{"GDI objects", first.gdi, last.gdi}, kind{"windows", first.windows, last.windows}}) {
    // A side that is -1 (not available) is skipped. Example: 120 before passes up to 124 after,
    // and 125 is a fault.
    if (k.before >= 0 && k.after > k.before + countslack)
      tally.faults.push_back(std::string(k.name) + " grew from " + std::to_string(k.before) +
                             " to " + std::to_string(k.after));
  }
}

// A host folder of our own in the temporary folder: calvex.dll, its module in
// plugin\ and a known settings file. Its path, or "" with a fault.
std::string layout(const std::string& distfolder, std::vector<std::string>& faults) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id in the name keeps soaks that run side by side apart.
  std::string root = std::string(temp) + "calvexsoak-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA((root + "\\plugin").c_str(), nullptr);
  // CopyFileA with FALSE overwrites a folder left over by an earlier process with the same id. The
  // settings file gives every run the same known start.
  bool laidout =
      CopyFileA((distfolder + "\\calvex.dll").c_str(), (root + "\\calvex.dll").c_str(), FALSE) &&
      CopyFileA((distfolder + "\\plugin\\crestmaker.dll").c_str(),
                (root + "\\plugin\\crestmaker.dll").c_str(), FALSE) &&
      hostfiles::writefile(root + "\\plugin\\crestmaker.ini",
                           " 200\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 100\r\n");
  if (laidout) return root;
  faults.push_back("cannot lay out " + root + " from " + distfolder);
  hostfiles::removetree(root);
  return "";
}

}  // namespace

result run(const options& settings) {
  result tally;
  std::string root = layout(settings.distfolder, tally.faults);
  // With no folder there is nothing to run; the fault from layout is the only result.
  if (root.empty()) return tally;
  std::string inifile = root + "\\plugin\\crestmaker.ini";

  {
    watchdog dog(settings.hangseconds);
    host::plugin audio;
    std::string why;
    // On failure the library may still be loaded; the unload after this if covers both cases.
    if (!host::load(root + "\\calvex.dll", audio, &why)) {
      tally.faults.push_back(why);
    } else {
      host::start(audio.effect, 44100.0f, blockframes);
      std::mt19937 random(settings.randomstart);
      {
        audiothread sound(audio.effect);
        // Every four iterations end the four ways, in an order of chance.
        ending order[4] = {ending::quit, ending::closeopen, ending::closebuilding,
                           ending::nowindow};
        std::vector<drive::objectcounts> counted;  // after each round of four
        // The loop stops at the first fault, so one fault does not cascade into many.
        for (int32_t i = 0; i < settings.iterations && tally.faults.empty(); ++i) {
          // Shuffling at each multiple of four makes every group of four iterations use each
          // ending exactly once.
          if (i % 4 == 0) std::shuffle(order, order + 4, random);
          iteration step{audio.library, inifile, random, dog, tally, i};
          ending how = order[i % 4];
          step.run(how);
          ++tally.iterations;
          // Counts are taken after each complete group. The comparison needs at least two groups,
          // so eight or more iterations.
          if (i % 4 == 3) counted.push_back(drive::countobjects());
          if (settings.verbose) {
            // Indexed by the ending's value, so its order must match the enum.
            static const char* names[] = {"quit", "close open", "close building", "no window"};
            printf("soak: %d %s, %lld audio blocks\n", i, names[static_cast<int>(how)],
                   static_cast<long long>(sound.blocks()));
            fflush(stdout);
          }
        }
        tally.audioblocks = sound.blocks();
        // Counts are only compared when nothing else failed, since an early stop leaves objects
        // that are not a leak.
        if (tally.faults.empty() && counted.size() >= 2)
          comparecounts(counted.front(), counted.back(), tally);
        if (sound.nonfinite())
          tally.faults.push_back("the audio path gave a value that is not finite");
      }
      if (tally.audioblocks == 0) tally.faults.push_back("the audio thread processed nothing");
      dog.progress("closing the audio effect");
      host::close(audio.effect);
      // One more window left open would keep the module's thread alive.
      if (FindWindowA(nullptr, windowtitle) != nullptr)
        tally.faults.push_back("a window remains after the last effect was closed");
    }
    // Runs whether or not load succeeded, since a failed load can leave the library loaded.
    host::unload(audio);
    for (const std::string& notice : dog.notices())
      tally.faults.push_back("notice shown: " + notice);
  }
  hostfiles::removetree(root);
  return tally;
}

namespace {

// What a driver can see of a window whose quit click did not end its run.
std::string missedclick(HWND window, HWND button, double clickms) {
  // Fetched again to show whether the quit button was replaced since the click.
  HWND now = GetDlgItem(window, idquit);
  char line[512];
  snprintf(line, sizeof line,
           "%.0f ms after the click: button %p (now %p, class %s, id %d, state 0x%lx), window "
           "visible %d, enabled %d",
           drive::nowms() - clickms, static_cast<void*>(button), static_cast<void*>(now),
           drive::classname(now).c_str(), GetDlgCtrlID(now),
           static_cast<unsigned long>(drive::sendwait(now, BM_GETSTATE, 0, 0)),
           IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(button) ? 1 : 0);
  return line;
}

}  // namespace

// Runs one window run after another on a single effect, each ended by a click on the quit button.
// A click that fails to end its run within missedms counts as missed, and the run is then ended by
// WM_COMMAND or else WM_CLOSE. Audio runs on the same effect throughout.
quitresult quitruns(const options& settings) {
  quitresult tally;
  std::string root = layout(settings.distfolder, tally.faults);
  if (root.empty()) return tally;
  {
    watchdog dog(settings.hangseconds);
    host::plugin plugin;
    std::string why;
    if (!host::load(root + "\\calvex.dll", plugin, &why)) {
      tally.faults.push_back(why);
    } else {
      host::start(plugin.effect, 44100.0f, blockframes);
      std::mt19937 random(settings.randomstart);
      {
        audiothread sound(plugin.effect);
        for (int32_t i = 0; i < settings.iterations && tally.faults.empty(); ++i) {
          ++tally.runs;
          dog.progress("display request");
          host::text(plugin.effect, effGetParamDisplay);
          HWND window = drive::waitwindow(windowtitle, openwaitms);
          if (window == nullptr) {
            tally.faults.push_back("run " + std::to_string(i) +
                                   ": the display request opened no window");
            break;
          }
          DWORD thread = GetWindowThreadProcessId(window, nullptr);
          HWND button = GetDlgItem(window, idquit);
          // Half the clicks go the moment the window shows, the others a little later.
          if (random() % 2 == 1) Sleep(random() % 300);
          dog.progress("quit button");
          double clickms = drive::nowms();
          drive::sendwait(button, BM_CLICK, 0, 0);
          if (drive::waitgone(windowtitle, missedms)) {
            ++tally.clicked;
            // Only runs that the click itself ended are timed.
            tally.slowestms = std::max(tally.slowestms, drive::nowms() - clickms);
          } else {
            ++tally.missed;
            std::string seen =
                "run " + std::to_string(i) + ": " + missedclick(window, button, clickms);
            drive::sendwait(window, WM_COMMAND, MAKEWPARAM(idquit, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button));
            if (drive::waitgone(windowtitle, missedms)) {
              ++tally.bycommand;
              seen += "; then ended by the button's WM_COMMAND";
            } else {
              drive::sendwait(window, WM_CLOSE, 0, 0);
              if (drive::waitgone(windowtitle, missedms)) {
                ++tally.byclose;
                seen += "; then ended by the close box";
              } else {
                tally.faults.push_back("run " + std::to_string(i) +
                                       ": not even the close box ended it");
              }
            }
            tally.misses.push_back(seen);
            if (settings.verbose) printf("soak: missed click, %s\n", seen.c_str());
          }
          // Waits for the window thread each time, so the next display request does not arrive
          // while it is still finishing and open nothing.
          if (!drive::waitthreadend(thread, openwaitms))
            tally.faults.push_back("run " + std::to_string(i) + ": its window thread did not end");
          if (settings.verbose && (i + 1) % 50 == 0) {
            printf("soak: %d runs, %d missed clicks\n", i + 1, tally.missed);
            fflush(stdout);
          }
        }
        if (sound.nonfinite())
          tally.faults.push_back("the audio path gave a value that is not finite");
      }
      dog.progress("closing the effect");
      host::close(plugin.effect);
    }
    host::unload(plugin);
    for (const std::string& notice : dog.notices())
      tally.faults.push_back("notice shown: " + notice);
  }
  hostfiles::removetree(root);
  return tally;
}

// Each round loads calvex.dll fresh, opens a window, closes the effect and frees the library, then
// reads the process's kernel handle count. The first reloadwarmups rounds are only for the figures
// to settle; growth is judged from the last warm-up round to the last round.
reloadresult reloadruns(const options& settings) {
  reloadresult tally;
  std::string root = layout(settings.distfolder, tally.faults);
  if (root.empty()) return tally;
  std::string bridgepath = root + "\\calvex.dll";
  // A failure here is a fault, so the loop runs no round at all.
  if (!hostlib::holdmultimedia()) tally.faults.push_back("the multimedia library does not load");
  std::vector<uint32_t> afterwarmup;
  {
    watchdog dog(settings.hangseconds);
    for (int32_t i = 0; i < settings.iterations + reloadwarmups && tally.faults.empty(); ++i) {
      std::string round = "round " + std::to_string(i) + ": ";
      dog.progress("loading calvex.dll");
      host::plugin plugin;
      std::string why;
      if (!host::load(bridgepath, plugin, &why)) {
        tally.faults.push_back(round + why);
        // A failed load may still leave the library loaded, so it is freed before stopping.
        host::unload(plugin);
        break;
      }
      host::start(plugin.effect, 44100.0f, blockframes);
      dog.progress("display request");
      host::text(plugin.effect, effGetParamDisplay);
      if (drive::waitwindow(windowtitle, openwaitms) == nullptr)
        tally.faults.push_back(round + "the display request opened no window");
      dog.progress("closing the effect");
      host::close(plugin.effect);
      // The effect deleted itself on effClose; the pointer is cleared so nothing refers to it
      // after the close.
      plugin.effect = nullptr;
      host::unload(plugin);
      // The full path is checked, so a copy loaded from somewhere else does not count.
      if (GetModuleHandleA(bridgepath.c_str()) != nullptr)
        tally.faults.push_back(round + "calvex.dll stayed loaded");
      int32_t count = hostlib::kernelhandles();
      // One entry per round, warm-up included, so handles[reloadwarmups - 1] is the count after
      // the last warm-up round.
      tally.handles.push_back(count);
      if (i == reloadwarmups - 1) afterwarmup = hostlib::kernelhandlevalues();
      ++tally.rounds;
      if (settings.verbose) {
        if (i < reloadwarmups)
          printf("soak: warm-up round %d, kernel handles %d\n", i, count);
        else
          printf("soak: round %d, kernel handles %d (%+d since the warm-up)\n", i - reloadwarmups,
                 count, count - tally.handles[reloadwarmups - 1]);
        fflush(stdout);
      }
    }
    for (const std::string& notice : dog.notices())
      tally.faults.push_back("notice shown: " + notice);
  }
  // Needs at least one judged round and a count that was available. Example: 300 after the warm-up
  // and 303 at the end give a growth of 3, flat if that is at most reloadslack.
  if (tally.rounds > reloadwarmups && tally.handles.back() >= 0) {
    tally.growth = tally.handles.back() - tally.handles[reloadwarmups - 1];
    tally.flat = tally.growth <= reloadslack;
    tally.newkinds = hostlib::newhandlekinds(afterwarmup, hostlib::kernelhandlevalues());
  }
  hostfiles::removetree(root);
  return tally;
}

}  // namespace soak
