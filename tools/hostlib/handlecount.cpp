// The kernel handle count from NtQuerySystemInformation's handle list
// (SystemHandleInformation, class 16), the entries of this process, and the
// kinds of handles that came since an earlier reading; and the GDI object count.
#include "handlecount.h"

#include <windows.h>
#include <winternl.h>

#include <set>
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

typedef LONG(WINAPI* objectinformation)(HANDLE, ULONG, void*, ULONG, ULONG*);
typedef LONG(WINAPI* processinformation)(HANDLE, ULONG, void*, ULONG, ULONG*);

constexpr ULONG objecttypeinformation = 2;

template <typename proc>
proc ntdllentry(const char* name) {
  return reinterpret_cast<proc>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

// False when the system's handle list cannot be read.
bool readhandles(std::vector<uint32_t>& values) {
  auto query = ntdllentry<systeminformation>("NtQuerySystemInformation");
  if (query == nullptr) return false;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ULONG needed = 0;
    LONG status =
        query(systemhandleinformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) break;
    if (status != infolengthmismatch || buffer.size() >= (64u << 20)) return false;
    buffer.resize(buffer.size() * 2);
  }
  ULONG entries = *reinterpret_cast<ULONG*>(buffer.data());
  const handleentry* entry = reinterpret_cast<const handleentry*>(buffer.data() + sizeof(ULONG));
  for (ULONG k = 0; k < entries; ++k)
    if (entry[k].process == GetCurrentProcessId()) values.push_back(entry[k].value);
  return true;
}

// The type name of one of our own handles (NtQueryObject, ObjectTypeInformation).
std::string handlekind(uint32_t value) {
  auto query = ntdllentry<objectinformation>("NtQueryObject");
  alignas(8) char buffer[1024] = {};
  if (query == nullptr || query(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(value)),
                                objecttypeinformation, buffer, sizeof buffer, nullptr) != 0)
    return "?";
  // The record opens with the name as a counted UTF-16 string.
  const UNICODE_STRING* name = reinterpret_cast<const UNICODE_STRING*>(buffer);
  std::string kind;
  for (USHORT k = 0; name->Buffer != nullptr && k < name->Length / 2; ++k)
    kind += static_cast<char>(name->Buffer[k] < 128 ? name->Buffer[k] : '?');
  return kind.empty() ? "?" : kind;
}

#pragma pack(push, 1)
// One cell of Wine's GDI handle table, which the process block points to.
struct gdicell {
  uint64_t object;
  uint16_t owner;
  uint16_t count;
  uint8_t type;
  uint8_t flags;
  uint16_t generation;
  uint64_t user;
};
#pragma pack(pop)
static_assert(sizeof(gdicell) == 24, "GDI table cell");

}  // namespace

int32_t kernelhandles() {
  std::vector<uint32_t> values;
  return readhandles(values) ? static_cast<int32_t>(values.size()) : -1;
}

std::vector<uint32_t> kernelhandlevalues() {
  std::vector<uint32_t> values;
  readhandles(values);
  return values;
}

std::map<std::string, int32_t> newhandlekinds(const std::vector<uint32_t>& before,
                                              const std::vector<uint32_t>& now) {
  std::set<uint32_t> old(before.begin(), before.end());
  std::map<std::string, int32_t> kinds;
  for (uint32_t value : now)
    if (old.count(value) == 0) ++kinds[handlekind(value)];
  return kinds;
}

bool holdmultimedia() { return LoadLibraryA("winmm.dll") != nullptr; }

int32_t gdiobjects() {
  // The table's layout is Wine's own; Windows answers GetGuiResources instead.
  if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr)
    return static_cast<int32_t>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  auto query = ntdllentry<processinformation>("NtQueryInformationProcess");
  PROCESS_BASIC_INFORMATION basic = {};
  if (query == nullptr || query(GetCurrentProcess(), 0, &basic, sizeof basic, nullptr) != 0)
    return -1;
  // The process block's GdiSharedHandleTable.
  const char* process = reinterpret_cast<const char*>(basic.PebBaseAddress);
  const gdicell* table = *reinterpret_cast<const gdicell* const*>(process + 0x94);
  if (table == nullptr) return -1;
  int32_t used = 0;
  for (int32_t k = 0; k < 0x10000; ++k)
    if (table[k].type != 0 && table[k].object != 0) ++used;
  return used;
}

}  // namespace hostlib
