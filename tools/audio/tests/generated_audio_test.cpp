// Checks the sound folder the build generated, as the game will read it:
// every effect and song the game loads exists and plays, levels are sane,
// looping songs join seamlessly and the ending song outlasts the ending.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "song_parser.h"
#include "song_render.h"
#include "wav_file.h"

namespace audio {
namespace {

namespace fs = std::filesystem;
const fs::path kSoundDir = PELLUNATO_SOUND_DIR;

// The effect table (numbers 1..31 less the unused ones) and the two menu sounds.
const char* const kEffectFiles[] = {
    "wav_hit.wav",     "wav_ougi.wav",    "wav_get_coin.wav", "wav_powerup.wav", "wav_irassyai.wav",
    "wav_arigatou.wav", "wav_oto_save.wav", "wav_extend.wav",  "wav_shot.wav",    "wav_click.wav",
    "wav_bom1.wav",    "wav_bom2.wav",    "wav_bom3.wav",     "wav_bom4.wav",    "wav_bom5.wav",
    "wav_bomjiki.wav", "wav_sp_pont.wav", "wav_sp_tess.wav",  "wav_sp_vey.wav",  "wav_gattai.wav",
    "wav_laser.wav",   "wav_shot_01.wav", "wav_shot_02.wav",  "wav_shot_03.wav", "wav_shot_04.wav",
    "wav_shot_05.wav", "wav_shot_06.wav", "wav_cursol.wav",   "wav_btn_01.wav"};

struct MusicEntry {
  const char* file;
  bool loops;
  int loopStartMs;
};

// The game's music table, entries 0..8 and 11..16.
const MusicEntry kMusicTable[] = {
    {"qevm_title.ogg", true, 0},        {"qevm_clear.ogg", false, 0},    {"qevm_story.ogg", true, 0},
    {"qevm_boss.ogg", true, 12800},     {"qevm_over.ogg", false, 0},     {"qevm_end.ogg", false, 0},
    {"qevm_shop.ogg", true, 12000},     {"qevm_continue.ogg", false, 0}, {"qevm_sentaku.ogg", true, 0},
    {"qevm_st_01.ogg", true, 12000},    {"qevm_st_02.ogg", true, 16000}, {"qevm_st_03.ogg", true, 12800},
    {"qevm_st_04.ogg", true, 16000},    {"qevm_st_05.ogg", true, 12000}, {"qevm_st_06.ogg", true, 1}};

// The ending runs for at most 14400 frames of at least 17 ms each.
constexpr double kEndingSeconds = 14400 * 0.017;
constexpr int kRate = 44100;

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;  // interleaved
  std::map<std::string, std::string> tags;
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

Decoded DecodeOgg(const fs::path& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  vorbis_comment* vc = ov_comment(&vf, -1);
  for (int i = 0; i < vc->comments; ++i) {
    std::string c(vc->user_comments[i], vc->comment_lengths[i]);
    size_t eq = c.find('=');
    if (eq != std::string::npos) d.tags[c.substr(0, eq)] = c.substr(eq + 1);
  }
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

float Rms(const float* s, size_t n) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

float PeakOf(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Two one-pole stages at about 2.5 kHz, per channel of interleaved stereo.
std::vector<float> LowPass(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size());
  const float a = 1.0f - std::exp(-2.0f * 3.14159265f * 2500.0f / kRate);
  float s1[2] = {}, s2[2] = {};
  for (size_t i = 0; i < stereo.size(); ++i) {
    const int c = static_cast<int>(i % 2);
    s1[c] += a * (stereo[i] - s1[c]);
    s2[c] += a * (s1[c] - s2[c]);
    out[i] = s2[c];
  }
  return out;
}

// How far `heard` is from the best scaled copy of `meant`, relative to `heard`.
float FittedResidual(const std::vector<float>& heard, const std::vector<float>& meant) {
  double xy = 0, xx = 0, yy = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    xy += double(heard[i]) * meant[i];
    xx += double(meant[i]) * meant[i];
    yy += double(heard[i]) * heard[i];
  }
  if (xx <= 0 || yy <= 0) return 1.0f;
  const double gain = xy / xx;
  double err = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    const double e = heard[i] - gain * meant[i];
    err += e * e;
  }
  return static_cast<float>(std::sqrt(err / yy));
}

float Db(float v) { return 20.0f * std::log10(std::max(v, 1e-9f)); }

const std::map<std::string, Song>& SongSources() {
  static const std::map<std::string, Song> songs = [] {
    std::map<std::string, Song> m;
    for (const auto& e : fs::directory_iterator(PELLUNATO_SONGS_DIR)) {
      if (e.path().extension() != ".song") continue;
      SongParseResult r = ParseSongFile(e.path().string());
      if (r.ok) m[r.song.file] = r.song;
      else ADD_FAILURE() << r.error;
    }
    return m;
  }();
  return songs;
}

TEST(GeneratedAudio, EveryEffectIsAnAudible16BitFileWithoutClipping) {
  for (const char* name : kEffectFiles) {
    SCOPED_TRACE(name);
    PcmSound s;
    ASSERT_TRUE(ReadWav16((kSoundDir / name).string(), s));
    EXPECT_EQ(s.sampleRate, kRate);
    EXPECT_TRUE(s.channels == 1 || s.channels == 2);
    const double seconds = s.samples.size() / double(s.channels * s.sampleRate);
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 5.0);
    const float peak = PeakOf(s.samples);
    EXPECT_GT(Db(peak), -20.0f) << "too quiet";
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "clipped";
    // The file must end quietly: a cut in mid-sound clicks on every play.
    const size_t tail = std::min<size_t>(s.samples.size(), 32);
    EXPECT_LT(PeakOf({s.samples.end() - tail, s.samples.end()}), 0.02f);
  }
}

