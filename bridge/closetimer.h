// The bridge's close timer, one per process: armed by every display request,
// it closes the top-level window titled windowname 3000 ms after the last one.
#pragma once

#include <windows.h>

class AGain;

// Cancels the pending timer and arms a new one, unless owner is being destroyed.
void armclosetimer(AGain* owner);
// The destructor's cancel: no close timer is pending, and no callback is still
// running, when it returns.
void stopclosetimer(AGain* owner);
// The library is being unloaded: cancel what is pending.
void dropclosetimer();

void CALLBACK timeproc(UINT timer, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                       DWORD_PTR reserved2);
