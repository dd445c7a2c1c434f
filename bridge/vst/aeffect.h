// The VST 2.4 binary interface as a 32-bit Windows host sees it: the effect
// record, the host callback, the dispatcher opcodes and the flags. This is the
// only file that knows raw opcode numbers and offsets; the plug-in side
// (audioeffect.h) and our own test host both use it.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VSTCALL __cdecl
#else
#define VSTCALL
#endif

struct AEffect;

// The host's callback: effect, opcode, index, value, ptr, opt -> answer.
typedef intptr_t(VSTCALL* audioMasterCallback)(AEffect* effect, int32_t opcode, int32_t index,
                                               intptr_t value, void* ptr, float opt);

typedef intptr_t(VSTCALL* AEffectDispatcherProc)(AEffect* effect, int32_t opcode, int32_t index,
                                                 intptr_t value, void* ptr, float opt);
typedef void(VSTCALL* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs,
                                          int32_t sampleFrames);
typedef void(VSTCALL* AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                                int32_t sampleFrames);
typedef void(VSTCALL* AEffectSetParameterProc)(AEffect* effect, int32_t index, float parameter);
typedef float(VSTCALL* AEffectGetParameterProc)(AEffect* effect, int32_t index);

// Four characters, the first in the most significant byte: fourcc('V','s','t','P').
constexpr int32_t fourcc(char a, char b, char c, char d) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

constexpr int32_t kEffectMagic = fourcc('V', 's', 't', 'P');  // 0x56737450

struct AEffect {
  int32_t magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;  // the old accumulating call
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  int32_t flags;
  intptr_t resvd1;
  intptr_t resvd2;
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  void* object;  // the plug-in's own object
  void* user;    // free for the host
  int32_t uniqueID;
  int32_t version;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  char future[56];
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(AEffect) == 144, "AEffect is 144 bytes on 32-bit x86");
static_assert(offsetof(AEffect, dispatcher) == 4, "dispatcher at 4");
static_assert(offsetof(AEffect, numPrograms) == 20, "numPrograms at 20");
static_assert(offsetof(AEffect, flags) == 36, "flags at 36");
static_assert(offsetof(AEffect, initialDelay) == 48, "initialDelay at 48");
static_assert(offsetof(AEffect, object) == 64, "object at 64");
static_assert(offsetof(AEffect, uniqueID) == 72, "uniqueID at 72");
static_assert(offsetof(AEffect, processReplacing) == 80, "processReplacing at 80");
static_assert(offsetof(AEffect, processDoubleReplacing) == 84, "processDoubleReplacing at 84");
static_assert(offsetof(AEffect, future) == 88, "future at 88");
#endif

enum VstAEffectFlags : int32_t {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanReplacing = 1 << 4,
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Host callback opcodes we use.
enum AudioMasterOpcodes : int32_t {
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
};

// Dispatcher opcodes: what the host asks of the effect.
enum AEffectOpcodes : int32_t {
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,   // ptr: text, 24 characters + NUL
  effGetProgramName = 5,   // ptr: buffer, 24 characters + NUL
  effGetParamLabel = 6,    // index, ptr: buffer, 8 characters + NUL
  effGetParamDisplay = 7,  // index, ptr: buffer, 8 characters + NUL
  effGetParamName = 8,     // index, ptr: buffer, 8 characters + NUL
  effSetSampleRate = 10,   // opt: rate
  effSetBlockSize = 11,    // value: frames
  effMainsChanged = 12,    // value: 1 on (resume), 0 off (suspend)
  effEditGetRect = 13,
  effEditOpen = 14,
  effEditClose = 15,
  effEditIdle = 19,
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effGetProgramNameIndexed = 29,
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,  // -> category, 0 unknown
  effSetSpeakerArrangement = 42,
  effSetBypass = 44,
  effGetEffectName = 45,     // ptr: buffer, 32 characters + NUL
  effGetVendorString = 47,   // ptr: buffer, 64 characters + NUL
  effGetProductString = 48,  // ptr: buffer, 64 characters + NUL
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  effCanDo = 51,  // ptr: text -> 1 yes, 0 don't know, -1 no
  effGetTailSize = 52,
  effGetParameterProperties = 56,
  effGetVstVersion = 58,  // -> 2400
  effEditKeyDown = 59,
  effEditKeyUp = 60,
  effBeginSetProgram = 67,
  effEndSetProgram = 68,
  effStartProcess = 71,
  effStopProcess = 72,
  effSetProcessPrecision = 77,
};

constexpr int32_t kVstVersion = 2400;

// Text limits of the host's buffers (characters, a NUL follows).
constexpr int kVstMaxProgNameLen = 24;
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;
