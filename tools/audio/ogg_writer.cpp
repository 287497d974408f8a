/*
 * Encodes interleaved stereo samples to an Ogg Vorbis file with libvorbis/libogg. It writes the
 * three header packets on their own flushed pages, then feeds the audio in chunks and pages out
 * each encoded packet. It stops once the end-of-stream page is written. Every libvorbis/libogg
 * state made here is cleared before returning, and the file is closed by its unique_ptr on every
 * path.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <memory>

#include "dsp.h"

namespace audio {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Writes a page's header then its body. It returns false on a short write of either.
bool WritePage(FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& stereo, float quality, const OggTags& tags) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  // On failure only info has been set up, so it alone is cleared.
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", tags.title.c_str());
  if (tags.loopStart >= 0) {
    vorbis_comment_add_tag(&comment, "LOOPSTART", std::to_string(tags.loopStart).c_str());
    vorbis_comment_add_tag(&comment, "LOOPLENGTH", std::to_string(tags.loopLength).c_str());
    if (tags.loopPhase > 0) {
      vorbis_comment_add_tag(&comment, "LOOPPHASE", std::to_string(tags.loopPhase).c_str());
    }
  }
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial is derived from the title and masked to 31 bits so it fits a non-negative int.
  ogg_stream_init(&stream, static_cast<int>(HashSeed(static_cast<uint32_t>(std::hash<std::string>{}(tags.title)), 7) & 0x7FFFFFFF));

  bool ok = true;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) ok &= WritePage(file.get(), page);

  const size_t frames = stereo.size() / 2;
  constexpr size_t kChunk = 4096;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    const size_t n = std::min(kChunk, frames - done);
    // Once all frames are fed, a write of 0 signals end of stream. The loop then keeps draining
    // until the page marked end-of-stream comes out. With empty input this happens on the first
    // pass.
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      // The interleaved samples are split into libvorbis's per-channel buffers, left into 0 and
      // right into 1.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        buffer[0][i] = stereo[2 * (done + i)];
        buffer[1][i] = stereo[2 * (done + i) + 1];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          // ok &= keeps encoding after a failed write so the states are still cleared, while the
          // result stays false.
          ok &= WritePage(file.get(), page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok;
}

}  // namespace audio
