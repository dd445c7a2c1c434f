/*
 * Implements the shared test helpers. Built-file paths turn the build's slash-separated
 * directories into drive-Z Windows paths. tempfolder makes a uniquely named directory under the
 * temporary path and builds subfolders and files inside it. noticewatcher starts a background
 * thread that polls the desktop for this process's visible dialog boxes, records them and answers
 * them. The watcher thread and the test thread share the notices list only under the mutex, and
 * the destructor sets stopping and then joins, so the thread ends after its current pass.
 */
#include "testsupport.h"

#include <cstdio>

namespace testsupport {

namespace {

// Turns each '/' into '\' and puts "Z:" in front, so "/out/dist" becomes "Z:\out\dist"; the result
// is absolute only when the input starts with a slash.
std::string windowspath(std::string unixpath) {
  for (char& c : unixpath)
    if (c == '/') c = '\\';
  return "Z:" + unixpath;
}

}  // namespace

std::string distpath(const std::string& name) { return windowspath(DIST_DIR) + "\\" + name; }
std::string fixturepath(const std::string& name) { return windowspath(FIXTURE_DIR) + "\\" + name; }

tempfolder::tempfolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  static std::atomic<int> counter{0};
  // Each name joins the process id, a counter shared by every tempfolder in the process, and the
  // attempt number, so a name already taken just moves on to the next; the loop returns only once
  // CreateDirectoryA succeeds.
  for (int attempt = 0;; ++attempt) {
    char name[MAX_PATH + 64];
    snprintf(name, sizeof name, "%scalvextest-%lu-%d-%d", base, GetCurrentProcessId(),
             counter.fetch_add(1), attempt);
    if (CreateDirectoryA(name, nullptr)) {
      root = name;
      return;
    }
  }
}

tempfolder::~tempfolder() { removetree(root); }

// Splits sub on either slash and creates each level below root in turn, skipping empty segments,
// so "a//b/" gives root\a\b; a level that already exists makes CreateDirectoryA fail, which is
// ignored, so the walk goes on.
std::string tempfolder::makedir(const std::string& sub) const {
  std::string path = root;
  size_t start = 0;
  // Using <= lets the last segment, with no slash after it, run with end set to sub.size(); start
  // then passes the size and the loop ends.
  while (start <= sub.size()) {
    size_t end = sub.find_first_of("\\/", start);
    if (end == std::string::npos) end = sub.size();
    if (end > start) {
      path += "\\" + sub.substr(start, end - start);
      CreateDirectoryA(path.c_str(), nullptr);
    }
    start = end + 1;
  }
  return path;
}

std::string tempfolder::copyin(const std::string& source, const std::string& sub) const {
  // Only the folders above the last slash are made; a sub without a slash goes straight into root.
  // The target path is returned whether or not the copy worked, and FALSE lets an existing file be
  // overwritten.
  size_t slash = sub.find_last_of("\\/");
  if (slash != std::string::npos) makedir(sub.substr(0, slash));
  std::string target = root + "\\" + sub;
  CopyFileA(source.c_str(), target.c_str(), FALSE);
  return target;
}

std::string tempfolder::writefile(const std::string& sub, const std::string& bytes) const {
  size_t slash = sub.find_last_of("\\/");
  if (slash != std::string::npos) makedir(sub.substr(0, slash));
  std::string target = root + "\\" + sub;
  hostfiles::writefile(target, bytes);
  return target;
}

// worker is the last member declared, so stopping, lock and notices are built before run starts on
// the new thread.
noticewatcher::noticewatcher() : worker([this] { run(); }) {}

noticewatcher::~noticewatcher() {
  stopping = true;
  worker.join();
}

std::vector<notice> noticewatcher::seen() {
  std::lock_guard<std::mutex> hold(lock);
  return notices;
}

// The count is checked before the deadline, so a count already reached returns true even with a
// zero timeout; otherwise it polls every 10 ms.
bool noticewatcher::waitfor(size_t count, DWORD timeoutms) {
  double end = host::seconds() + timeoutms / 1000.0;
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (notices.size() >= count) return true;
    }
    if (host::seconds() > end) return false;
    Sleep(10);
  }
}

namespace {

struct boxsearch {
  HWND found = nullptr;
};

// Stops the enumeration at the first visible window of this process whose class is "#32770",
// storing it in the boxsearch passed through param; returning TRUE lets EnumWindows go on.
BOOL CALLBACK findbox(HWND window, LPARAM param) {
  char cls[64];
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId() && GetClassNameA(window, cls, sizeof cls) &&
      strcmp(cls, "#32770") == 0 && IsWindowVisible(window)) {
    reinterpret_cast<boxsearch*>(param)->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Each pass finds at most one box. A box not yet answered has its caption and the text of its
// child 0xFFFF recorded, then gets IDOK posted. answered keeps a box from being recorded twice
// while it is still closing, and it is cleared once a pass finds no box, so a later box that
// reuses a handle counts as new.
void noticewatcher::run() {
  std::vector<HWND> answered;
  while (!stopping) {
    boxsearch search;
    EnumWindows(findbox, reinterpret_cast<LPARAM>(&search));
    HWND box = search.found;
    bool known = false;
    for (HWND h : answered) known = known || h == box;
    if (box && !known) {
      char caption[4096] = "", text[4096] = "";
      GetWindowTextA(box, caption, sizeof caption);
      HWND label = GetDlgItem(box, 0xFFFF);
      if (label) GetWindowTextA(label, text, sizeof text);
      {
        std::lock_guard<std::mutex> hold(lock);
        notices.push_back({caption, text});
      }
      answered.push_back(box);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    if (!box) answered.clear();
    Sleep(20);
  }
}

}  // namespace testsupport
