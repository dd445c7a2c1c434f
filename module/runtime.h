// Runtime services of the module: byte-string texts and conversions, numbered
// text files, threads, sleep and clock, cleared tables, and the off-screen
// drawing layer. One small layer over Win32 and the C++ library, used by the
// toolkit and the quantiser.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A byte string in the ANSI code page; any byte allowed, NUL included.
using textstring = std::string;

// ---- Texts (positions are 1-based) -------------------------------------------
// 0 equal; else unsigned bytes, then length
int textcompare(const textstring& a, const textstring& b);
textstring textleft(const textstring& text, int32_t n);   // n <= 0: ""
textstring textright(const textstring& text, int32_t n);  // n <= 0: ""
// count < 0: to the end
textstring textmid(const textstring& text, int32_t start, int32_t count = -1);
int32_t textfind(const textstring& text, int32_t start, const textstring& pattern);  // 0 when none
int32_t textfindlast(const textstring& text, const textstring& pattern, int32_t start = -1);
int32_t textlength(const textstring& text);
int32_t textbyte(const textstring& text, int32_t position);  // 0 outside the text
textstring textspaces(int32_t n);
// up to the first NUL, at most limit bytes
textstring textfrombytes(const char* bytes, int32_t limit);

textstring inttotext(int32_t value);    // decimal, no blank
textstring uinttotext(uint32_t value);  // decimal, no blank, no sign
textstring singletotext(float value);   // "%.7g" without a trailing "."
double texttonumber(const textstring& text);
// Nearest 32-bit integer, halves to the even neighbour; a value outside the
// range, or not a number, gives -2147483648.
int32_t numbertoint(double value);

// ---- Numbered text files (numbers 1..255) --------------------------------------
enum class filemode { reading, writing };
bool fileispresent(const textstring& path);  // can be opened for reading; false for ""
int32_t newfilenumber();                     // lowest free number, 0 when none
// A file open for writing can meanwhile be read, renamed and deleted by name,
// but not opened for writing again: a second writer is refused until it closes.
bool opentextfile(int32_t number, const textstring& path, filemode mode);
bool atendoffile(int32_t number);         // also true for a number that is not open
textstring readtextline(int32_t number);  // ends at CR, LF or CR LF (not kept); any length
void writenumberline(int32_t number, int32_t value);  // "% d" then CR LF
// "%.7g", 3-digit exponent, blank unless "-", CR LF
void writenumberline(int32_t number, float value);
// Writes out what waits in the buffer and flushes it to the disk; the file
// stays open. False when the data could not all be written.
bool flushtextfile(int32_t number);
bool closetextfile(int32_t number);  // false when the data could not all be written

// ---- Files and paths by name ("/" taken as "\") ---------------------------------
textstring windowspath(const textstring& path);  // every "/" made a "\"
bool fileexists(const textstring& path);         // a file, not a folder, whether it opens or not
// Renames source over target, which it replaces whole. A rename over a file
// that another handle holds open can fail for a while (a reader, another
// host): it is tried a few times, 50 ms apart, before it gives up.
bool replacefile(const textstring& source, const textstring& target);
bool deletefile(const textstring& path);
// The file of a loaded module (nullptr: the process's program), at most limit
// bytes of it; a longer path arrives cut to the limit.
textstring modulefilename(HMODULE module, int32_t limit);

textstring currentdirectory();  // at most 260 bytes

// ---- Threads and time ----------------------------------------------------------
struct threadrecord;
using threadprocedure = void (*)(void* argument);
// nullptr when no thread started. A thread started suspended runs only after
// resumethread, so the caller can store the record before the thread can see it.
threadrecord* startthread(threadprocedure procedure, void* argument, bool suspended = false);
void resumethread(threadrecord* record);
bool threadended(threadrecord* record);  // true once the procedure has returned
// waits without time-out, closes and frees; nullptr: nothing
void waitthread(threadrecord* record);
void sleepms(int32_t ms);
double clockseconds();  // high-resolution counter, else tick count / 1000

// ---- Tables: indexes 0..upper, every element cleared ---------------------------
template <typename T>
using table = std::vector<T>;

template <typename T>
void resizetable(table<T>& t, uint32_t upper) {
  t.assign(static_cast<size_t>(upper) + 1, T());
}

template <typename T>
int32_t tableupperbound(const table<T>& t) {
  return static_cast<int32_t>(t.size()) - 1;
}

// ---- Drawing layer ---------------------------------------------------------------
// One off-screen frame buffer, rows top-down, 4 bytes a pixel at depth 24 or 32
// and 2 at depth 15 or 16. No window and no thread of its own.
struct drawingimage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;            // bits per pixel the image was made for
  std::vector<uint8_t> pixels;  // rows top-down, bytesperpixel(depth) each
};

int32_t bytesperpixel(int32_t depth);
void desktopinfo(int32_t& width, int32_t& height, int32_t& depth);  // of the frame buffer once open
bool openframebuffer(int32_t width, int32_t height, int32_t depth);
void* framebufferpointer();
HWND screenwindowhandle();  // 0: the layer has no window
drawingimage* createimage(int32_t width, int32_t height, uint32_t colour);
void destroyimage(drawingimage* picture);
void putimage(drawingimage* picture);  // to (0, 0), clipped; nothing when the depths differ

// The runtime's own start-up. Leaves the calling thread's floating-point state
// as it found it (it may be a host's thread).
void startruntime();
