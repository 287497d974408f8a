#include "core/music.h"

#include <string>

#include "platform/kit.h"

MusicEntry MusicTable[kMusicEntries];
int32_t CurrentMusic;
int32_t MusicVolume;

namespace {

// The titles are the music mode's; the stage songs are entries 10 + stage.
constexpr MusicEntry kMusic[kMusicEntries] = {
    // タイトル画面の歌
    {"\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\x82\xCC\x89\xCC", "qevm_title.ogg",
     "song_title.bmp", 0, 0, 1},
    // クリアの歌
    {"\x83\x4E\x83\x8A\x83\x41\x82\xCC\x89\xCC", "qevm_clear.ogg", "song_clear.bmp", 0, 0, 0},
    // ストーリーの歌
    {"\x83\x58\x83\x67\x81\x5B\x83\x8A\x81\x5B\x82\xCC\x89\xCC", "qevm_story.ogg",
     "song_story.bmp", 0, 0, 1},
    // ボス戦の歌
    {"\x83\x7B\x83\x58\x90\xED\x82\xCC\x89\xCC", "qevm_boss.ogg", "song_boss.bmp", 0, 12800, 1},
    // ゲームオーバーの歌
    {"\x83\x51\x81\x5B\x83\x80\x83\x49\x81\x5B\x83\x6F\x81\x5B\x82\xCC\x89\xCC", "qevm_over.ogg",
     "song_over.bmp", 0, 0, 0},
    // まえばりの歌
    {"\x82\xDC\x82\xA6\x82\xCE\x82\xE8\x82\xCC\x89\xCC", "qevm_end.ogg", "song_end.bmp", 0, 0, 0},
    // ショップの歌
    {"\x83\x56\x83\x87\x83\x62\x83\x76\x82\xCC\x89\xCC", "qevm_shop.ogg", "song_shop.bmp", 0,
     12000, 1},
    // コンティニューの歌
    {"\x83\x52\x83\x93\x83\x65\x83\x42\x83\x6A\x83\x85\x81\x5B\x82\xCC\x89\xCC",
     "qevm_continue.ogg", "song_continue.bmp", 0, 0, 0},
    // キャラ選択の歌
    {"\x83\x4C\x83\x83\x83\x89\x91\x49\x91\xF0\x82\xCC\x89\xCC", "qevm_sentaku.ogg",
     "song_sentaku.bmp", 0, 0, 1},
    {"", "", "", 0, 0, 0},
    {"", "", "", 0, 0, 0},
    // １面の歌 .. ６面の歌
    {"\x82\x50\x96\xCA\x82\xCC\x89\xCC", "qevm_st_01.ogg", "song_st_01.bmp", 0, 12000, 1},
    {"\x82\x51\x96\xCA\x82\xCC\x89\xCC", "qevm_st_02.ogg", "song_st_02.bmp", 0, 16000, 1},
    {"\x82\x52\x96\xCA\x82\xCC\x89\xCC", "qevm_st_03.ogg", "song_st_03.bmp", 0, 12800, 1},
    {"\x82\x53\x96\xCA\x82\xCC\x89\xCC", "qevm_st_04.ogg", "song_st_04.bmp", 0, 16000, 1},
    {"\x82\x54\x96\xCA\x82\xCC\x89\xCC", "qevm_st_05.ogg", "song_st_05.bmp", 0, 12000, 1},
    {"\x82\x55\x96\xCA\x82\xCC\x89\xCC", "qevm_st_06.ogg", "song_st_06.bmp", 0, 1, 1},
};

}  // namespace

void BuildMusicTable() {
  for (int i = 0; i < kMusicEntries; ++i) MusicTable[i] = kMusic[i];
}

void PlayMusic(int index) {
  if (index < 0 || index >= kMusicEntries) return;
  MusicEntry& entry = MusicTable[index];
  const std::string path = std::string("sound\\") + (entry.file ? entry.file : "");
  StopSound(CurrentMusic);
  // Every start loads the song anew, so the one before is released here and
  // song changes in the menus cannot use up the kit's sound handles.
  FreeSound(CurrentMusic);
  const int handle = LoadSound(path.c_str(), 3, -1);
  entry.handle = handle;
  CurrentMusic = handle;
  SetSoundVolume(MusicVolume, handle);
  if (entry.loop == 1) {
    PlaySound(handle, kPlayLoop, 1);
    SetSoundLoopStart(entry.loopStartMs, handle);
  } else {
    PlaySound(handle, kPlayOnce, 1);
  }
}