TEST(GeneratedAudio, EverySongDecodesAsStereoAtAnEvenLevel) {
  ASSERT_EQ(SongSources().size(), std::size(kMusicTable));
  for (const MusicEntry& entry : kMusicTable) {
    SCOPED_TRACE(entry.file);
    Decoded d = DecodeOgg(kSoundDir / entry.file);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, kRate);
    const double seconds = d.Frames() / double(kRate);
    EXPECT_GT(seconds, entry.loops ? entry.loopStartMs / 1000.0 + 10.0 : 4.0);
    EXPECT_LT(PeakOf(d.samples), 0.99f);
    const float rms = Db(Rms(d.samples.data(), d.samples.size()));
    EXPECT_GT(rms, -25.0f);
    EXPECT_LT(rms, -15.0f);
    if (entry.loops) {
      EXPECT_EQ(d.tags["LOOPSTART"], std::to_string(std::lround(entry.loopStartMs * kRate / 1000.0)));
    } else {
      EXPECT_EQ(d.tags.count("LOOPSTART"), 0u);
      // A song that plays once ends in silence instead of being cut off.
      EXPECT_LT(PeakOf({d.samples.end() - 2 * 441, d.samples.end()}), 0.01f);
    }
  }
}

// What the game plays after jumping back to the loop start must be what the
// music would have played had it simply gone on past the end of the file.
TEST(GeneratedAudio, LoopingSongsContinueSeamlesslyAfterTheJump) {
  for (const MusicEntry& entry : kMusicTable) {
    if (!entry.loops) continue;
    SCOPED_TRACE(entry.file);
    Decoded d = DecodeOgg(kSoundDir / entry.file);
    ASSERT_TRUE(d.ok);
    auto source = SongSources().find(entry.file);
    ASSERT_NE(source, SongSources().end());
    const size_t end = d.Frames();
    const size_t loopStart = static_cast<size_t>(std::lround(entry.loopStartMs * kRate / 1000.0));
    const std::vector<float> played = RenderPerformance(source->second, 3, 0.0);
    const size_t window = kRate / 2;
    ASSERT_GE(played.size() / 2, end + window);
    ASSERT_GE(end, loopStart + window);

    // Half a second either side of the seam as the game plays it (the end
    // of the file, then the file from the loop start) against the straight
    // performance around the same moment. Both are low-passed so that the
    // codec's high-frequency noise does not swamp the comparison, and the
    // master gain is fitted.
    std::vector<float> heard, meant;
    for (size_t i = end - window; i < end; ++i)
      for (int c = 0; c < 2; ++c) heard.push_back(d.samples[2 * i + c]);
    for (size_t i = loopStart; i < loopStart + window; ++i)
      for (int c = 0; c < 2; ++c) heard.push_back(d.samples[2 * i + c]);
    // A song that loops from frame 0 may start a few milliseconds into its
    // loop (on a quiet frame); the file then runs that far ahead.
    const size_t phase = d.tags.count("LOOPPHASE") ? std::stoul(d.tags["LOOPPHASE"]) : 0;
    EXPECT_LT(phase, size_t{kRate / 50});
    ASSERT_GE(played.size() / 2, end + window + phase);
    meant.assign(played.begin() + 2 * (end - window + phase), played.begin() + 2 * (end + window + phase));
    const float error = FittedResidual(LowPass(heard), LowPass(meant));
    EXPECT_LT(error, 0.12f);
    std::printf("%-18s seam residual %.3f\n", entry.file, error);
    // The same comparison one millisecond off must fail, or the check
    // could not tell a misplaced loop from a good one.
    std::vector<float> shifted(meant.begin() + 2 * 44, meant.end());
    shifted.resize(meant.size(), 0.0f);
    EXPECT_GT(FittedResidual(LowPass(heard), LowPass(shifted)), 2 * error);
  }
}

