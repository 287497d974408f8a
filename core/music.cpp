/*
 * Keeps MusicTable in Song order and plays its songs. BuildMusicTable copies file, picture and
 * loop data from kMusic with a blank title and handle 0, then NameMusicTable fills each title from
 * Text in the kit's language. PlayMusic releases the song in CurrentMusic, loads the chosen one at
 * MusicVolume, and makes its handle the new CurrentMusic.
 */
#include "core/music.h"

#include <string>

#include "core/text.h"
#include "platform/kit.h"

MusicEntry MusicTable[kMusicEntries];
int32_t CurrentMusic;
int32_t MusicVolume;

namespace {

// The entries in Song order; the titles are the music mode's.
struct MusicSource {
  TextKey title;
  const char* file;
  const char* picture;
  int32_t loopStartMs;
  int32_t loop;
};
// Entries 9 and 10 hold no song and share the songs.none title.
constexpr MusicSource kMusic[kMusicEntries] = {
    {"songs.title", "qevm_title.ogg", "song_title.bmp", 0, 1},
    {"songs.clear", "qevm_clear.ogg", "song_clear.bmp", 0, 0},
    {"songs.story", "qevm_story.ogg", "song_story.bmp", 0, 1},
    {"songs.boss", "qevm_boss.ogg", "song_boss.bmp", 12800, 1},
    {"songs.game_over", "qevm_over.ogg", "song_over.bmp", 0, 0},
    {"songs.ending", "qevm_end.ogg", "song_end.bmp", 0, 0},
    {"songs.shop", "qevm_shop.ogg", "song_shop.bmp", 12000, 1},
    {"songs.continue", "qevm_continue.ogg", "song_continue.bmp", 0, 0},
    {"songs.character_select", "qevm_sentaku.ogg", "song_sentaku.bmp", 0, 1},
    {"songs.none", "", "", 0, 0},
    {"songs.none", "", "", 0, 0},
    {"songs.stage_1", "qevm_st_01.ogg", "song_st_01.bmp", 12000, 1},
    {"songs.stage_2", "qevm_st_02.ogg", "song_st_02.bmp", 16000, 1},
    {"songs.stage_3", "qevm_st_03.ogg", "song_st_03.bmp", 12800, 1},
    {"songs.stage_4", "qevm_st_04.ogg", "song_st_04.bmp", 16000, 1},
    {"songs.stage_5", "qevm_st_05.ogg", "song_st_05.bmp", 12000, 1},
    {"songs.stage_6", "qevm_st_06.ogg", "song_st_06.bmp", 1, 1},
};

}  // namespace

void BuildMusicTable() {
  for (int i = 0; i < kMusicEntries; ++i) {
    const MusicSource& song = kMusic[i];
    MusicTable[i] = {"", song.file, song.picture, 0, song.loopStartMs, song.loop};
  }
  NameMusicTable();
}

void NameMusicTable() {
  for (int i = 0; i < kMusicEntries; ++i) MusicTable[i].title = Text(kMusic[i].title);
}

void PlayMusic(int index) {
  // An index out of range returns before CurrentMusic is touched, so the song playing goes on.
  if (index < 0 || index >= kMusicEntries) return;
  MusicEntry& entry = MusicTable[index];
  // A null file is read as empty, which leaves only the folder in the path.
  const std::string path = std::string("sound\\") + (entry.file ? entry.file : "");
  StopSound(CurrentMusic);
  // Every start loads the song anew, so the one before is released here and
  // song changes in the menus cannot use up the kit's sound handles.
  FreeSound(CurrentMusic);
  const int handle = LoadSound(path.c_str(), 3, -1);
  entry.handle = handle;
  CurrentMusic = handle;
  SetSoundVolume(MusicVolume, handle);
  // Only a loop value of 1 repeats. For example, the boss song loops back to 12800 ms. Any other
  // value plays once.
  if (entry.loop == 1) {
    PlaySound(handle, kPlayLoop, 1);
    SetSoundLoopStart(entry.loopStartMs, handle);
  } else {
    PlaySound(handle, kPlayOnce, 1);
  }
}
