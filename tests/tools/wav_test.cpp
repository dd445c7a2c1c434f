// The WAV code of vsthost: files written in each format read back to the same
// samples, real-world layouts (extra chunks, odd padding, the extensible
// format chunk) are read, and formats we do not read are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "testsupport.h"
#include "wav.h"

namespace {

// Writes the lowest byte first. Example: le16(0xFFFE) is "\xFE\xFF", and le32(44100) is
// "\x44\xAC\x00\x00".
std::string le16(uint32_t v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff)}; }
std::string le32(uint32_t v) { return le16(v & 0xffff) + le16(v >> 16); }

// memcpy reinterprets the 32-bit pattern as a float without a numeric conversion.
float bits(uint32_t word) {
  float f;
  memcpy(&f, &word, 4);
  return f;
}

// This compares bytes rather than values, so a NaN must come back with its exact bits and the sign
// of zero must survive. With ==, a NaN could never be equal, and -0 would be equal to 0.
void expectsamebits(const std::vector<float>& expected, const std::vector<float>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(0, memcmp(&expected[i], &actual[i], 4))
        << "sample " << i << ": " << expected[i] << " came back as " << actual[i];
}

// Samples that each format holds exactly, extremes included.
std::vector<float> exactsamples(wavformat format, size_t count, int channel) {
  std::vector<float> x;
  if (format == wavformat::float32) {
    // The 11 fixed patterns always come first, even when count is smaller.
    const uint32_t special[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x807FFFFFu,
                                0x3F800000u, 0xBF800000u, 0x7F7FFFFFu, 0x7F800000u,
                                0xFF800000u, 0x7FC00001u, 0x40490FDBu};
    for (uint32_t w : special) x.push_back(bits(w));
    // The filler patterns run from 0x3A000000 up to 0x3A000000 + 0x07FFFFFF + channel. The channel
    // is added to the pattern so the channels differ.
    for (size_t i = 0; x.size() < count; ++i)
      x.push_back(
          bits(0x3A000000u + static_cast<uint32_t>(i * 2654435761u % 0x08000000u) + channel));
    return x;
  }
  // steps is 2^15 or 2^23, and a PCM sample is an integer v stored as v / steps.
  const int32_t steps = format == wavformat::pcm16 ? 32768 : 8388608;
  // The extremes for pcm16 are -1, 32767/32768, 0, ±1/32768, 16384/32768 and -16385/32768.
  for (int32_t v : {-steps, steps - 1, 0, 1, -1, steps / 2, -steps / 2 - 1})
    x.push_back(static_cast<float>(v) / steps);
  for (size_t i = 0; x.size() < count; ++i) {
    // This maps i to an integer in [-steps, steps - 1]. Example: pcm16, i = 1, channel 0 gives
    // 40503 % 65536 - 32768 = 7735, so the sample is 7735/32768.
    int32_t v = static_cast<int32_t>((i * 40503u + channel * 977u) % (2u * steps)) - steps;
    x.push_back(static_cast<float>(v) / steps);
  }
  return x;
}

struct roundtripcase {
  const char* name;
  wavformat format;
  int channels;
  size_t frames;
};

void PrintTo(const roundtripcase& c, std::ostream* os) { *os << c.name; }

class wav_round_trip : public ::testing::TestWithParam<roundtripcase> {};

TEST_P(wav_round_trip, reads_back_every_sample_exactly) {
  const roundtripcase& c = GetParam();
  testsupport::tempfolder folder;
  audio written;
  written.rate = 48000;
  for (int ch = 0; ch < c.channels; ++ch)
    written.channels.push_back(exactsamples(c.format, c.frames, ch));
  std::string path = folder.path() + "\\x.wav";
  std::string error;
  ASSERT_TRUE(writewav(path, written, c.format, error)) << error;

  audio read;
  ASSERT_TRUE(readwav(path, read, error)) << error;
  EXPECT_EQ(48000u, read.rate);
  ASSERT_EQ(static_cast<size_t>(c.channels), read.channels.size());
  for (int ch = 0; ch < c.channels; ++ch) expectsamebits(written.channels[ch], read.channels[ch]);

  // A plain 44-byte header that any program reads, and nothing else but the
  // data (padded to an even size).
  std::string bytes = testsupport::readfile(path);
  // Bytes per sample for each format.
  size_t width = c.format == wavformat::pcm16 ? 2 : c.format == wavformat::pcm24 ? 3 : 4;
  size_t data = c.frames * c.channels * width;
  // A data chunk of odd size gets one pad byte. Example: pcm24_mono with 1001 frames has 3003 data
  // bytes, so the file is 44 + 3003 + 1 = 3048 bytes.
  ASSERT_EQ(44 + data + (data & 1), bytes.size());
  // The RIFF size is the file size minus 8, with the pad included. The format tag is 3 for float
  // and 1 for PCM. The byte rate is 48000 * channels * width, for example 288000 for pcm24 stereo.
  EXPECT_EQ(std::string("RIFF") + le32(static_cast<uint32_t>(bytes.size() - 8)) + "WAVEfmt " +
                le32(16) + le16(c.format == wavformat::float32 ? 3 : 1) + le16(c.channels) +
                le32(48000) + le32(static_cast<uint32_t>(48000 * c.channels * width)) +
                le16(static_cast<uint32_t>(c.channels * width)) +
                le16(static_cast<uint32_t>(width * 8)) + "data" + le32(static_cast<uint32_t>(data)),
            bytes.substr(0, 44));
}

