// Driving the module's settings window from outside, as a user would: finding
// the window by its title, reading its controls, picking entries, clicking,
// and checking what a window run leaves behind (the settings file, handles).
// Used by soak.exe and by the end-to-end tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settingswindow.h"

namespace drive {

// The settings window's child ids (idquit ... idmsg), size and style are the
// module's own names in settingswindow.h.

// The tools' clock (host::seconds) in milliseconds.
double nowms();

// The visible top-level window of this title, or 0.
HWND findwindow(const std::string& title);
// Polls for findwindow(title); 0 after timeoutms.
HWND waitwindow(const std::string& title, DWORD timeoutms = 30000);
// Polls until no window of this title remains (IsWindow of the one given is
// false too, when one is given); false after timeoutms.
bool waitgone(const std::string& title, DWORD timeoutms = 30000);

// Sends to a window of another thread and waits at most timeoutms for its
// thread to handle it (the window thread pumps every 100 ms).
LRESULT sendwait(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD timeoutms = 10000);

// Selects the entry with exactly this text in combo box id and sends the
// parent the notification a mouse pick sends. False when there is no such entry.
bool pick(HWND window, int id, const std::string& entry);
// The same with an index (-1: no selection).
void pickindex(HWND window, int id, int index);
// BM_CLICK on the button id.
void click(HWND window, int id);

int32_t combocount(HWND window, int id);
std::string comboentry(HWND window, int id, int index);  // "" outside
int32_t comboselection(HWND window, int id);             // CB_GETCURSEL, -1 for none
std::string comboselectedtext(HWND window, int id);      // "" for none
bool checked(HWND window, int id);

std::string classname(HWND window);
std::string windowtext(HWND window);
// Position and size of a child in its parent's client area.
RECT childrect(HWND child);

// Brings the window to the front and waits until the display's focus change
// has come through: under Wine the X server's focus event resets the key
// state to the real keyboard's, so a key sent before it would be lost.
void toforeground(HWND window);

// The six lines of a settings file as the module writes them, each in its
// exact form: "% d" for lines 1, 2, 4, 5, 6 and "%.7g" with a leading blank
// unless negative for line 3. Empty when well formed, else what is wrong.
std::string settingsfault(const std::string& bytes);

// Handles a window run made, taken while its window is open, so that the run's
// end can be checked to have freed them.
struct handlesample {
  std::vector<HWND> windows;  // the window and its child controls
  HBRUSH classbrush = nullptr;
  HICON smallicon = nullptr;
  HINSTANCE classinstance = nullptr;
  DWORD threadid = 0;
};
handlesample samplehandles(HWND window);
// What of the sample is still alive, "" when everything is gone. The thread
// counts as alive while a handle to it is open and it has ended (a reused id
// of a running thread does not count).
std::string leftover(const handlesample& sample, bool checkthread);
// True when a handle to the ended thread of this id is still open somewhere.
bool threadrecordheld(DWORD threadid);
// Waits until the thread of this id has ended (true at once when there is no
// such thread); false after timeoutms. A display request made while the last
// run's thread is still finishing, its window already gone, opens nothing.
// The module keeps an ended window thread's record until the next start, so
// the id of the last run's thread is not yet another thread's.
bool waitthreadend(DWORD threadid, DWORD timeoutms = 30000);

// How many objects this process holds: kernel handles, GDI objects and
// windows (top-level and children). Wine answers 0 to GetProcessHandleCount
// and GetGuiResources, so these are read from the system's handle list and
// the GDI handle table instead; -1 where that is not available.
struct objectcounts {
  int32_t handles = -1;
  int32_t gdi = -1;
  int32_t windows = -1;
};
objectcounts countobjects();

}  // namespace drive
