// Command line of vsthost: the plug-in path, where the audio comes from and
// goes to, and how it is cut into blocks.
#pragma once

#include <cstdint>
#include <string>

enum class signalkind { sine, noise, impulse, silence };

struct options {
  std::string plugin;  // path of the VST 2.4 DLL
  signalkind signal = signalkind::sine;
  double seconds = 1.0;
  double rate = 44100.0;     // sample rate of the generated signal
  int32_t block = 512;       // frames per processing call
  double frequency = 440.0;  // of the sine
  std::string inputfile;     // WAV to process instead of a generated signal
  std::string outputfile;    // where the output goes as 32-bit float stereo WAV
  bool help = false;
};

// Fills o from argv; false with a one-line reason in error for a bad command line.
bool parseargs(int argc, char** argv, options& o, std::string& error);
const char* usagetext();
const char* signalname(signalkind kind);
