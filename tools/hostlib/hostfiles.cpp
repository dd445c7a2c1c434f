/*
 * Reads, writes, probes and deletes files with C stdio and Win32 calls; the functions share no
 * state and report failure by an empty string, by false or, in removal, not at all.
 */
#include "hostfiles.h"

#include <windows.h>

#include <cstdio>

namespace hostfiles {

std::string readfile(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

bool writefile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool whole = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes the buffered bytes, so a failed flush gives false just as a short write does.
  return fclose(f) == 0 && whole;
}

bool fileexists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void removetree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = path + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removetree(full);
      } else {
        // Clears the read-only attribute first, since DeleteFileA refuses a read-only file.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace hostfiles
