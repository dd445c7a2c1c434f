// The kernel handle count from NtQuerySystemInformation's handle list
// (SystemHandleInformation, class 16), the entries of this process.
#include "handlecount.h"

#include <windows.h>

#include <vector>

namespace hostlib {

namespace {

typedef LONG(WINAPI* systeminformation)(ULONG, void*, ULONG, ULONG*);

// One entry of the system's handle list.
struct handleentry {
  ULONG process;
  BYTE type;
  BYTE flags;
  USHORT value;
  void* object;
  ACCESS_MASK access;
};

constexpr ULONG systemhandleinformation = 16;
constexpr LONG infolengthmismatch = static_cast<LONG>(0xC0000004);

}  // namespace

int32_t kernelhandles() {
  auto query = reinterpret_cast<systeminformation>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return -1;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ULONG needed = 0;
    LONG status = query(systemhandleinformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) break;
    if (status != infolengthmismatch || buffer.size() >= (64u << 20)) return -1;
    buffer.resize(buffer.size() * 2);
  }
  ULONG entries = *reinterpret_cast<ULONG*>(buffer.data());
  const handleentry* entry = reinterpret_cast<const handleentry*>(buffer.data() + sizeof(ULONG));
  int32_t mine = 0;
  for (ULONG k = 0; k < entries; ++k)
    if (entry[k].process == GetCurrentProcessId()) ++mine;
  return mine;
}

bool holdmultimedia() { return LoadLibraryA("winmm.dll") != nullptr; }

}  // namespace hostlib
