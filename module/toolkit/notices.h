// Notices and pauses: the toolkit's one channel to the user.
#pragma once

#include "../runtime.h"

// A task-modal box, then 200 ms.
void guinotice(const textstring& text, const textstring& caption);
// answer: "yes" or "no".
void guiconfirm(const textstring& text, const textstring& caption, textstring& answer);
void guisleep(int32_t ms);  // clamped to 1..30000
