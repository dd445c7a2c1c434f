// Notices and pauses: the toolkit's one channel to the user.
#pragma once

#include "../runtime.h"

void guinotice(const textstring& text, const textstring& caption);  // task-modal box, then 200 ms
void guiconfirm(const textstring& text, const textstring& caption, textstring& answer);  // "yes" / "no"
void guisleep(int32_t ms);  // clamped to 1..30000
