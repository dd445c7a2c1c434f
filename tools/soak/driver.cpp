// Driving the settings window from another thread of the host process, and
// checking the settings file and the handles a window run leaves behind.
#include "driver.h"

#include <cstdio>
#include <cstring>

#include "handlecount.h"
#include "hostclock.h"

namespace drive {

double nowms() { return host::seconds() * 1000.0; }

// Only a visible window counts, so a window that exists but is hidden reads as not found here.
HWND findwindow(const std::string& title) {
  HWND window = FindWindowA(nullptr, title.c_str());
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

// Polls every 20 ms against the tools' clock. The window is checked once more after the deadline
// has passed, so a window that shows right at the end is still returned.
HWND waitwindow(const std::string& title, DWORD timeoutms) {
  double end = nowms() + timeoutms;
  for (;;) {
    if (HWND window = findwindow(title)) return window;
    if (nowms() > end) return nullptr;
    Sleep(20);
  }
}

// Uses FindWindowA without the visibility test of findwindow, so a hidden window of this title
// still counts as present and keeps the wait going.
bool waitgone(const std::string& title, DWORD timeoutms) {
  double end = nowms() + timeoutms;
  for (;;) {
    if (FindWindowA(nullptr, title.c_str()) == nullptr) return true;
    if (nowms() > end) return false;
    Sleep(20);
  }
}

// Only the answer written to result is returned. SMTO_NORMAL lets the send wait the whole
// timeoutms for the window's thread.
LRESULT sendwait(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD timeoutms) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wparam, lparam, SMTO_NORMAL, timeoutms, &result);
  return static_cast<LRESULT>(result);
}

