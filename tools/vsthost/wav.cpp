// RIFF WAVE reader and writer for vsthost and its tests. Only what the host
// needs: PCM 16/24 and IEEE float 32, plain or extensible format chunk, one or
// two channels.
#include "wav.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Format tags of the fmt chunk: PCM, IEEE float, and the extensible form whose real tag sits in
// its sub-format.
constexpr uint16_t formatpcm = 1;
constexpr uint16_t formatfloat = 3;
constexpr uint16_t formatextensible = 0xFFFE;

// Little-endian reads; get32 widens the top byte before shifting it by 24, so a byte of 0x80 or
// more does not land in an int's sign bit.
uint32_t get16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t get32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

struct fileclose {
  void operator()(FILE* f) const { fclose(f); }
};
using fileptr = std::unique_ptr<FILE, fileclose>;

// Reads the file in 64 KiB pieces; false when it cannot be opened or a read fails, with the bytes
// read so far left in place.
bool readall(const std::string& path, std::vector<unsigned char>& bytes) {
  fileptr f(fopen(path.c_str(), "rb"));
  if (!f) return false;
  unsigned char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f.get())) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  return !ferror(f.get());
}

// Scales x to a signed integer and clamps it to -steps..steps-1: with steps 32768, 1.0 gives 32768
// and is clamped to 32767, while -1.0 stays -32768.
int32_t pcmvalue(float x, int32_t steps) {
  double v = std::nearbyint(static_cast<double>(x) * steps);
  if (!(v >= -steps)) v = -steps;  // also a NaN sample
  if (v > steps - 1) v = steps - 1;
  return static_cast<int32_t>(v);
}

}  // namespace

bool readwav(const std::string& path, audio& out, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!readall(path, bytes)) {
    error = "cannot read " + path;
    return false;
  }
  const unsigned char* b = bytes.data();
  size_t size = bytes.size();
  if (size < 12 || memcmp(b, "RIFF", 4) != 0 || memcmp(b + 8, "WAVE", 4) != 0) {
    error = path + " is not a RIFF WAVE file";
    return false;
  }
  uint16_t tag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool havefmt = false;
  const unsigned char* data = nullptr;
  size_t datasize = 0;
  size_t at = 12;
  // Walks the chunks from just past the 12-byte RIFF header. Unknown chunks are skipped, and a
  // later fmt chunk overrides an earlier one. A fmt chunk placed after data is never reached.
  while (at + 8 <= size) {
    const unsigned char* chunk = b + at;
    size_t chunksize = get32(chunk + 4);
    size_t body = at + 8;
    size_t available = size - body;
    // Offsets into the fmt body: tag at 0, channels at 2, rate at 4, bits at 14; byte rate and
    // block alignment lie between and are not read.
    if (memcmp(chunk, "fmt ", 4) == 0 && chunksize >= 16 && available >= 16) {
      tag = get16(chunk + 8);
      channels = get16(chunk + 10);
      rate = get32(chunk + 12);
      bits = get16(chunk + 22);
      // The extensible form names the real format in the first two bytes of
      // its sub-format GUID.
      if (tag == formatextensible && chunksize >= 40 && available >= 40) tag = get16(chunk + 32);
      havefmt = true;
    } else if (memcmp(chunk, "data", 4) == 0) {
      data = b + body;
      // A cut-off file, or a streaming writer that never went back to fill in
      // the size, claims more than there is: take what is there.
      datasize = chunksize < available ? chunksize : available;
      break;
    }
    // A chunk that runs past the end stops the walk, so at never moves beyond the buffer.
    if (chunksize > available) break;
    at = body + chunksize + (chunksize & 1);  // chunks are padded to an even size
  }
  if (!havefmt) {
    error = path + " has no format chunk";
    return false;
  }
  if (!data) {
    error = path + " has no data chunk";
    return false;
  }
  bool pcm = tag == formatpcm && (bits == 16 || bits == 24);
  bool ieee = tag == formatfloat && bits == 32;
  if (!pcm && !ieee) {
    error = path + ": format " + std::to_string(tag) + " with " + std::to_string(bits) +
            " bits is not read (16-bit, 24-bit PCM or 32-bit float only)";
    return false;
  }
  if (channels != 1 && channels != 2) {
    error = path + ": " + std::to_string(channels) + " channels (mono or stereo only)";
    return false;
  }
  if (rate == 0) {
    error = path + ": sample rate 0";
    return false;
  }
  // Whole frames only: 24-bit stereo takes 6 bytes a frame, so 1003 bytes give 167 frames and the
  // last byte is dropped.
  size_t width = bits / 8;
  size_t frames = datasize / (width * channels);
  out.rate = rate;
  out.channels.assign(channels, std::vector<float>(frames));
  const unsigned char* p = data;
  for (size_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channels; ++c, p += width) {
      float v;
      if (ieee) {
        uint32_t word = get32(p);
        memcpy(&v, &word, 4);
      } else if (bits == 16) {
        // Divides by 32768, so -32768 reads as -1.0 and 32767 as just under 1.0.
        v = static_cast<float>(static_cast<int16_t>(get16(p))) / 32768.0f;
      } else {
        // The three bytes fill the top of a 32-bit word, and the shift right brings them back
        // sign-extended: bytes 00 00 80 become -8388608, which is -1.0.
        int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) |
                                         (static_cast<uint32_t>(p[2]) << 24)) >>
                    8;
        v = static_cast<float>(s) / 8388608.0f;
      }
      out.channels[c][i] = v;
    }
  }
  return true;
}

