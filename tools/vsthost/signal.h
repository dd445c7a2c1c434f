// Test signals that vsthost feeds a plug-in when no input file is given.
#pragma once

#include "args.h"
#include "wav.h"

// Two channels of kind at rate for the given number of frames:
// sine - amplitude 0.5 at frequency, the same on both channels;
// noise - uniform in -0.5..0.5, a different fixed sequence on each channel;
// impulse - 1.0 in the first frame, then 0; silence - all 0.
audio makesignal(signalkind kind, uint32_t rate, size_t frames, double frequency);