// CB_FINDSTRINGEXACT with -1 searches from the top, so with duplicate texts the first matching
// entry is picked. The search is case-insensitive.
bool pick(HWND window, int id, const std::string& entry) {
  HWND combo = GetDlgItem(window, id);
  LRESULT index = sendwait(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(entry.c_str()));
  if (index == CB_ERR) return false;
  pickindex(window, id, static_cast<int>(index));
  return true;
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent to the parent by hand. Without
// it the module would never see the change.
void pickindex(HWND window, int id, int index) {
  HWND combo = GetDlgItem(window, id);
  sendwait(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  sendwait(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void click(HWND window, int id) { sendwait(GetDlgItem(window, id), BM_CLICK, 0, 0); }

int32_t combocount(HWND window, int id) {
  return static_cast<int32_t>(sendwait(GetDlgItem(window, id), CB_GETCOUNT, 0, 0));
}

// The buffer holds the reported length plus one for the NUL. It is then cut at the first NUL, so a
// text shorter than reported comes out right. An index out of range gives CB_ERR and so "".
std::string comboentry(HWND window, int id, int index) {
  HWND combo = GetDlgItem(window, id);
  LRESULT length = sendwait(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length < 0) return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  sendwait(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(strlen(text.c_str()));
  return text;
}

int32_t comboselection(HWND window, int id) {
  return static_cast<int32_t>(sendwait(GetDlgItem(window, id), CB_GETCURSEL, 0, 0));
}

// With no selection, CB_GETCURSEL gives CB_ERR (-1), which maps to "".
std::string comboselectedtext(HWND window, int id) {
  int32_t index = comboselection(window, id);
  return index < 0 ? "" : comboentry(window, id, index);
}

bool checked(HWND window, int id) {
  return sendwait(GetDlgItem(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string classname(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string windowtext(HWND window) {
  char text[512] = {};
  // WM_GETTEXT through a timeout, as the owner thread only pumps every 100 ms.
  sendwait(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  // The buffer is terminated by hand in case the copied text filled it without a NUL.
  text[sizeof text - 1] = 0;
  return text;
}

// Keeps the child's size and moves only its top-left corner from screen to parent-client
// coordinates.
RECT childrect(HWND child) {
  RECT r = {};
  GetWindowRect(child, &r);
  POINT topleft = {r.left, r.top};
  ScreenToClient(GetParent(child), &topleft);
  return RECT{topleft.x, topleft.y, topleft.x + (r.right - r.left), topleft.y + (r.bottom - r.top)};
}

void toforeground(HWND window) {
  SetForegroundWindow(window);
  Sleep(1000);
}

namespace {

// "% d": a blank or "-", then digits without a leading zero (except 0 itself).
bool integerline(const std::string& line) {
  // Examples: " 0" and "-12" pass; "-0", " 07", "5" (no sign column) and " " (no digits) fail.
  if (line.size() < 2 || (line[0] != ' ' && line[0] != '-')) return false;
  std::string digits = line.substr(1);
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  return !(line[0] == '-' && digits == "0");
}

// "%.7g" with a blank unless negative, as the module writes a gain.
bool gainline(const std::string& line) {
  // A leading blank is stripped once. A second blank, or an empty rest, fails. The number must
  // then read as a float with nothing after it: "%f%c" gives 2 when anything trails, and so fails.
  if (line.size() < 2) return false;
  std::string number = line[0] == ' ' ? line.substr(1) : line;
  if (number.empty() || number[0] == ' ') return false;
  float value = 0.0f;
  char rest = 0;
  if (sscanf(number.c_str(), "%f%c", &value, &rest) != 1) return false;
  char again[64];
  snprintf(again, sizeof again, "%.7g", static_cast<double>(value));
  std::string expected = again;
  // The module writes a three-digit exponent; the C library here may write two.
  size_t e = expected.find('e');
  // Example: "%.7g" of 1e20 gives "1e+20"; the size is 5 and 'e' is at index 1, so 5 - 1 == 4 and
  // a 0 goes in after the sign: "1e+020". An exponent already three digits long is left as it is.
  if (e != std::string::npos && expected.size() - e == 4) expected.insert(e + 2, "0");
  // The text must print back exactly as written, so " 0.50" fails while " 0.5" passes. The blank
  // must be there exactly when the number is not negative.
  return expected == number && (line[0] == ' ') == (number[0] != '-');
}

}  // namespace

std::string settingsfault(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return "last line without CR LF";
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (lines.size() != 6) return std::to_string(lines.size()) + " lines";
  for (int i : {0, 1, 3, 4, 5})
    if (!integerline(lines[i])) return "line " + std::to_string(i + 1) + " '" + lines[i] + "'";
  if (!gainline(lines[2])) return "line 3 '" + lines[2] + "'";
  return "";
}

namespace {

BOOL CALLBACK addchild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

// The top-level window comes first, then every descendant that EnumChildWindows reaches. The class
// fields and the thread id are kept so they can be checked after the window is gone.
handlesample samplehandles(HWND window) {
  handlesample sample;
  sample.windows.push_back(window);
  EnumChildWindows(window, addchild, reinterpret_cast<LPARAM>(&sample.windows));
  sample.classbrush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
  sample.smallicon = reinterpret_cast<HICON>(sendwait(window, WM_GETICON, ICON_SMALL, 0));
  sample.classinstance = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(window, GCLP_HMODULE));
  sample.threadid = GetWindowThreadProcessId(window, nullptr);
  return sample;
}

// Opening the thread only works while some handle still keeps it in the system. An id with no
// thread, or one that cannot be opened, gives false, and a running thread gives false too.
bool threadrecordheld(DWORD threadid) {
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION | SYNCHRONIZE, FALSE, threadid);
  if (thread == nullptr) return false;
  DWORD code = 0;
  bool ended = GetExitCodeThread(thread, &code) && code != STILL_ACTIVE;
  CloseHandle(thread);
  return ended;
}

bool waitthreadend(DWORD threadid, DWORD timeoutms) {
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadid);
  // An id that cannot be opened is taken to mean the thread is already gone.
  if (thread == nullptr) return true;
  bool ended = WaitForSingleObject(thread, timeoutms) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return ended;
}

std::string leftover(const handlesample& sample, bool checkthread) {
  std::string alive;
  for (HWND w : sample.windows)
    if (IsWindow(w)) alive += " window " + classname(w);
  if (sample.classbrush != nullptr && GetObjectType(sample.classbrush) != 0)
    alive += " class brush";
  ICONINFO info;
  // GetIconInfo makes copies of the icon's bitmaps that the caller owns, so they are deleted at
  // once. This keeps the check itself from adding GDI objects.
  if (sample.smallicon != nullptr && GetIconInfo(sample.smallicon, &info)) {
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    alive += " icon";
  }
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  // The class still being registered for the module's instance counts as left over.
  if (GetClassInfoExA(sample.classinstance, "GUIZENTU", &wc)) alive += " class GUIZENTU";
  if (checkthread && threadrecordheld(sample.threadid)) alive += " thread record";
  return alive;
}

namespace {

BOOL CALLBACK countchild(HWND, LPARAM total) {
  ++*reinterpret_cast<int32_t*>(total);
  return TRUE;
}

// Counts only windows of this process: each top-level window plus all its descendants, since
// EnumChildWindows walks the whole tree.
BOOL CALLBACK counttoplevel(HWND window, LPARAM total) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<int32_t*>(total);
  EnumChildWindows(window, countchild, total);
  return TRUE;
}

}  // namespace

objectcounts countobjects() {
  objectcounts counts;
  counts.handles = hostlib::kernelhandles();
  counts.gdi = hostlib::gdiobjects();
  int32_t windows = 0;
  EnumWindows(counttoplevel, reinterpret_cast<LPARAM>(&windows));
  counts.windows = windows;
  return counts;
}

}  // namespace drive