INSTANTIATE_TEST_SUITE_P(formats, wav_round_trip,
                         ::testing::Values(roundtripcase{"pcm16_mono", wavformat::pcm16, 1, 1001},
                                           roundtripcase{"pcm16_stereo", wavformat::pcm16, 2, 1000},
                                           roundtripcase{"pcm24_mono", wavformat::pcm24, 1, 1001},
                                           roundtripcase{"pcm24_stereo", wavformat::pcm24, 2, 999},
                                           roundtripcase{"float_mono", wavformat::float32, 1, 1000},
                                           roundtripcase{"float_stereo", wavformat::float32, 2,
                                                         1000}),
                         [](const ::testing::TestParamInfo<roundtripcase>& info) {
                           return std::string(info.param.name);
                         });

TEST(wav, pcm_rounds_to_the_nearest_step_and_clips_to_the_range) {
  testsupport::tempfolder folder;
  audio a;
  a.channels = {
      {1.0f, -1.0f, 2.0f, -2.0f, 0.4f / 32768, 0.6f / 32768, -0.6f / 32768, bits(0x7FC00000u)}};
  std::string path = folder.path() + "\\clip.wav", error;
  ASSERT_TRUE(writewav(path, a, wavformat::pcm16, error)) << error;
  audio b;
  ASSERT_TRUE(readwav(path, b, error)) << error;
  // 1.0 and 2.0 clip to the largest step, and -2.0 to -1. 0.4 and 0.6 of a step round to 0 and to
  // 1 step. The NaN comes back as -1.
  std::vector<float> expected = {
      32767.0f / 32768, -1.0f, 32767.0f / 32768, -1.0f, 0.0f, 1.0f / 32768, -1.0f / 32768, -1.0f};
  expectsamebits(expected, b.channels[0]);
}

// Chunks as other programs write them: a LIST chunk of odd size (padded)
// before the data, an extensible format chunk, a data size larger than the file.
TEST(wav, reads_extensible_format_and_skips_padded_chunks) {
  testsupport::tempfolder folder;
  // The extensible format chunk is 40 bytes: the 18 usual bytes, with cbSize 22 announcing 22 more
  // (valid bits, channel mask 3, then 16 subformat bytes beginning with le16(1)).
  std::string fmt = le16(0xFFFE) + le16(2) + le32(44100) + le32(44100 * 6) + le16(6) + le16(24) +
                    le16(22) + le16(24) + le32(3) + le16(1) +
                    std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  // -1, max, 1 step, -1 step
  std::string samples = std::string("\x00\x00\x80", 3) + std::string("\xFF\xFF\x7F", 3) +
                        std::string("\x01\x00\x00", 3) + std::string("\xFF\xFF\xFF", 3);
  // The LIST chunk declares 3 bytes and is followed by one pad byte, which the reader must skip.
  // The data size claims 1000 bytes, but only 12 follow, giving 12 / 6 = 2 frames.
  std::string body = "WAVE" + std::string("fmt ") + le32(static_cast<uint32_t>(fmt.size())) + fmt +
                     "LIST" + le32(3) + "abc" + std::string(1, '\0') + "data" + le32(1000) +
                     samples;
  std::string error;
  std::string path =
      folder.writefile("ext.wav", "RIFF" + le32(static_cast<uint32_t>(body.size())) + body);
  audio a;
  ASSERT_TRUE(readwav(path, a, error)) << error;
  EXPECT_EQ(44100u, a.rate);
  ASSERT_EQ(2u, a.channels.size());
  expectsamebits({-1.0f, 1.0f / 8388608}, a.channels[0]);
  expectsamebits({8388607.0f / 8388608, -1.0f / 8388608}, a.channels[1]);
}

TEST(wav, refuses_what_it_does_not_read) {
  testsupport::tempfolder folder;
  // Builds a file with a 16-byte format chunk and 4 data bytes; only the tag, channel count and
  // bit depth vary between cases.
  auto file = [&](const char* name, uint16_t tag, uint16_t channels, uint16_t bitcount) {
    std::string fmt =
        le16(tag) + le16(channels) + le32(8000) + le32(8000) + le16(1) + le16(bitcount);
    std::string body = "WAVEfmt " + le32(16) + fmt + "data" + le32(4) + "abcd";
    return folder.writefile(name, "RIFF" + le32(static_cast<uint32_t>(body.size())) + body);
  };
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {file("pcm8.wav", 1, 1, 8), "8 bits is not read"},
      {file("double.wav", 3, 1, 64), "64 bits is not read"},
      {file("surround.wav", 1, 6, 16), "6 channels"},
      {folder.writefile("text.wav", "hello, not a wave file"), "not a RIFF WAVE file"},
      {folder.path() + "\\missing.wav", "cannot read"},
  };
  // Each case must fail, and its error text must contain the expected reason as a substring.
  for (const auto& c : cases) {
    audio a;
    std::string error;
    EXPECT_FALSE(readwav(c.path, a, error)) << c.path;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
  }
}

}  // namespace
