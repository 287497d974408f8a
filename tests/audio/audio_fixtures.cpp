/*
 * Helpers for the audio tests: a fixture gives each test its own temporary game folder with an
 * empty sound folder. Writers put PCM wave files and Vorbis files there, and DecodeOgg reads a
 * Vorbis file back as interleaved floats. Signal helpers make tones, join buffers, pull frames out
 * of a mixer and measure peaks. Tests place files through HostFile, mix with MixFrames and compare
 * PeakOf over frame ranges.
 */
#include "tests/audio/audio_fixtures.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/common/game_folder.h"

namespace audio_test {

void SoundFolderTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellunato_audio_XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder, so concurrent tests get separate
  // folders.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  std::filesystem::create_directory(folder_ + "/sound");
  SetGameFolder(folder_);
}

void SoundFolderTest::TearDown() {
  // The game folder is cleared before the folder is deleted, so nothing keeps pointing at a
  // removed path.
  SetGameFolder("");
  std::filesystem::remove_all(folder_);
}

std::string SoundFolderTest::HostFile(const std::string& name) const {
  return folder_ + "/sound/" + name;
}

namespace {

// Writes the lowest byte first, as the wave format stores numbers little-endian.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Writes a 44-byte header: the RIFF size is 36 plus the data bytes, followed by a 16-byte fmt
// chunk and the data chunk. Each sample takes bits/8 low bytes, so negative values keep their
// two's-complement form; for 16-bit stereo at 44100 the byte rate is 176400 and the block align is
// 4.
void WriteWave(const std::string& hostPath, int rate, int channels, int bits,
               const std::vector<int>& samples) {
  std::ofstream out(hostPath, std::ios::binary);
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * (bits / 8));
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, channels, 2);
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * channels * bits / 8, 4);
  PutLittleEndian(out, channels * bits / 8, 2);
  PutLittleEndian(out, bits, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (int sample : samples) PutLittleEndian(out, static_cast<uint32_t>(sample), bits / 8);
}

// Encodes VBR at quality 0.6 with stream serial 7. The three header packets are flushed onto their
// own pages first, and samples then go in blocks of up to 1024 frames, each followed by a drain.
// Writing 0 frames marks the end, so the last packets come out before the final flush.
void WriteOgg(const std::string& hostPath, int rate, int channels, const std::vector<float>& samples) {
  std::ofstream out(hostPath, std::ios::binary);
  vorbis_info info;
  vorbis_info_init(&info);
  ASSERT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.6f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);

  auto writePage = [&](const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
      }
    }
  };
  // Integer division, so a trailing partial frame is dropped.
  const size_t frames = samples.size() / channels;
  for (size_t at = 0; at < frames; at += 1024) {
    int count = static_cast<int>(std::min<size_t>(1024, frames - at));
    float** planes = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i) {
      // De-interleaves into the encoder's per-channel planes.
      for (int c = 0; c < channels; ++c) planes[c][i] = samples[(at + i) * channels + c];
    }
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
}

std::vector<float> DecodeOgg(const std::string& hostPath) {
  OggVorbis_File file;
  std::vector<float> decoded;
  // A file that cannot be opened gives an empty vector.
  if (ov_fopen(hostPath.c_str(), &file) != 0) return decoded;
  int channels = ov_info(&file, -1)->channels;
  float** planes = nullptr;
  int section = 0;
  long frames;
  while ((frames = ov_read_float(&file, &planes, 1024, &section)) > 0) {
    for (long i = 0; i < frames; ++i) {
      // Re-interleaves the planes frame by frame.
      for (int c = 0; c < channels; ++c) decoded.push_back(planes[c][i]);
    }
  }
  ov_clear(&file);
  return decoded;
}

// Each later channel is 25% quieter: channel 0 at full amplitude, channel 1 at 0.75.
std::vector<float> Tone(int rate, int channels, int frames, double hertz, double amplitude) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    double value = amplitude * std::sin(2 * std::numbers::pi * hertz * i / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<float>(value * (1.0 - 0.25 * c)));
  }
  return samples;
}

std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Pumps the mixer before each piece and mixes at most piece frames, so the last piece is shorter
// when frames is not a multiple of piece; kOutput uses Mix and any other bus uses MixVoices.
std::vector<float> MixFrames(audio::Mixer& mixer, int frames, int piece, Bus bus) {
  std::vector<float> out(static_cast<size_t>(frames) * audio::kMixChannels);
  for (int done = 0; done < frames; done += piece) {
    mixer.Pump();
    float* to = out.data() + static_cast<size_t>(done) * audio::kMixChannels;
    const int count = std::min(piece, frames - done);
    if (bus == Bus::kOutput) {
      mixer.Mix(to, count);
    } else {
      mixer.MixVoices(to, count);
    }
  }
  return out;
}

float PeakOf(const std::vector<float>& samples, size_t fromFrame, size_t toFrame) {
  float peak = 0.0f;
  // Counts two values per frame whatever the buffer's channel count, and stops at the end of
  // samples, so a range past it is cut short.
  for (size_t i = fromFrame * 2; i < toFrame * 2 && i < samples.size(); ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
  }
  return peak;
}

}  // namespace audio_test
