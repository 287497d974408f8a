/*
 * Checks how PlayMusic drives the headless sound log for the table that BuildMusicTable fills from
 * the game folder. The fixture writes a few song files into a temporary folder, builds the table
 * and resets the current handle and the volume. Start clears the log before one PlayMusic, so each
 * test reads only that call's operations: two before the load (the stop and free of the previous
 * song), then load, volume, play and, for looping songs, a loop-start. Other tests cover restarts,
 * handle release over many changes, missing files, out-of-range indices and the table's contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/music.h"
#include "tests/core/temp_game_folder.h"

namespace {

using headless::SoundCall;
using headless::SoundOp;

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only these five songs get a file, each holding just the four bytes OggS; the
    // character-select song is left without one for the missing-song test.
    for (const char* song : {"title", "clear", "boss", "st_03", "st_06"}) {
      folder.Write(std::string("sound/qevm_") + song + ".ogg", "OggS");
    }
    // The table is built after the files exist, and CurrentMusic and MusicVolume are reset so each
    // test starts from handle 0 and the volume 40 that the kVolume checks expect.
    BuildMusicTable();
    CurrentMusic = 0;
    MusicVolume = 40;
  }

  // The calls of one PlayMusic, after the stop and release of the song before.
  std::vector<SoundCall> Start(int index) {
    // Clearing first drops the calls made by SetUp and by earlier songs, so index 0 of the result
    // is the stop of the previous song and index 2 is the load.
    headless::ClearSoundLog();
    PlayMusic(index);
    return headless::SoundLog();
  }

  TempGameFolder folder;
};

TEST_F(MusicTest, LoopingSongsLoopBackToTheirLoopStart) {
  struct Case {
    int index;
    const char* path;
    int loopStart;
  };
  // Paths use backslashes even though SetUp wrote the files with slashes. The title song still
  // gets a loop-start call, with the value 0.
  for (const Case c : {Case{13, "sound\\qevm_st_03.ogg", 12800}, Case{16, "sound\\qevm_st_06.ogg", 1},
                       Case{3, "sound\\qevm_boss.ogg", 12800}, Case{0, "sound\\qevm_title.ogg", 0}}) {
    const std::vector<SoundCall> calls = Start(c.index);
    ASSERT_EQ(calls.size(), 6u) << c.path;
    EXPECT_EQ(calls[2].op, SoundOp::kLoad);
    EXPECT_EQ(calls[2].path, c.path);
    EXPECT_EQ(calls[2].value, 3);  // buffers
    EXPECT_EQ(calls[3].op, SoundOp::kVolume);
    EXPECT_EQ(calls[3].value, 40);
    EXPECT_EQ(calls[4].op, SoundOp::kPlay);
    EXPECT_EQ(calls[4].value, kPlayLoop);
    EXPECT_EQ(calls[4].fromStart, 1);
    EXPECT_EQ(calls[5].op, SoundOp::kLoopStart);
    EXPECT_EQ(calls[5].value, c.loopStart) << c.path;
    // The handle returned by the load becomes CurrentMusic and is also stored in the song's table
    // entry; the restart test shows the next PlayMusic stopping that handle.
    EXPECT_EQ(CurrentMusic, calls[2].result);
    EXPECT_EQ(MusicTable[c.index].handle, CurrentMusic);
  }
}

TEST_F(MusicTest, ClearGameOverEndingAndContinueSongsPlayOnce) {
  for (int index : {1, 4, 5, 7}) {
    const std::vector<SoundCall> calls = Start(index);
    // There are five calls, not six: a song whose entry has loop 0 is played once and gets no
    // loop-start call.
    ASSERT_EQ(calls.size(), 5u) << index;
    EXPECT_EQ(calls[4].op, SoundOp::kPlay);
    EXPECT_EQ(calls[4].value, kPlayOnce) << index;
    EXPECT_EQ(MusicTable[index].loop, 0);
  }
}

TEST_F(MusicTest, StartingTheSameSongAgainRestartsItFromTheBeginning) {
  PlayMusic(0);
  const int first = CurrentMusic;
  const std::vector<SoundCall> calls = Start(0);
  EXPECT_EQ(calls[0].op, SoundOp::kStop);
  EXPECT_EQ(calls[0].sound, first);
  EXPECT_EQ(calls[0].result, 0);
  EXPECT_EQ(calls[1].op, SoundOp::kFree);  // the old handle is released
  // Replaying the same index still loads a new handle instead of reusing the one already playing.
  EXPECT_NE(CurrentMusic, first);
  EXPECT_TRUE(headless::SoundIsPlaying(CurrentMusic));
  EXPECT_EQ(calls[4].fromStart, 1);
}

TEST_F(MusicTest, ManySongChangesKeepOneSongLoaded) {
  // Alternating indices 0 and 13 makes every call a real change; if any change left the previous
  // handle unfreed, 500 calls would leave many live sounds instead of one.
  for (int i = 0; i < 500; ++i) PlayMusic(i % 2 == 0 ? 0 : 13);
  EXPECT_EQ(headless::LiveSoundCount(), 1);
}

TEST_F(MusicTest, AMissingSongStaysSilentAndTheGameGoesOn) {
  PlayMusic(0);
  PlayMusic(8);  // no file for the character-select song here
  // A failed load leaves CurrentMusic at -1, and no sound reports playing under that value.
  EXPECT_EQ(CurrentMusic, -1);
  EXPECT_FALSE(headless::SoundIsPlaying(-1));
  PlayMusic(0);  // and the next song plays again
  EXPECT_TRUE(headless::SoundIsPlaying(CurrentMusic));
}

TEST_F(MusicTest, IndicesOutsideTheTableDoNothing) {
  PlayMusic(0);
  const int playing = CurrentMusic;
  // 17 is one past the stage-6 entry at 16. Out-of-range indices produce no calls at all, not even
  // a stop of the current song.
  for (int index : {-1, 17, 1000}) {
    EXPECT_TRUE(Start(index).empty()) << index;
  }
  EXPECT_EQ(CurrentMusic, playing);
}

TEST_F(MusicTest, TheTableNamesEachStagesSongAndLeavesNineAndTenEmpty) {
  // Entries 9 and 10 have empty file names, which is why stage n sits at index 10 + n.
  EXPECT_STREQ(MusicTable[9].file, "");
  EXPECT_STREQ(MusicTable[10].file, "");
  for (int stage = 1; stage <= 6; ++stage) {
    EXPECT_EQ(std::string(MusicTable[10 + stage].file), "qevm_st_0" + std::to_string(stage) + ".ogg");
  }
  EXPECT_STREQ(MusicTable[0].title, "\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\x82\xCC\x89\xCC");
  EXPECT_STREQ(MusicTable[6].picture, "song_shop.bmp");
  EXPECT_EQ(MusicTable[6].loopStartMs, 12000);
  EXPECT_EQ(MusicTable[12].loopStartMs, 16000);
}

// The scenes start their songs by name; a name on the wrong entry plays
// another scene's song.
TEST_F(MusicTest, EachSongNameIsTheEntryOfItsFile) {
  struct Case {
    Song song;
    const char* file;
  };
  const Case cases[] = {
      {kTitleSong, "qevm_title.ogg"},     {kClearSong, "qevm_clear.ogg"},
      {kStorySong, "qevm_story.ogg"},     {kBossSong, "qevm_boss.ogg"},
      {kGameOverSong, "qevm_over.ogg"},   {kEndingSong, "qevm_end.ogg"},
      {kShopSong, "qevm_shop.ogg"},       {kContinueSong, "qevm_continue.ogg"},
      {kCharacterSelectSong, "qevm_sentaku.ogg"},
      {kStage1Song, "qevm_st_01.ogg"},    {kStage2Song, "qevm_st_02.ogg"},
      {kStage3Song, "qevm_st_03.ogg"},    {kStage4Song, "qevm_st_04.ogg"},
      {kStage5Song, "qevm_st_05.ogg"},    {kStage6Song, "qevm_st_06.ogg"},
  };
  for (const Case& c : cases) {
    // Song values index MusicTable directly, so each name must equal the index of its file's
    // entry.
    EXPECT_STREQ(MusicTable[c.song].file, c.file) << "song " << int(c.song);
  }
}

}  // namespace
