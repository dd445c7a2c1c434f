// WAV files: reading 16-bit and 24-bit PCM and 32-bit float, mono or stereo,
// into float samples; writing any of those three formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Audio as the host holds it: one float array per channel, all the same length.
struct audio {
  uint32_t rate = 44100;
  std::vector<std::vector<float>> channels;
  size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

enum class wavformat { pcm16, pcm24, float32 };

// PCM samples come back as value / 2^(bits-1), exactly. False with a reason
// for a file that is missing, not a WAV, or in a format we do not read.
bool readwav(const std::string& path, audio& out, std::string& error);
// PCM is rounded to the nearest step and clipped to the format's range;
// float samples are written bit for bit.
bool writewav(const std::string& path, const audio& in, wavformat format, std::string& error);
