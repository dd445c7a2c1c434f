// The base classes' record filling, request routing and text helpers. The
// static hooks are what the host calls through the AEffect record: each checks
// the record it is given, then calls the object's virtual method.
#include "audioeffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Copies at most n characters and then writes NULs up to and including dest[n], so dest must hold
// n + 1 bytes. Example: with n = 8 and source "dB", dest[0..1] get 'd' and 'B' and dest[2..8] get
// NULs, nine bytes in all. A null source gives n + 1 NULs, and a null dest or a negative n writes
// nothing.
void copytext(char* dest, const char* source, int32_t n) {
  if (!dest || n < 0) return;
  int32_t i = 0;
  if (source)
    for (; i < n && source[i]; ++i) dest[i] = source[i];
  for (; i <= n; ++i) dest[i] = 0;
}

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams) {
  // The record is zeroed first so that the reserved fields and future hold zeros. The magic set
  // next is what owner() checks before it trusts object.
  std::memset(&cEffect, 0, sizeof cEffect);
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchhook;
  cEffect.process = processhook;
  cEffect.setParameter = setparameterhook;
  cEffect.getParameter = getparameterhook;
  cEffect.numPrograms = numPrograms;
  cEffect.numParams = numParams;
  // usable() reads these two counts to decide how many channel pointers of a block must be
  // non-null.
  cEffect.numInputs = 1;
  cEffect.numOutputs = 2;
  cEffect.flags = effFlagsCanReplacing;
  cEffect.initialDelay = 0;
  // owner() casts this back, so every hook reaches the object through the record embedded in it.
  cEffect.object = this;
  cEffect.uniqueID = fourcc('N', 'o', 'E', 'f');
  cEffect.version = 1;
  cEffect.processReplacing = replacinghook;
  cEffect.processDoubleReplacing = doublereplacinghook;
}

AudioEffect::~AudioEffect() {}

void AudioEffect::setProgram(int32_t program) {
  // Out-of-range numbers are ignored: with numPrograms of 1, only 0 is taken.
  if (program >= 0 && program < numPrograms) curProgram = program;
}

void AudioEffect::canProcessReplacing(bool state) {
  if (state)
    cEffect.flags |= effFlagsCanReplacing;
  else
    cEffect.flags &= ~effFlagsCanReplacing;
}

void AudioEffect::dB2string(float value, char* text, int32_t maxLen) {
  // A gain of zero or below shows as "-oo", because log10 would give minus infinity or NaN.
  // Example: 0.5 gives 20 * log10(0.5) = -6.0206, printed as "-6.020600" and cut by copytext with
  // maxLen 8 to "-6.02060".
  if (value <= 0.f)
    copytext(text, "-oo", maxLen);
  else
    float2string(static_cast<float>(20.0 * std::log10(value)), text, maxLen);
}

void AudioEffect::float2string(float value, char* text, int32_t maxLen) {
  // 64 bytes hold the longest "%f" text of a float: a sign, about 39 integer digits, the point and
  // six decimals.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%f", static_cast<double>(value));
  // The C library takes its decimal point from the process locale, which a
  // host may have changed; the host expects a point.
  for (char* c = digits; *c; ++c)
    if (*c == ',') *c = '.';
  copytext(text, digits, maxLen);
}

// Requests that write or read a text leave a null buffer alone (0, nothing
// called): a host that sends one gets no crash and no side effect.
intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    // The object deletes itself, which also frees the record the host holds, so nothing here
    // touches a member after the delete. The object must have come from new, as
    // createEffectInstance's does.
    case effClose:
      close();
      delete this;
      return 1;
    case effSetProgram:
      setProgram(static_cast<int32_t>(value));
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (text) setProgramName(text);
      return 0;
    case effGetProgramName:
      if (text) getProgramName(text);
      return 0;
    case effGetParamLabel:
      if (text) getParameterLabel(index, text);
      return 0;
    case effGetParamDisplay:
      if (text) getParameterDisplay(index, text);
      return 0;
    case effGetParamName:
      if (text) getParameterName(index, text);
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(static_cast<int32_t>(value));
      return 0;
    case effMainsChanged:
      if (value)
        resume();
      else
        suspend();
      return 0;
    // Every other opcode, the editor and chunk requests among them, answers 0 and calls nothing.
    default:
      return 0;
  }
}

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) {
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    // Name requests answer 1 only when the buffer exists and the override reports success. Opcodes
    // not matched here fall through to AudioEffect::dispatcher.
    case effGetEffectName:
      return text && getEffectName(text) ? 1 : 0;
    case effGetVendorString:
      return text && getVendorString(text) ? 1 : 0;
    case effGetProductString:
      return text && getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effCanDo:
      // ptr is passed on even when null, and the override decides what to do with it.
      return canDo(text);
    case effGetPlugCategory:
      return getPlugCategory();
    case effGetVstVersion:
      return getVstVersion();
    default:
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

// ---- hooks the host calls through the record ----

AudioEffect* AudioEffect::owner(AEffect* effect) {
  // A null record, or one without the magic, yields null, and every hook then does nothing or
  // returns 0.
  if (!effect || effect->magic != kEffectMagic) return nullptr;
  return static_cast<AudioEffect*>(effect->object);
}

intptr_t VSTCALL AudioEffect::dispatchhook(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt) {
  AudioEffect* object = owner(effect);
  if (!object) return 0;
  return object->dispatcher(opcode, index, value, ptr, opt);
}

// A block whose channel arrays are missing is left untouched rather than read.
template <typename sample>
static bool usable(const AEffect* effect, sample** inputs, sample** outputs, int32_t sampleFrames) {
  // Both arrays must exist and hold a non-null pointer for each channel the record counts. A block
  // of zero or fewer frames is skipped.
  if (!inputs || !outputs || sampleFrames <= 0) return false;
  for (int32_t i = 0; i < effect->numInputs; ++i)
    if (!inputs[i]) return false;
  for (int32_t i = 0; i < effect->numOutputs; ++i)
    if (!outputs[i]) return false;
  return true;
}

void VSTCALL AudioEffect::processhook(AEffect* effect, float** inputs, float** outputs,
                                      int32_t sampleFrames) {
  AudioEffect* object = owner(effect);
  if (object && usable(effect, inputs, outputs, sampleFrames))
    object->process(inputs, outputs, sampleFrames);
}

void VSTCALL AudioEffect::replacinghook(AEffect* effect, float** inputs, float** outputs,
                                        int32_t sampleFrames) {
  AudioEffect* object = owner(effect);
  if (object && usable(effect, inputs, outputs, sampleFrames))
    object->processReplacing(inputs, outputs, sampleFrames);
}

void VSTCALL AudioEffect::doublereplacinghook(AEffect* effect, double** inputs, double** outputs,
                                              int32_t sampleFrames) {
  AudioEffect* object = owner(effect);
  if (object && usable(effect, inputs, outputs, sampleFrames))
    object->processDoubleReplacing(inputs, outputs, sampleFrames);
}

void VSTCALL AudioEffect::setparameterhook(AEffect* effect, int32_t index, float value) {
  AudioEffect* object = owner(effect);
  if (object) object->setParameter(index, value);
}

float VSTCALL AudioEffect::getparameterhook(AEffect* effect, int32_t index) {
  AudioEffect* object = owner(effect);
  // A rejected record reads as 0.
  return object ? object->getParameter(index) : 0.f;
}
