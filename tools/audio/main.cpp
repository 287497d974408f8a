// gen_audio <song sources folder> <sound output folder>
// Writes every sound effect (WAV) and every song (Ogg Vorbis) of the game
// and prints the level of each file, so that a change in loudness shows.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dsp.h"
#include "loudness.h"
#include "ogg_writer.h"
#include "song_parser.h"
#include "song_render.h"
#include "sound_effects.h"
#include "speech.h"
#include "tools/common/cli_args.h"
#include "wav_file.h"

namespace fs = std::filesystem;
using namespace audio;

namespace {

constexpr float kSongQuality = 0.2f;
constexpr int kWorkers = 2;

// Both song workers print through PrintLevels, so the lock keeps each line whole. The order of
// lines between songs still varies.
std::mutex printLock;

void PrintLevels(const std::string& name, double seconds, const Levels& l, const std::string& extra) {
  std::lock_guard<std::mutex> lock(printLock);
  std::printf("%-22s %7.2f s  peak %6.1f dB  rms %6.1f dB  %s\n", name.c_str(), seconds, Levels::ToDb(l.peak),
              Levels::ToDb(l.rms), extra.c_str());
}

bool WriteEffects(const fs::path& out) {
  bool ok = true;
  for (const EffectRecipe& recipe : EffectRecipes()) {
    // Effects are mono at kSampleRate. A failed write clears ok, but the remaining effects are
    // still written and printed.
    PcmSound sound{kSampleRate, 1, RenderEffect(recipe)};
    ok &= WriteWav16((out / recipe.file).string(), sound);
    PrintLevels(recipe.file, sound.samples.size() / double(kSampleRate), Levels::Measure(sound.samples), "");
  }
  for (const Greeting& g : Greetings()) {
    std::string error;
    const fs::path path = out / g.file;
    // A greeting that fails is reported and skipped, and the rest are still spoken. Its levels are
    // measured by reading back the WAV that SpeakGreeting wrote.
    if (!SpeakGreeting(g, path.string(), error)) {
      std::fprintf(stderr, "gen_audio: %s: %s\n", g.file.c_str(), error.c_str());
      ok = false;
      continue;
    }
    PcmSound sound;
    ReadWav16(path.string(), sound);
    PrintLevels(g.file, sound.samples.size() / double(kSampleRate), Levels::Measure(sound.samples), "(espeak-ng)");
  }
  return ok;
}

bool WriteSong(const Song& song, const fs::path& out) {
  RenderedSong r = RenderSong(song);
  OggTags tags{song.title};
  // Loop tags are set only for looping songs. Otherwise loopStart stays -1 and WriteOggVorbis
  // writes no loop tags.
  if (song.loops) {
    tags.loopStart = static_cast<long>(r.loopStartFrame);
    tags.loopLength = static_cast<long>(r.bodyFrames);
    tags.loopPhase = static_cast<long>(r.startPhase);
  }
  const fs::path path = out / song.file;
  const bool ok = WriteOggVorbis(path.string(), r.stereo, kSongQuality, tags);
  char extra[128];
  std::snprintf(extra, sizeof extra, "%5.1f LUFS  %s  %6.0f KB  limited %zu", IntegratedLoudness(r.stereo),
                song.loops ? "loop" : "once", ok ? fs::file_size(path) / 1024.0 : 0.0, r.limitedSamples);
  PrintLevels(song.file, r.stereo.size() / 2.0 / kSampleRate, Levels::Measure(r.stereo), extra);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "gen_audio <song sources folder> <sound output folder>");
  args.ExpectCount(2, 2);
  const fs::path sources = args[0], out = args[1];
  if (!fs::is_directory(sources)) args.Fail(sources.string() + " is not a folder");
  fs::create_directories(out);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(sources))
    if (entry.path().extension() == ".song") files.push_back(entry.path());
  // Sorting fixes the order in which songs are parsed and handed out, whatever order the folder
  // listing gives.
  std::sort(files.begin(), files.end());
  std::vector<Song> songs;
  for (const fs::path& f : files) {
    SongParseResult r = ParseSongFile(f.string());
    // One bad song file stops the run before any sound is written.
    if (!r.ok) {
      std::fprintf(stderr, "gen_audio: %s\n", r.error.c_str());
      return 1;
    }
    songs.push_back(std::move(r.song));
  }

  // Effects are written on the main thread before any song worker starts.
  bool ok = WriteEffects(out);
  std::atomic<size_t> next{0};
  std::atomic<bool> songsOk{true};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&] {
      // next++ is atomic, so each song index goes to exactly one worker. Each worker stops once
      // the counter passes the last song.
      for (size_t i; (i = next++) < songs.size();)
        if (!WriteSong(songs[i], out)) songsOk = false;
    });
  for (std::thread& t : workers) t.join();
  // Any failed effect, greeting or song makes the exit status 1. Everything that could be written
  // has been by then.
  if (!ok || !songsOk) {
    std::fprintf(stderr, "gen_audio: some files could not be written\n");
    return 1;
  }
  return 0;
}
