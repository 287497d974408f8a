// The test kit is what every other suite stands on: its clock, input script
// and image records must behave as documented.
#include <gtest/gtest.h>

#include <vector>

#include "tests/core/temp_game_folder.h"

namespace {

// Reads in a row move the clock 1 ms on every second read. Any other kit call restarts the
// pairing, so the next two reads stay at 1003.
TEST(HeadlessClock, StandsStillUntilPolledThenMovesOneMsPerTwoReads) {
  headless::Reset();
  headless::SetClock(1000);
  std::vector<int> reads;
  for (int i = 0; i < 7; ++i) reads.push_back(GetMilliseconds());
  EXPECT_EQ(reads, (std::vector<int>{1000, 1000, 1001, 1001, 1002, 1002, 1003}));
  ClearScreen();  // any other kit call ends the poll
  EXPECT_EQ(GetMilliseconds(), 1003);
  EXPECT_EQ(GetMilliseconds(), 1003);
  headless::AdvanceClock(40);
  EXPECT_EQ(GetMilliseconds(), 1043);
}

TEST(HeadlessClock, ReturnsTheLow31Bits) {
  headless::Reset();
  // 0x7FFFFFFF + 6 is 0x80000005, and dropping bit 31 leaves 5.
  headless::SetClock(0x7FFFFFFFLL + 6);
  EXPECT_EQ(GetMilliseconds(), 5);
  headless::SetClock(0x7FFFFFFF);
  EXPECT_EQ(GetMilliseconds(), 0x7FFFFFFF);
}

TEST(HeadlessInput, EachPresentedFrameConsumesOneQueuedState) {
  headless::Reset();
  // Two frames hold button 1, then one frame holds Left with Space and Enter. Each PresentFrame
  // uses one frame, and once the queue is empty the pad reads 0.
  headless::QueuePad(kPadButton1, 2);
  headless::QueueInput({kPadLeft, {kKeySpace, kKeyEnter}, false});
  std::vector<int> pads;
  for (int frame = 0; frame < 4; ++frame) {
    pads.push_back(ReadPadState(kPadAndKeyboard));
    if (frame == 2) {
      EXPECT_EQ(IsKeyDown(kKeySpace), 1);
      EXPECT_EQ(IsKeyDown(kKeyEnter), 1);
      EXPECT_EQ(IsKeyDown(kKeyEsc), 0);
    }
    PresentFrame();
  }
  EXPECT_EQ(pads, (std::vector<int>{kPadButton1, kPadButton1, kPadLeft, 0}));
  // Mask 0x2 asks for pad 2 alone, which the script never feeds.
  EXPECT_EQ(ReadPadState(0x2), 0);  // pad 2 has nothing
  // A scripted close makes PumpMessages answer -1 only during its frame.
  headless::QueueInput({0, {}, true});
  EXPECT_EQ(PumpMessages(), -1);
  PresentFrame();
  EXPECT_EQ(PumpMessages(), 0);  // a close in the script lasts its frame
}

TEST(HeadlessInput, TheFrameLimitStopsARunawayScene) {
  headless::Reset();
  // The fifth PresentFrame throws, so four presents complete.
  headless::SetFrameLimit(5);
  int presented = 0;
  try {
    for (;;) {
      PresentFrame();
      ++presented;
    }
  } catch (const HeadlessFrameLimit& limit) {
    EXPECT_EQ(limit.frames, 5);
  }
  EXPECT_EQ(presented, 4);
}

TEST(HeadlessImages, CutsStayInsideTheirPictureAndHandlesAreNeverReused) {
  TempGameFolder folder;
  // The picture is 64 by 32. A cut must lie wholly inside it, so a cut at 32,16 of 32 by 16 fits
  // exactly.
  folder.WriteBmp("data/s.bmp", 64, 32);
  folder.Write("data/broken.bmp", "BM not really");
  EXPECT_EQ(LoadImage("data\\missing.bmp"), -1);
  EXPECT_EQ(LoadImage("data\\broken.bmp"), -1);
  const int sheet = LoadImage("data\\s.bmp");
  ASSERT_GT(sheet, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(sheet, &w, &h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(CutSubImage(32, 16, 32, 16, sheet) > 0, true);
  EXPECT_EQ(CutSubImage(33, 16, 32, 16, sheet), -1);  // one pixel beyond the edge
  EXPECT_EQ(CutSubImage(-1, 0, 8, 8, sheet), -1);
  EXPECT_EQ(CutSubImage(0, 0, 0, 8, sheet), -1);
  EXPECT_EQ(CutSubImage(0, 0, 8, 8, 9999), -1);

  int cells[4] = {-5, -5, -5, -5};
  // The four 32 by 16 cells, two across and two down, are filled row by row, so cell 3 starts at
  // 32,16.
  EXPECT_EQ(LoadImageGrid("data\\s.bmp", 4, 2, 2, 32, 16, cells), 0);
  EXPECT_EQ(headless::Image(cells[3]).x, 32);
  EXPECT_EQ(headless::Image(cells[3]).y, 16);
  int tooMany[5] = {-5, -5, -5, -5, -5};
  // Five cells cannot fit a 2 by 2 grid; the failure writes no cell.
  EXPECT_EQ(LoadImageGrid("data\\s.bmp", 5, 2, 2, 32, 16, tooMany), -1);
  EXPECT_EQ(LoadImageGrid("data\\s.bmp", 2, 2, 1, 40, 16, tooMany), -1);  // wider than the sheet
  EXPECT_EQ(tooMany[0], -5);  // untouched on failure

  // A second free of the same handle fails, and a freed handle cannot be drawn.
  EXPECT_EQ(FreeImage(cells[0]), 0);
  EXPECT_EQ(FreeImage(cells[0]), -1);
  EXPECT_EQ(DrawImage(0, 0, cells[0], 1), -1);
  const int next = LoadImage("data\\s.bmp");
  EXPECT_GT(next, cells[3]);  // a new handle, never a freed one
  FreeAllImages();
  EXPECT_EQ(headless::LiveImageCount(), 0);
}

TEST(HeadlessImages, CutsDrawOnlyWhileTheirPictureIsLoaded) {
  TempGameFolder folder;
  folder.WriteBmp("data/s.bmp", 64, 32);
  const int sheet = LoadImage("data\\s.bmp");
  const int cut = CutSubImage(0, 0, 8, 8, sheet);
  const int cutOfCut = CutSubImage(0, 0, 4, 4, cut);
  int cells[2];
  ASSERT_EQ(LoadImageGrid("data\\s.bmp", 2, 2, 1, 32, 32, cells), 0);
  EXPECT_EQ(DrawImage(0, 0, cutOfCut, 1), 0);
  // Freeing the sheet stops its cut and the cut of that cut from drawing. Grid cells stay drawable
  // even after a sibling cell is freed.
  FreeImage(sheet);
  EXPECT_EQ(DrawImage(0, 0, cut, 1), -1);
  EXPECT_EQ(DrawImage(0, 0, cutOfCut, 1), -1);
  EXPECT_EQ(DrawImage(0, 0, cells[1], 1), 0);  // grid cells keep their picture
  FreeImage(cells[0]);
  EXPECT_EQ(DrawImage(0, 0, cells[1], 1), 0);
}

TEST(HeadlessDrawing, RecordsTheDrawStateOfEachCall) {
  TempGameFolder folder;
  folder.WriteBmp("data/s.bmp", 8, 8);
  const int image = LoadImage("data\\s.bmp");
  SetBlendMode(kBlendAdd, 128);
  // Brightness is recorded clamped to 0..255, so 300 gives red 255 and -4 gives blue 0.
  SetDrawBrightness(300, 10, -4);
  DrawImageRotated(5, 6, 1.5, 0.25, image, 1, 1);
  SetFontSize(24);
  DrawText(1, 2, "hi", 0xFFFF88, 0x000001);
  DrawBox(0, 0, 10, 10, 0x888888, 1);
  const auto& draws = headless::Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].blendMode, kBlendAdd);
  EXPECT_EQ(draws[0].blendParam, 128);
  EXPECT_EQ(draws[0].red, 255);
  EXPECT_EQ(draws[0].blue, 0);
  EXPECT_EQ(draws[0].mirror, 1);
  EXPECT_EQ(draws[0].scale, 1.5);
  EXPECT_EQ(draws[1].text, "hi");
  EXPECT_EQ(draws[1].fontSize, 24);
  EXPECT_EQ(draws[1].colour, 0xFFFF88u);
  EXPECT_EQ(draws[2].filled, 1);
  // At font size 24 each character is 12 wide, so "abcd" is 48.
  EXPECT_EQ(GetTextWidth("abcd", 4), 48);
  // Presenting moves the recorded calls to LastFrameDraws and starts an empty list.
  PresentFrame();
  EXPECT_TRUE(headless::Draws().empty());
  EXPECT_EQ(headless::LastFrameDraws().size(), 3u);
}

TEST(HeadlessScreens, SavedRectanglesAreRealBmpFiles) {
  TempGameFolder folder;
  // The right and bottom edges are exclusive, so 120..520 by 0..480 saves 400 by 480, and a
  // zero-width rectangle fails.
  EXPECT_EQ(SaveScreenRect(120, 0, 520, 480, "save\\20240401120000.bmp"), 0);
  const std::string bytes = folder.Read("save/20240401120000.bmp");
  BmpInfo info;
  // The saved bytes are read back as a BMP header to check the stored size.
  ASSERT_TRUE(ReadBmpInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info));
  EXPECT_EQ(info.width, 400);
  EXPECT_EQ(info.height, 480);
  EXPECT_EQ(SaveScreenRect(10, 0, 10, 480, "save\\x.bmp"), -1);
}

}  // namespace
