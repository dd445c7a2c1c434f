// The module's start-up: runtime and frame buffer, the module's own handle,
// the toolkit's tables and icon file, the value lists of the settings window
// and the settings file name. Runs once per process, on the loading thread.
#include "startup.h"

#include <xmmintrin.h>

#include "settings.h"
#include "toolkit/tables.h"
#include "toolkit/window.h"

// ---- Value lists --------------------------------------------------------------
// Filled once by pluginmodulemain on the loading thread, read-only afterwards
// (the window thread fills its combo boxes from them).
table<textstring> gainlist;
table<textstring> peeklist;
table<textstring> ratelist;

namespace {

constexpr uint32_t valuelistupper = 100;

// The x87 environment (control, status and tag words) and MXCSR of the host
// thread that loads us. Whatever start-up or the system calls it makes leave
// behind, the host gets its own precision, rounding and masks back.
struct floatingstate {
  uint32_t x87environment[7];
  uint32_t mxcsr;
};

void savefloatingstate(floatingstate& state) {
  __asm__ __volatile__("fnstenv %0" : "=m"(state.x87environment));
  // fnstenv masks every x87 exception as a side effect; the rest of start-up
  // runs under the host's own control word.
  __asm__ __volatile__("fldcw %0" : : "m"(state.x87environment[0]));
  state.mxcsr = _mm_getcsr();
}

void restorefloatingstate(const floatingstate& state) {
  __asm__ __volatile__("fldenv %0" : : "m"(state.x87environment));
  _mm_setcsr(state.mxcsr);
}

void fillvaluelists() {
  resizetable(gainlist, valuelistupper);
  for (int32_t i = 0; i <= 20; ++i) gainlist[i] = inttotext(10 - i);

  resizetable(peeklist, valuelistupper);
  for (int32_t i = 0; i <= 49; ++i) peeklist[i] = inttotext(100000 - 2000 * i);
  for (int32_t k = 1; k <= 5; ++k) peeklist[49 + k] = inttotext(2000 - 200 * k);
  for (int32_t k = 1; k <= 9; ++k) peeklist[54 + k] = inttotext(1000 - 100 * k);

  resizetable(ratelist, valuelistupper);
  for (int32_t i = 0; i <= 38; ++i) ratelist[i] = inttotext(200 - 5 * i);
}

}  // namespace

BITMAPV4HEADER framebufferdescription(int32_t width, int32_t height, int32_t depth) {
  // The frame buffer holds 4 bytes a pixel at depth 24 and 2 at depth 15; a
  // DIB cannot have 15 bits a pixel, and 16 under BI_RGB is the 5-5-5 layout.
  int32_t bits = depth;
  if (depth == 24) bits = 32;
  if (depth == 15) bits = 16;

  BITMAPV4HEADER header = {};
  header.bV4Size = sizeof(BITMAPV4HEADER);
  header.bV4Width = width;
  header.bV4Height = -height;  // rows top-down
  header.bV4Planes = 1;
  header.bV4BitCount = static_cast<WORD>(bits);
  header.bV4V4Compression = BI_RGB;
  // Bytes of the image, the bit product taken as an unsigned 32-bit value and
  // rounded to the nearest byte, halves to even.
  uint32_t product =
      static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * static_cast<uint32_t>(bits);
  uint32_t bytes = product / 8;
  uint32_t rest = product % 8;
  if (rest > 4 || (rest == 4 && (bytes & 1) != 0)) ++bytes;
  header.bV4SizeImage = bytes;
  header.bV4RedMask = 0x0F00;
  header.bV4GreenMask = 0x00F0;
  header.bV4BlueMask = 0x000F;
  header.bV4AlphaMask = 0xF000;
  return header;
}

int32_t pluginmodulemain(int32_t argc, char** argv) {
  (void)argc;
  (void)argv;
  floatingstate hoststate;
  savefloatingstate(hoststate);
  try {
    startruntime();

    int32_t width = 0, height = 0, depth = 0;
    desktopinfo(width, height, depth);
    openframebuffer(width, height, depth);
    framebufferheader = framebufferdescription(width, height, depth);

    // By an address inside this module. The reference this takes is never
    // given back: the module stays loaded, with its state, until the process
    // ends, and the loader never runs this start-up again.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&hmodule), &hmodule) ||
        hmodule == nullptr) {
      hmodule = GetModuleHandleA(nullptr);
    }

    sizetables();
    // The host's current directory at load time, not the module's folder.
    iconfile = currentdirectory() + "/gui_zentu.ico";
    guireset();

    fillvaluelists();
    inifile = "crestmaker.ini";
  } catch (...) {
    // Nothing may leave the loader's attach notification as an exception.
  }
  restorefloatingstate(hoststate);
  return 0;
}
