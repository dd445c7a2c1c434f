# Included by a folder whose targets are built by the Win32-thread-model
# compiler instead of the project's posix one. A DLL linked with the posix
# runtime (winpthread) gives the thread that loads it a thread record (an
# event and a copy of the thread's handle) that it never releases when the
# DLL is freed: a host that loads and frees calvex would lose two handles
# every time. Code built here must not use std::thread or std::mutex.
find_program(WIN32_THREADS_CXX i686-w64-mingw32-g++-win32 REQUIRED)
foreach(rule CMAKE_CXX_COMPILE_OBJECT CMAKE_CXX_CREATE_SHARED_LIBRARY)
  string(REPLACE "<CMAKE_CXX_COMPILER>" "${WIN32_THREADS_CXX}" ${rule} "${${rule}}")
endforeach()
