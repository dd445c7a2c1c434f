// Notices and pauses: the task-modal message boxes through which the toolkit
// tells the user of a failure or asks OK/Cancel, each followed by 200 ms.
#include "notices.h"

void guinotice(const textstring& text, const textstring& caption) {
  MessageBoxA(screenwindowhandle(), text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
  sleepms(200);
}

void guiconfirm(const textstring& text, const textstring& caption, textstring& answer) {
  int pressed =
      MessageBoxA(screenwindowhandle(), text.c_str(), caption.c_str(), MB_OKCANCEL | MB_TASKMODAL);
  // Cancel, Escape and the close button give IDCANCEL; a box that could not be shown gives 0.
  answer = pressed == IDOK ? "yes" : "no";
  sleepms(200);
}

void guisleep(int32_t ms) {
  if (ms < 1) ms = 1;
  if (ms > 30000) ms = 30000;
  sleepms(ms);
}
