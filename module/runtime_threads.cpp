// Runtime threads and time: threads that run one procedure and then mark
// themselves ended, waiting for them, pauses, and a seconds clock.
#include <atomic>

#include "runtime.h"

struct threadrecord {
  HANDLE handle = nullptr;
  threadprocedure procedure = nullptr;
  void* argument = nullptr;
  std::atomic<int32_t> ended{0};  // written by the thread itself after its procedure
};

namespace {

DWORD WINAPI threadentry(LPVOID parameter) {
  threadrecord* record = static_cast<threadrecord*>(parameter);
  try {
    record->procedure(record->argument);
  } catch (...) {
    // An escaping exception would end the whole host process.
  }
  record->ended.store(1, std::memory_order_relaxed);
  return 0;
}

}  // namespace

threadrecord* startthread(threadprocedure procedure, void* argument, bool suspended) {
  if (procedure == nullptr) return nullptr;
  threadrecord* record = new (std::nothrow) threadrecord;
  if (record == nullptr) return nullptr;
  record->procedure = procedure;
  record->argument = argument;
  DWORD id = 0;
  record->handle =
      CreateThread(nullptr, 0, threadentry, record, suspended ? CREATE_SUSPENDED : 0, &id);
  if (record->handle == nullptr) {
    delete record;
    return nullptr;
  }
  return record;
}

void resumethread(threadrecord* record) {
  if (record) ResumeThread(record->handle);
}

bool threadended(threadrecord* record) {
  return record == nullptr || record->ended.load(std::memory_order_relaxed) != 0;
}

void waitthread(threadrecord* record) {
  if (record == nullptr) return;
  WaitForSingleObject(record->handle, INFINITE);
  CloseHandle(record->handle);
  delete record;
}

// A negative pause is no pause: handed to Sleep it would be INFINITE or close to it.
void sleepms(int32_t ms) { Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0); }

double clockseconds() {
  LARGE_INTEGER frequency, counter;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 &&
      QueryPerformanceCounter(&counter)) {
    // Whole seconds and the rest apart, so a large count keeps its fraction.
    long long whole = counter.QuadPart / frequency.QuadPart;
    long long rest = counter.QuadPart % frequency.QuadPart;
    return static_cast<double>(whole) +
           static_cast<double>(rest) / static_cast<double>(frequency.QuadPart);
  }
  return static_cast<double>(GetTickCount()) / 1000.0;
}
