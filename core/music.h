// The music table and song playback.
#pragma once

#include <cstdint>

#include "core/songs.h"

constexpr int kMusicEntries = kSongCount;

struct MusicEntry {
  const char* title;    // Shift-JIS
  const char* file;     // relative to sound\ ("" for an empty entry)
  const char* picture;  // relative to data\song\ ("" for an empty entry)
  int32_t handle;
  int32_t loopStartMs;
  int32_t loop;
};
extern MusicEntry MusicTable[kMusicEntries];
extern int32_t CurrentMusic;
extern int32_t MusicVolume;

void BuildMusicTable();
// The titles again, in the kit's language (after a switch of language); the
// rest of each entry, the handle of a song playing too, stays.
void NameMusicTable();
// Plays entry `index` of the table (a Song); an index outside it does nothing.
void PlayMusic(int index);
