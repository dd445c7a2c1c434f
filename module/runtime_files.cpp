// Runtime files: numbered text files 1..255 over Win32 handles with a buffer
// of their own (bytes read and written unchanged, no line-end translation),
// and the module's queries, renames and deletions of files by name.
#include <atomic>

#include "runtime.h"

namespace {

constexpr int32_t highestfilenumber = 255;
constexpr size_t filebuffersize = 64 * 1024;

struct numberedfile {
  std::atomic<bool> claimed{false};  // taken by opentextfile until closetextfile
  HANDLE handle = INVALID_HANDLE_VALUE;
  filemode mode = filemode::reading;
  std::vector<char> buffer;  // read ahead, or waiting to be written
  size_t position = 0;       // next byte to hand out (reading)
  size_t filled = 0;         // bytes held in buffer
  bool failed = false;       // a write did not go through (writing)
};

// ---- Numbered files ----------------------------------------------------------------
// Index 0 unused. A file number belongs to the thread that opened it until it
// closes it. The settings reader (on a host thread) and the settings writer
// (on the window thread) can ask for a number at the same moment, so opening
// claims the number atomically: of two threads that got the same free number
// one opens it and the other is refused, and asks again.
numberedfile openfiles[highestfilenumber + 1];

numberedfile* fileofnumber(int32_t number) {
  if (number < 1 || number > highestfilenumber) return nullptr;
  numberedfile* file = &openfiles[number];
  return file->handle == INVALID_HANDLE_VALUE ? nullptr : file;
}

HANDLE openforreading(const textstring& path) {
  return CreateFileA(windowspath(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True when at least one more byte waits to be read.
bool refill(numberedfile& file) {
  if (file.position < file.filled) return true;
  file.position = 0;
  file.filled = 0;
  DWORD got = 0;
  if (!ReadFile(file.handle, file.buffer.data(), static_cast<DWORD>(file.buffer.size()), &got,
                nullptr))
    return false;
  file.filled = got;
  return got > 0;
}

void flushwrites(numberedfile& file) {
  size_t done = 0;
  while (done < file.filled && !file.failed) {
    DWORD wrote = 0;
    if (!WriteFile(file.handle, file.buffer.data() + done, static_cast<DWORD>(file.filled - done),
                   &wrote, nullptr) ||
        wrote == 0)
      file.failed = true;
    done += wrote;
  }
  file.filled = 0;
}

void writebytes(int32_t number, const textstring& bytes) {
  numberedfile* file = fileofnumber(number);
  if (!file || file->mode != filemode::writing) return;
  for (char c : bytes) {
    if (file->filled == file->buffer.size()) flushwrites(*file);
    file->buffer[file->filled++] = c;
  }
}

}  // namespace

bool fileispresent(const textstring& path) {
  if (path.empty()) return false;
  HANDLE handle = openforreading(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

int32_t newfilenumber() {
  for (int32_t number = 1; number <= highestfilenumber; ++number) {
    if (!openfiles[number].claimed.load()) return number;
  }
  return 0;
}

// A number outside 1..255 or already open is refused, so an open file is
// never lost behind a second one.
bool opentextfile(int32_t number, const textstring& path, filemode mode) {
  if (number < 1 || number > highestfilenumber || path.empty()) return false;
  numberedfile& file = openfiles[number];
  bool expected = false;
  if (!file.claimed.compare_exchange_strong(expected, true)) return false;
  try {
    file.buffer.resize(filebuffersize);
  } catch (...) {
    file.claimed.store(false);
    return false;
  }
  HANDLE handle;
  if (mode == filemode::reading) {
    handle = openforreading(path);
  } else {
    // Delete sharing lets the writer of the settings file rename its
    // temporary file into place while it still holds it (settings.cpp).
    handle =
        CreateFileA(windowspath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    std::vector<char>().swap(file.buffer);
    file.claimed.store(false);
    return false;
  }
  file.handle = handle;
  file.mode = mode;
  file.position = 0;
  file.filled = 0;
  file.failed = false;
  return true;
}

bool atendoffile(int32_t number) {
  numberedfile* file = fileofnumber(number);
  if (!file || file->mode != filemode::reading) return true;
  return !refill(*file);
}

textstring readtextline(int32_t number) {
  numberedfile* file = fileofnumber(number);
  textstring line;
  if (!file || file->mode != filemode::reading) return line;
  while (refill(*file)) {
    const char* start = file->buffer.data() + file->position;
    size_t available = file->filled - file->position;
    size_t n = 0;
    while (n < available && start[n] != '\r' && start[n] != '\n') ++n;
    try {
      line.append(start, n);
    } catch (...) {
      // No memory for a line that long: hand out what was read, and the
      // rest of it becomes the next line.
      return line;
    }
    file->position += n;
    if (n == available) continue;
    char end = start[n];
    ++file->position;
    if (end == '\r' && refill(*file) && file->buffer[file->position] == '\n') ++file->position;
    break;
  }
  return line;
}

void writenumberline(int32_t number, int32_t value) {
  textstring text = inttotext(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  writebytes(number, text + "\r\n");
}

void writenumberline(int32_t number, float value) {
  textstring text = singletotext(value);
  if (text.empty() || text[0] != '-') text.insert(text.begin(), ' ');
  writebytes(number, text + "\r\n");
}

bool flushtextfile(int32_t number) {
  numberedfile* file = fileofnumber(number);
  if (!file || file->mode != filemode::writing) return false;
  flushwrites(*file);
  return !file->failed && FlushFileBuffers(file->handle);
}

bool closetextfile(int32_t number) {
  numberedfile* file = fileofnumber(number);
  if (!file) return false;
  bool complete = file->mode != filemode::writing || flushtextfile(number);
  if (!CloseHandle(file->handle)) complete = false;
  file->handle = INVALID_HANDLE_VALUE;
  file->position = 0;
  file->filled = 0;
  file->failed = false;
  std::vector<char>().swap(file->buffer);
  file->claimed.store(false);
  return complete;
}

// ---- Files and paths by name -------------------------------------------------------
textstring windowspath(const textstring& path) {
  textstring converted = path;
  for (char& c : converted) {
    if (c == '/') c = '\\';
  }
  return converted;
}

bool fileexists(const textstring& path) {
  DWORD attributes = GetFileAttributesA(windowspath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool replacefile(const textstring& source, const textstring& target) {
  const textstring from = windowspath(source), to = windowspath(target);
  constexpr int32_t attempts = 10;
  for (int32_t attempt = 1;; ++attempt) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    if (attempt == attempts) return false;
    sleepms(50);
  }
}

bool deletefile(const textstring& path) { return DeleteFileA(windowspath(path).c_str()) != 0; }

textstring modulefilename(HMODULE module, int32_t limit) {
  if (limit <= 0) return textstring();
  std::vector<char> path(static_cast<size_t>(limit) + 1, 0);
  GetModuleFileNameA(module, path.data(), static_cast<DWORD>(limit));
  return textfrombytes(path.data(), limit);
}

textstring currentdirectory() {
  char folder[MAX_PATH + 1];
  DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  if (length == 0) return textstring();
  if (length < sizeof folder) return textstring(folder, length);
  // Longer than a classic path: ask again with room for it, keep 260 bytes.
  std::vector<char> longer(length + 1);
  DWORD again = GetCurrentDirectoryA(static_cast<DWORD>(longer.size()), longer.data());
  if (again == 0 || again >= longer.size()) return textstring();
  return textstring(longer.data(), again < MAX_PATH ? again : MAX_PATH);
}
