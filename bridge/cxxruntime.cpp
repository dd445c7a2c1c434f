// The part of the C++ runtime that calvex uses, for a library built without
// exceptions. The runtime's own versions of these throw, and throwing pulls in
// the unwinder, which makes a lock at every load of the DLL and never closes
// it (see bridge/CMakeLists.txt). A change that makes the runtime's exception
// code come back shows as a link error here (a second definition) or as the
// reload test's handle count growing.
#include <cstdlib>
#include <new>
#include <string>

// The standard string is part of the exports' interface (str, notice). Its
// members are made here, without exceptions, instead of taken from the
// runtime's copy, which is built with them.
template class std::basic_string<char>;

// Allocation: the effect object (nothrow) and nothing else. The strings the
// exports make are short enough never to allocate.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) std::abort();  // a plain new has no failure value to give
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

// A pure virtual call is a fault of our own code; there is nothing to go on with.
extern "C" void __cxa_pure_virtual() { std::abort(); }

// The string's checks for a length beyond its maximum or a null source: our
// calls make neither, so these only stand in for the runtime's throwing ones.
namespace std {
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
}  // namespace std
