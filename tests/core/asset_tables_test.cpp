/*
 * Tests how image sheets and sound effects are loaded into global tables through the headless kit,
 * which records images, message boxes, window ends and sound calls for inspection. Each test
 * starts from zeroed tables and a temporary game folder that holds the shared sheets.
 * LoadGameImages cuts cells from each sheet into the sprite tables; a missing checked sheet shows
 * a box and ends the program by throwing KitExitRequest. LoadSoundEffects fills the sound table,
 * and PlaySoundEffect stops an effect before playing it again. The tests pin cell rectangles,
 * empty slots, the order of a failed load, reloading and volumes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/asset_tables.h"
#include "tests/core/temp_game_folder.h"

namespace {

// ファイル読み込みエラー
const std::string kFileReadError =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B";

// Zeroes every table the two loaders write, so a non-zero slot after a load can only have come
// from that load and not from an earlier test in the same process.
void ClearTables() {
  std::memset(PanelFrameImages, 0, sizeof PanelFrameImages);
  std::memset(PlayerSpriteTable, 0, sizeof PlayerSpriteTable);
  std::memset(ItemSpriteTable, 0, sizeof ItemSpriteTable);
  std::memset(EnemySpriteTable, 0, sizeof EnemySpriteTable);
  std::memset(SystemMessageImages, 0, sizeof SystemMessageImages);
  std::memset(ShotSpriteTable, 0, sizeof ShotSpriteTable);
  std::memset(BulletSpriteTable, 0, sizeof BulletSpriteTable);
  std::memset(EffectSpriteTable, 0, sizeof EffectSpriteTable);
  std::memset(&GaugeImages, 0, sizeof GaugeImages);
  std::memset(SheetHandles, 0, sizeof SheetHandles);
  std::memset(SoundEffectTable, 0, sizeof SoundEffectTable);
  CursorSound = ButtonSound = 0;
}

class AssetTablesTest : public ::testing::Test {
 protected:
  // Clearing comes before the sheets are written, so each test sees only what its own load put
  // into the tables; the folder member is already constructed when SetUp runs.
  void SetUp() override {
    ClearTables();
    folder.WriteSharedSheets();
  }
  TempGameFolder folder;
};

// One expected cell: the handle read from a table, its rectangle on the sheet and the sheet's file
// stem without folder or extension.
struct CellCase {
  const char* what;
  int handle;
  int x, y, w, h;
  const char* sheet;
};

// ASSERT returns only from this helper when a handle is dead, so the remaining cases in the
// caller's loop still report.
void ExpectCell(const CellCase& c) {
  const headless::ImageInfo image = headless::Image(c.handle);
  ASSERT_TRUE(image.live) << c.what;
  EXPECT_EQ(image.x, c.x) << c.what;
  EXPECT_EQ(image.y, c.y) << c.what;
  EXPECT_EQ(image.width, c.w) << c.what;
  EXPECT_EQ(image.height, c.h) << c.what;
  // The loader names sheets with a backslash separator, and the expected path is built the same
  // way.
  EXPECT_EQ(image.path, std::string("data\\") + c.sheet + ".bmp") << c.what;
}

// The cases sample the edges of the tables: frames that wrap to a second line, rows taken from a
// second sheet (bonus, baria), rows that overlap others, and the largest and smallest cells.
TEST_F(AssetTablesTest, CellsComeFromTheirPlaceOnTheSheets) {
  LoadGameImages();
  EXPECT_TRUE(headless::MessageBoxes().empty());
  const CellCase cells[] = {
      {"right panel", PanelFrameImages[1], 120, 0, 120, 480, "waku"},
      {"player row 0 frame 2", SpriteAt(PlayerSpriteTable, 0, 2), 64, 0, 32, 48, "jiki"},
      {"player row 5 frame 3", SpriteAt(PlayerSpriteTable, 5, 3), 48, 112, 16, 16, "jiki"},
      {"player row 15 frame 3", SpriteAt(PlayerSpriteTable, 15, 3), 384, 0, 32, 48, "jiki"},
      {"player row 19", SpriteAt(PlayerSpriteTable, 19, 0), 128, 384, 128, 128, "jiki"},
      {"player row 26", SpriteAt(PlayerSpriteTable, 26, 0), 192, 128, 64, 64, "jiki"},
      {"item row 0 wraps to its second line", SpriteAt(ItemSpriteTable, 0, 9), 64, 64, 64, 64, "item"},
      {"item row 1 frame 15", SpriteAt(ItemSpriteTable, 1, 15), 480, 128, 32, 32, "item"},
      {"bonus row 15", SpriteAt(ItemSpriteTable, 15, 7), 448, 448, 64, 64, "bonus"},
      {"enemy row 13 frame 4", SpriteAt(EnemySpriteTable, 13, 4), 256, 128, 64, 64, "teki_00"},
      {"enemy row 16 frame 3", SpriteAt(EnemySpriteTable, 16, 3), 384, 256, 128, 128, "teki_00"},
      {"message row 0 second cell", SpriteAt(SystemMessageImages, 0, 1), 0, 64, 320, 64, "mes_sys"},
      {"message row 1", SpriteAt(SystemMessageImages, 1, 0), 320, 0, 192, 64, "mes_sys"},
      {"shot row 7", SpriteAt(ShotSpriteTable, 7, 1), 320, 192, 64, 64, "tama_01"},
      {"shot row 13 frame 3", SpriteAt(ShotSpriteTable, 13, 3), 704, 192, 64, 64, "tama_01"},
      {"shot row 15 frame 5", SpriteAt(ShotSpriteTable, 15, 5), 320, 448, 64, 64, "tama_01"},
      {"bullet row 12", SpriteAt(BulletSpriteTable, 12, 7), 224, 384, 32, 32, "tama_02"},
      {"bullet row 15", SpriteAt(BulletSpriteTable, 15, 0), 0, 480, 32, 32, "tama_02"},
      {"effect row 1 frame 12", SpriteAt(EffectSpriteTable, 1, 12), 256, 192, 64, 64, "bakuhatu"},
      {"effect row 8 overlaps rows 5 and 6", SpriteAt(EffectSpriteTable, 8, 1), 32, 320, 32, 32, "bakuhatu"},
      {"effect row 11", SpriteAt(EffectSpriteTable, 11, 0), 256, 768, 256, 256, "bakuhatu"},
      {"effect row 13", SpriteAt(EffectSpriteTable, 13, 0), 0, 640, 32, 48, "bakuhatu"},
      {"the single pixel", SpriteAt(EffectSpriteTable, 64, 0), 0, 0, 1, 1, "bakuhatu"},
      {"barrier second line", SpriteAt(EffectSpriteTable, 32, 6), 256, 128, 128, 128, "baria"},
      {"gauge mark 7", GaugeImages.marks[7], 184, 0, 8, 8, "geji"},
      {"gauge bar frame", GaugeImages.barFrame, 0, 36, 68, 8, "geji"},
      {"game-over picture", GaugeImages.picture, 0, 112, 136, 136, "geji"},
  };
  for (const CellCase& c : cells) ExpectCell(c);
  // Every sheet handle must stay live after cutting, since the cells are taken from those
  // pictures.
  for (int sheet = 0; sheet < kSheetCount; ++sheet) EXPECT_TRUE(headless::Image(SheetHandles[sheet]).live);
}

// Rows and columns that no table entry names must stay 0 after a full load.
TEST_F(AssetTablesTest, UnnamedRowsAndColumnsStayEmpty) {
  LoadGameImages();
  for (int frame = 0; frame < kSpriteColumns; ++frame) {
    EXPECT_EQ(SpriteAt(BulletSpriteTable, 13, frame), 0) << frame;
    EXPECT_EQ(SpriteAt(PlayerSpriteTable, 6, frame), 0) << frame;
    EXPECT_EQ(SpriteAt(EffectSpriteTable, 12, frame), 0) << frame;
  }
  EXPECT_EQ(SpriteAt(PlayerSpriteTable, 0, 3), 0);  // beyond the 3 filled columns
  EXPECT_EQ(SpriteAt(EnemySpriteTable, 2, 1), 0);
  // Handle 0 makes the draw return -1 and log nothing, so the game can pass an empty slot without
  // checking it first.
  EXPECT_EQ(DrawImageRotated(0, 0, 1.0, 0.0, SpriteAt(BulletSpriteTable, 13, 0), 1), -1);
  EXPECT_TRUE(headless::Draws().empty());  // drawing an empty slot draws nothing
}

// On a missing checked sheet the loader shows one OK box with the file as caption, ends the window
// once and throws with code 1. Sheets earlier in the load order stay live with their cells cut,
// while bakuhatu, which comes later, is never opened.
TEST_F(AssetTablesTest, AMissingSheetStopsTheProgramAfterItsBox) {
  folder.Remove("data/tama_02.bmp");
  // LoadGameImages leaves by throwing, so reaching FAIL means it went on past the missing file.
  try {
    LoadGameImages();
    FAIL() << "the program went on without data\\tama_02.bmp";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 1) << "a broken install is not a normal quit";
  }
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, kFileReadError);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "data\\tama_02.bmp");
  EXPECT_EQ(headless::MessageBoxes()[0].kind, kMessageOk);
  EXPECT_EQ(headless::Window().endCount, 1);
  for (int sheet = kSheetJiki; sheet <= kSheetTama01; ++sheet) {
    EXPECT_TRUE(headless::Image(SheetHandles[sheet]).live) << sheet;
  }
  EXPECT_NE(SpriteAt(ShotSpriteTable, 15, 7), 0);  // cut before the failure
  EXPECT_EQ(SheetHandles[kSheetBakuhatu], 0);
}

// A missing waku.bmp raises no box and no exit; its panel slot simply stays 0.
TEST_F(AssetTablesTest, TheSidePanelsHaveNoCheck) {
  folder.Remove("data/waku.bmp");
  LoadGameImages();
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(PanelFrameImages[0], 0);
}

// A reload frees the previous handles before cutting new ones, so the live count stays the same
// and the old handle is dead, while the same cell comes back in the same slot.
TEST_F(AssetTablesTest, ReloadingWritesTheSameSlotsWithoutPilingUpImages) {
  LoadGameImages();
  const int live = headless::LiveImageCount();
  const int oldHandle = SpriteAt(PlayerSpriteTable, 15, 3);
  LoadGameImages();
  EXPECT_EQ(headless::LiveImageCount(), live);
  EXPECT_FALSE(headless::Image(oldHandle).live);
  ExpectCell({"player row 15 frame 3 again", SpriteAt(PlayerSpriteTable, 15, 3), 384, 0, 32, 48, "jiki"});
  EXPECT_EQ(SpriteAt(BulletSpriteTable, 13, 0), 0);
}

// Only five files exist, yet 29 loads are logged, each asking for 3 buffers; the volume set
// beforehand reaches every loaded effect and the menu sounds.
TEST_F(AssetTablesTest, SoundEffectsLoadWithThreeBuffersAndTheEffectVolume) {
  for (const char* name : {"wav_hit", "wav_shot", "wav_shot_06", "wav_cursol", "wav_btn_01"}) {
    folder.Write(std::string("sound/") + name + ".wav", "RIFF");
  }
  SoundEffectVolume = 28;
  LoadSoundEffects();
  int loads = 0;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op != headless::SoundOp::kLoad) continue;
    ++loads;
    EXPECT_EQ(call.value, 3) << call.path;
  }
  EXPECT_EQ(loads, 29);  // 27 effects and the two menu sounds
  EXPECT_EQ(headless::SoundVolume(SoundEffectTable[9]), 28);
  EXPECT_EQ(headless::SoundVolume(ButtonSound), 28);
  EXPECT_EQ(SoundEffectTable[2], -1);  // a missing file leaves an invalid handle
  // Slots that name no file are never loaded and stay 0, unlike a named but missing file.
  for (int silent : {0, 16, 17, 18, 23}) EXPECT_EQ(SoundEffectTable[silent], 0) << silent;
}

// PlaySoundEffect logs a stop and then a single play from the start, so a repeated effect restarts
// rather than overlapping itself.
TEST_F(AssetTablesTest, EffectsRestartAndSilentSlotsPlayNothing) {
  folder.Write("sound/wav_shot.wav", "RIFF");
  LoadSoundEffects();
  headless::ClearSoundLog();
  PlaySoundEffect(kSoundShot);
  const auto& log = headless::SoundLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, headless::SoundOp::kStop);
  EXPECT_EQ(log[1].op, headless::SoundOp::kPlay);
  EXPECT_EQ(log[1].value, kPlayOnce);
  EXPECT_EQ(log[1].fromStart, 1);
  EXPECT_TRUE(headless::SoundIsPlaying(SoundEffectTable[9]));
  headless::ClearSoundLog();
  // Silent slots and indexes outside the table may log calls, but any call they do log returns -1.
  for (int effect : {16, 23, -1, 32, 1000}) PlaySoundEffect(SoundEffect(effect));
  for (const headless::SoundCall& call : headless::SoundLog()) EXPECT_EQ(call.result, -1);
}

}  // namespace
