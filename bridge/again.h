// AGain: the effect a host creates. Two inputs, two outputs, one program, one
// parameter that stays at unity; its sound comes from the modules in the slots.
#pragma once

#include <atomic>
#include <cstdint>

#include "vst/audioeffect.h"

class AGain : public AudioEffectX {
public:
  explicit AGain(audioMasterCallback audioMaster);
  ~AGain() override;

  void resume() override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(int32_t index, char* label) override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override;
  int32_t canDo(char* text) override;
  virtual void nop();

  // Set by the destructor before it cancels the close timer, so that a display
  // request still running on another thread cannot arm a new one behind it.
  // Guarded by the close timer's lock (closetimer.cpp).
  bool closing = false;

protected:
  std::atomic<float> gain;  // any host thread may set or get it
  char programName[kVstMaxProgNameLen + 1];
};
