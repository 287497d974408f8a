/*
 * Reads and writes 16-bit PCM WAV files, converting between float samples in -1..1 and
 * little-endian 16-bit integers in a RIFF container. WriteWav16 builds the 44-byte header and all
 * sample bytes in one buffer, then writes it in a single call. ReadWav16 loads the whole file,
 * walks its chunks in order and accepts a data chunk only after a usable fmt chunk. The helpers in
 * the unnamed namespace do the byte-order work for both.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace audio {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// p[3] is widened before the shift because it would otherwise be promoted to int, and a top byte
// of 0x80 or more shifted by 24 does not fit a signed int.
uint32_t GetU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WriteWav16(const std::string& path, const PcmSound& sound) {
  // Samples are interleaved, so this counts every channel: 1000 stereo frames are 2000 samples and
  // 4000 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
  // data chunk header (8) make 36, plus the sample bytes.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<uint16_t>(sound.channels));
  PutU32(out, static_cast<uint32_t>(sound.sampleRate));
  // Byte rate: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  PutU32(out, static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
  PutU16(out, static_cast<uint16_t>(sound.channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : sound.samples) {
    // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so -32768 is never written; lround
    // rounds halves away from zero, so 0.5 gives 16383.5 and then 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // Going through int16_t first keeps the two's-complement bit pattern of negative values.
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // False when the file could not be opened or the write failed, since both leave the stream in a
  // failed state.
  return static_cast<bool>(file);
}

bool ReadWav16(const std::string& path, PcmSound& sound) {
  std::ifstream file(path, std::ios::binary);
  // An unopenable file yields no bytes and fails the 12-byte check below.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
    return false;
  bool haveFormat = false;
  size_t pos = 12;
  // A chunk needs its 8-byte header (tag and size) to be read; a shorter tail ends the walk.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    // Streamed writers may leave the size field at its maximum; clip it.
    size_t size = std::min<size_t>(GetU32(chunk + 4), bytes.size() - pos - 8);
    // Offsets are from the chunk start, so 8 is the format tag (1 for PCM) and 22 the bits per
    // sample; a fmt chunk of another kind fails the whole read.
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      if (GetU16(chunk + 8) != 1 || GetU16(chunk + 22) != 16) return false;
      sound.channels = GetU16(chunk + 10);
      sound.sampleRate = static_cast<int>(GetU32(chunk + 12));
      // A data chunk before this point is skipped like any other chunk; note that channels and
      // rate stay in `sound` even if false is returned later.
      haveFormat = sound.channels > 0;
    } else if (!std::memcmp(chunk, "data", 4) && haveFormat) {
      // An odd trailing byte is dropped; dividing by 32768 gives values from -1 to just under 1.
      sound.samples.resize(size / 2);
      for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<int16_t>(GetU16(chunk + 8 + 2 * i)) / 32768.0f;
      return true;
    }
    // Chunks are padded to even length: a size of 7 advances 8 + 7 + 1 = 16 bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace audio
