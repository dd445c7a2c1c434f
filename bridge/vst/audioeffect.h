// Our own small VST 2.4 effect base classes: AudioEffect keeps the host
// callback and the AEffect record the host reads, and routes the host's
// dispatcher requests to virtual methods; AudioEffectX adds the 2.x queries
// (names, vendor, capabilities). Every request not routed here answers 0 and
// writes nothing.
#pragma once

#include <cstdint>

#include "aeffect.h"

class AudioEffect {
public:
  AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
  virtual ~AudioEffect();

  // The routing of one host request; effClose deletes the object.
  virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}
  virtual void setSampleRate(float rate) { sampleRate = rate; }
  virtual void setBlockSize(int32_t frames) { blockSize = frames; }

  virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) = 0;
  // Neither is announced in the flags; a host that calls them anyway gets nothing written.
  virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/,
                                      int32_t /*sampleFrames*/) {}
  virtual void process(float** /*inputs*/, float** /*outputs*/, int32_t /*sampleFrames*/) {}

  virtual void setParameter(int32_t /*index*/, float /*value*/) {}
  virtual float getParameter(int32_t /*index*/) { return 0.f; }
  virtual void setProgram(int32_t program);
  virtual int32_t getProgram() { return curProgram; }
  virtual void setProgramName(char* /*name*/) {}
  virtual void getProgramName(char* /*name*/) {}
  virtual void getParameterLabel(int32_t /*index*/, char* /*label*/) {}
  virtual void getParameterDisplay(int32_t /*index*/, char* /*text*/) {}
  virtual void getParameterName(int32_t /*index*/, char* /*text*/) {}

  AEffect* getAeffect() { return &cEffect; }
  void canProcessReplacing(bool state);
  void setNumInputs(int32_t inputs) { cEffect.numInputs = inputs; }
  void setNumOutputs(int32_t outputs) { cEffect.numOutputs = outputs; }
  void setUniqueID(int32_t id) { cEffect.uniqueID = id; }

  // "-oo" for 0 or below, else float2string of the value in decibels.
  void dB2string(float value, char* text, int32_t maxLen);
  // Six decimals, as "%f" gives them, with a point whatever the C locale says.
  void float2string(float value, char* text, int32_t maxLen);

protected:
  audioMasterCallback audioMaster;  // the host's callback, as the entry point received it
  float sampleRate = 44100.f;
  int32_t blockSize = 1024;
  int32_t numPrograms;
  int32_t numParams;
  int32_t curProgram = 0;
  AEffect cEffect;  // what the host holds; object points back at us

private:
  static AudioEffect* owner(AEffect* effect);
  static intptr_t VSTCALL dispatchhook(AEffect* effect, int32_t opcode, int32_t index,
                                       intptr_t value, void* ptr, float opt);
  static void VSTCALL processhook(AEffect* effect, float** inputs, float** outputs,
                                  int32_t sampleFrames);
  static void VSTCALL replacinghook(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames);
  static void VSTCALL doublereplacinghook(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
  static void VSTCALL setparameterhook(AEffect* effect, int32_t index, float value);
  static float VSTCALL getparameterhook(AEffect* effect, int32_t index);
};

class AudioEffectX : public AudioEffect {
public:
  AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);

  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

  virtual bool getEffectName(char* /*name*/) { return false; }
  virtual bool getVendorString(char* /*text*/) { return false; }
  virtual bool getProductString(char* /*text*/) { return false; }
  virtual int32_t getVendorVersion() { return 0; }
  virtual int32_t canDo(char* /*text*/) { return 0; }
  virtual int32_t getPlugCategory() { return 0; }  // no category given
  virtual int32_t getVstVersion() { return kVstVersion; }
};

// Made by the effect (one new object per call); the entry point calls it.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

// Bounded copy of n: at most n characters of source, NUL bytes up to n, and a
// NUL at position n; n + 1 bytes written in all.
void copytext(char* dest, const char* source, int32_t n);