bool writewav(const std::string& path, const audio& in, wavformat format, std::string& error) {
  uint16_t channels = static_cast<uint16_t>(in.channels.size());
  if (channels == 0) {
    error = "no channels to write";
    return false;
  }
  uint16_t bits = format == wavformat::pcm16 ? 16 : format == wavformat::pcm24 ? 24 : 32;
  uint16_t width = bits / 8;
  size_t frames = in.frames();
  size_t datasize = frames * channels * width;
  std::string bytes;
  bytes.reserve(44 + datasize);
  bytes += "RIFF";
  // 36 counts "WAVE", the 24-byte fmt chunk and the 8-byte data header; the pad byte added at the
  // end counts as well.
  put32(bytes, static_cast<uint32_t>(36 + datasize + (datasize & 1)));
  bytes += "WAVEfmt ";
  put32(bytes, 16);
  put16(bytes, format == wavformat::float32 ? formatfloat : formatpcm);
  put16(bytes, channels);
  put32(bytes, in.rate);
  // Bytes per second: 44100 Hz stereo float gives 44100 × 2 × 4 = 352800. The block alignment that
  // follows is bytes per frame.
  put32(bytes, in.rate * channels * width);
  put16(bytes, channels * width);
  put16(bytes, bits);
  bytes += "data";
  put32(bytes, static_cast<uint32_t>(datasize));
  for (size_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channels; ++c) {
      float x = in.channels[c][i];
      if (format == wavformat::float32) {
        uint32_t word;
        memcpy(&word, &x, 4);
        put32(bytes, word);
      } else if (format == wavformat::pcm16) {
        put16(bytes, static_cast<uint32_t>(pcmvalue(x, 32768)) & 0xffff);
      } else {
        // Written as the low three bytes of the two's-complement value, lowest first.
        uint32_t v = static_cast<uint32_t>(pcmvalue(x, 8388608));
        put16(bytes, v & 0xffff);
        bytes += static_cast<char>((v >> 16) & 0xff);
      }
    }
  }
  // Only 24-bit data can have an odd size, as with one mono frame of 3 bytes; the data chunk's
  // size above leaves this pad byte out.
  if (datasize & 1) bytes += '\0';
  fileptr f(fopen(path.c_str(), "wb"));
  if (!f) {
    error = "cannot create " + path;
    return false;
  }
  bool written = fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
  // release hands the FILE to fclose so the unique_ptr does not close it again; an fclose failure
  // also catches buffered bytes that never reached the file.
  if (fclose(f.release()) != 0) written = false;
  if (!written) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
