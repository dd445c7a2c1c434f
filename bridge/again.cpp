// Construction, destruction and the identity answers of AGain, its parameter
// and program, and the processing chain through the module slots.
#include "again.h"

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

void AGain::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  const float* inleft = inputs[0];
  const float* inright = inputs[1];
  float* outleft = outputs[0];
  float* outright = outputs[1];
  for (int32_t i = 0; i < sampleFrames; ++i) {
    // Both read before either is written: in-place buffers give the same result.
    float left = inleft[i];
    float right = inright[i];
    for (const pluginslot& slot : slots) {
      pluginsampleproc proc = slot.proc;  // another effect's construction may rebind it now
      if (proc) {
        left = proc(&left);
        right = proc(&right);
      }
    }
    outleft[i] = left;
    outright[i] = right;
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
