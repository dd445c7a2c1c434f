// Construction, destruction and the identity answers of AGain, its parameter
// and program, and the processing chain through the module slots.
#include "again.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "closetimer.h"
#include "slots.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return new (std::nothrow) AGain(audioMaster);
}

AGain::AGain(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, 1, 1) {
  setSampleRate(44100.f);
  setNumInputs(2);
  setNumOutputs(2);
  canProcessReplacing(true);
  setUniqueID(fourcc('7', '7', 'f', '2'));
  gain.store(1.f, std::memory_order_relaxed);
  copytext(programName, "Default", kVstMaxProgNameLen);
  calldll();
}

AGain::~AGain() {
  stopclosetimer(this);
  closedll();
  Sleep(200);  // timer callbacks already on their way return before the host frees us
}

// Switching on asks nothing of the host.
void AGain::resume() {}

namespace {

// Frame by frame through `count` bound entry points, in slot order. Not
// inlined: on its own the loop has every register to itself.
template <int count>
__attribute__((noinline)) void runchain(const pluginsampleproc (&bound)[slotcount],
                                        const float* inleft, const float* inright, float* outleft,
                                        float* outright, int32_t frames) {
  // Locals whose address never escapes, so the calls cannot change them and
  // they may stay in registers across the calls.
  pluginsampleproc chain[count];
  for (int k = 0; k < count; ++k) chain[k] = bound[k];
  for (int32_t i = 0; i < frames; ++i) {
    // Both read before either is written: in-place buffers give the same result.
    float left = inleft[i];
    float right = inright[i];
    for (int k = 0; k < count; ++k) {
      left = chain[k](&left);
      right = chain[k](&right);
    }
    outleft[i] = left;
    outright[i] = right;
  }
}

// True when the two arrays of `frames` samples share no byte.
bool apart(const float* a, const float* b, int32_t frames) {
  uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  uintptr_t bytes = static_cast<uintptr_t>(frames) * sizeof(float);
  return x + bytes <= y || y + bytes <= x;
}

__attribute__((noinline)) void passthrough(const float* inleft, const float* inright,
                                           float* outleft, float* outright, int32_t frames) {
  if (outleft == inleft && outright == inright) return;  // in place: already the output
  if (apart(outleft, inleft, frames) && apart(outleft, inright, frames) &&
      apart(outright, inleft, frames) && apart(outright, inright, frames) &&
      (outleft == outright || apart(outleft, outright, frames))) {
    std::memcpy(outleft, inleft, static_cast<size_t>(frames) * sizeof(float));
    std::memcpy(outright, inright, static_cast<size_t>(frames) * sizeof(float));
    return;
  }
  // Arrays that share memory otherwise (crossed channels, half in place):
  // frame by frame, both read before either is written, as in the chain.
  for (int32_t i = 0; i < frames; ++i) {
    float left = inleft[i];
    float right = inright[i];
    outleft[i] = left;
    outright[i] = right;
  }
}

}  // namespace

void AGain::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  if (sampleFrames <= 0) return;
  const float* inleft = inputs[0];
  const float* inright = inputs[1];
  float* outleft = outputs[0];
  float* outright = outputs[1];
  // The slots are read once per block, each entry point whole: another
  // effect's construction may rebind or clear them at any moment, and a block
  // sees them as they were when it began. The next block sees the change.
  pluginsampleproc bound[slotcount];
  int count = 0;
  for (const pluginslot& slot : slots) {
    pluginsampleproc proc = slot.proc;
    if (proc) bound[count++] = proc;
  }
  switch (count) {
    case 0:
      passthrough(inleft, inright, outleft, outright, sampleFrames);
      break;
    case 1:
      runchain<1>(bound, inleft, inright, outleft, outright, sampleFrames);
      break;
    case 2:
      runchain<2>(bound, inleft, inright, outleft, outright, sampleFrames);
      break;
    default:
      runchain<3>(bound, inleft, inright, outleft, outright, sampleFrames);
      break;
  }
}

// The parameter stays at unity whatever the host sets.
void AGain::setParameter(int32_t, float) { gain.store(1.f, std::memory_order_relaxed); }

float AGain::getParameter(int32_t) { return gain.load(std::memory_order_relaxed); }

void AGain::setProgramName(char* name) { copytext(programName, name, kVstMaxProgNameLen); }

void AGain::getProgramName(char* name) { copytext(name, programName, kVstMaxProgNameLen); }

void AGain::getParameterLabel(int32_t, char* label) { copytext(label, "dB", kVstMaxParamStrLen); }

// The display request: every bound module shows its window, the close timer
// starts again, and the host gets the gain's text.
void AGain::getParameterDisplay(int32_t, char* text) {
  for (const pluginslot& slot : slots) {
    pluginintproc start = slot.start;
    if (start) start();  // may hold this thread 1.5 s while the module raises its window
  }
  armclosetimer(this);
  dB2string(gain.load(std::memory_order_relaxed), text, kVstMaxParamStrLen);
}

void AGain::getParameterName(int32_t, char* text) { copytext(text, "Gain", kVstMaxParamStrLen); }

bool AGain::getEffectName(char* name) {
  copytext(name, "calvex", kVstMaxEffectNameLen);
  return true;
}

bool AGain::getVendorString(char* text) {
  copytext(text, "BRAVIK.Zentu", kVstMaxVendorStrLen);
  return true;
}

bool AGain::getProductString(char* text) {
  copytext(text, "calvex", kVstMaxProductStrLen);
  return true;
}

int32_t AGain::getVendorVersion() { return 1000; }

int32_t AGain::canDo(char*) { return -1; }

void AGain::nop() {}