// An offset wastes headroom and puts a step from silence where a song
// starts and ends; a first sample away from silence clicks when the song
// starts. A song that loops from its very start begins on a zero crossing
// of its loop, but the codec rings a little there (the title song's first
// sample is 0.005 as rendered, 0.018 as decoded): hence the margin. Before,
// first samples of 0.05 to 0.12 were usual.
TEST(GeneratedAudio, SongsAreCentredAndStartFromSilence) {
  for (const MusicEntry& entry : kMusicTable) {
    SCOPED_TRACE(entry.file);
    Decoded d = DecodeOgg(kSoundDir / entry.file);
    ASSERT_TRUE(d.ok);
    ASSERT_GT(d.Frames(), size_t{kRate});
    float first = 0, firstMillisecond = 0;
    double worstOffset = 0;
    for (int c = 0; c < 2; ++c) {
      double sum = 0;
      for (size_t i = 0; i < d.Frames(); ++i) sum += d.samples[2 * i + c];
      worstOffset = std::max(worstOffset, std::fabs(sum / d.Frames()));
      first = std::max(first, std::fabs(d.samples[c]));
      for (size_t i = 0; i < kRate / 1000; ++i)
        firstMillisecond = std::max(firstMillisecond, std::fabs(d.samples[2 * i + c]));
    }
    std::printf("%-18s offset %.5f  first sample %.4f  first ms peak %.4f\n", entry.file, worstOffset,
                first, firstMillisecond);
    EXPECT_LT(worstOffset, 0.001) << "DC offset";
    EXPECT_LT(first, 0.025f) << "the start clicks";
  }
}

TEST(GeneratedAudio, EndingSongOutlastsTheEndingSequence) {
  Decoded d = DecodeOgg(kSoundDir / "qevm_end.ogg");
  ASSERT_TRUE(d.ok);
  const double seconds = d.Frames() / double(kRate);
  EXPECT_GT(seconds, kEndingSeconds + 2.0);
  EXPECT_LT(seconds, kEndingSeconds + 15.0);
  // Still music, not silence, when the logo settles at about 232 s.
  const size_t at = static_cast<size_t>(232.0 * kRate);
  EXPECT_GT(Db(Rms(d.samples.data() + 2 * at, 2 * kRate)), -40.0f);
}

}  // namespace
}  // namespace audio
