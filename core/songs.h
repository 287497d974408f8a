// The songs of the music table by name: the index of each in MusicTable
// (core/music.h). The numbers are fixed, since the music mode lists the songs
// by them; entries 9 and 10 hold no song.
#pragma once

enum Song : int {
  kTitleSong = 0,
  kClearSong = 1,  // a stage cleared
  kStorySong = 2,  // the story scenes
  kBossSong = 3,
  kGameOverSong = 4,
  kEndingSong = 5,
  kShopSong = 6,
  kContinueSong = 7,
  kCharacterSelectSong = 8,
  kStage1Song = 11,  // each stage's own song, in stage order
  kStage2Song = 12,
  kStage3Song = 13,
  kStage4Song = 14,
  kStage5Song = 15,
  kStage6Song = 16,
  kSongCount,
};
