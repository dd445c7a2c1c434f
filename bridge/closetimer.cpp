// The close timer, re-armed by every display request and shared by every
// effect object of the process.
//
// How a timer is told apart from the ones it replaced: every arm gets a new
// generation, passed as the timer's user value. Only the callback whose
// generation is still pending may close anything; a callback of a timer that
// was cancelled or replaced while it was already on its way does nothing.
// timerid therefore always names the pending timer, and a cancel that races
// with an arm never leaves a timer behind: whichever side comes second kills it.
#include <windows.h>
#include <mmsystem.h>

#include "again.h"
#include "closetimer.h"
#include "slots.h"

namespace {

// ---- close-timer state (guarded by timerlock, with timerid in slots.cpp) ----
// Never held across a timer or window call: the timer thread takes it too.
SRWLOCK timerlock = SRWLOCK_INIT;
DWORD_PTR lastgeneration = 0;     // last generation handed out; 0 is never used
DWORD_PTR pendinggeneration = 0;  // generation of the armed timer, 0 when none
DWORD_PTR firedgeneration = 0;    // generation whose callback has claimed its close
int32_t runningcallbacks = 0;     // timeproc calls between their entry and their end

constexpr UINT closedelay = 3000;       // ms after the last display request
constexpr UINT closeresolution = 500;   // ms
constexpr DWORD destructorwait = 5000;  // ms the destructor waits for a running callback
constexpr DWORD unloadwait = 2000;      // ms the unload waits for one

struct timerlocked {
  timerlocked() { AcquireSRWLockExclusive(&timerlock); }
  ~timerlocked() { ReleaseSRWLockExclusive(&timerlock); }
};

// Takes the pending timer out of the shared state; the caller kills it.
UINT takepending() {
  UINT pending = timerid;
  timerid = 0;
  pendinggeneration = 0;
  return pending;
}

}  // namespace

void armclosetimer(AGain* owner) {
  UINT displaced;
  DWORD_PTR generation;
  {
    timerlocked hold;
    if (owner->closing) return;
    displaced = takepending();
    generation = ++lastgeneration;
    if (generation == 0) generation = ++lastgeneration;
    pendinggeneration = generation;
  }
  if (displaced) timeKillEvent(displaced);
  UINT id = timeSetEvent(closedelay, closeresolution, timeproc, generation,
                         TIME_ONESHOT | TIME_CALLBACK_FUNCTION);
  UINT orphan = 0;
  {
    timerlocked hold;
    if (pendinggeneration == generation) {
      timerid = id;
      if (!id) pendinggeneration = 0;
    } else if (firedgeneration != generation) {
      orphan = id;  // cancelled or replaced while we were arming it
    }
  }
  if (orphan) timeKillEvent(orphan);
}

void CALLBACK timeproc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  bool pending;
  {
    timerlocked hold;
    pending = user != 0 && user == pendinggeneration;
    if (pending) {
      timerid = 0;
      pendinggeneration = 0;
      firedgeneration = user;
    }
    ++runningcallbacks;
  }
  // An empty name would match the first untitled window of the desktop.
  if (pending && windowname[0]) {
    HWND window = FindWindowA(nullptr, windowname);
    if (window) SendMessageA(window, WM_CLOSE, 0, 0);
  }
  timerlocked hold;
  --runningcallbacks;
}

// A running callback may be inside SendMessageA to a window of this very
// thread (the host's GUI thread closing the effect): it would never return
// while we only waited, so sent messages are let through while we wait. A
// callback held up by some other thread is given destructorwait; past that
// the library is pinned for the rest of the process, so that the callback can
// still return into it after the host frees it. Callbacks already on their
// way when their timer is killed (and not yet counted) find no pending
// generation and return at once; the 400 ms of pauses that follow in the
// destructor cover them.
void stopclosetimer(AGain* owner) {
  DWORD start = GetTickCount();
  for (;;) {
    UINT pending;
    bool running;
    {
      timerlocked hold;
      owner->closing = true;
      pending = takepending();
      running = runningcallbacks > 0;
    }
    if (pending) timeKillEvent(pending);
    if (!running) return;
    if (GetTickCount() - start > destructorwait) {
      HMODULE self;
      GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCSTR>(&timerlock), &self);
      return;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// Runs inside the loader's unload notification of a library the host freed
// without closing its effects; no messages can be let through here, so a
// running callback gets a bounded wait only.
void dropclosetimer() {
  DWORD start = GetTickCount();
  for (;;) {
    UINT pending;
    bool running;
    {
      timerlocked hold;
      pending = takepending();
      running = runningcallbacks > 0;
    }
    if (pending) timeKillEvent(pending);
    if (!running || GetTickCount() - start > unloadwait) return;
    Sleep(10);
  }
}
