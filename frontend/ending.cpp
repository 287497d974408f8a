// The ending: the closing story, the song's lyrics and the staff roll move
// over the ending song, cued by the clock so that they meet the music, and
// the title logo rises last and stays.
#include <algorithm>
#include <array>

#include "core/asset_tables.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "frontend/scenes.h"
#include "platform/kit.h"

namespace {

// The loop ends after this many frames even if the lines and the logo have not all arrived.
constexpr int kMaxFrames = 14400;
// Tested directly on the combined pad and keyboard state, not through ButtonMap; Space skips as
// well.
constexpr int kSkipPadBit = 0x20;
// The schedule fills 92 slots (14 story, 25 lyric, 49 staff and 4 final lines); the rest keep
// inUse 0 and are skipped.
constexpr int kMaxItems = 127;
constexpr int kPictureCount = 91;
constexpr int kPx = 1024;  // positions are in 1/1024 pixel

// The kind decides where Place puts an item and how Move moves it; kFinalLine is handled by the
// default branch of both.
enum ItemKind { kStoryLine = 0, kLyricLine = 1, kStaffLine = 2, kFinalLine = 3 };
// Items go from kNew to kWaiting in the first StepItems, then to kMoving once the clock passes
// startMs; only final lines reach kStopped, and they are still drawn there.
enum ItemState { kNew = 0, kWaiting = 1, kMoving = 2, kStopped = 3 };

struct EndingItem {
  // Cleared when a line leaves the screen; StepItems and DrawItems then skip the slot for good.
  int inUse;
  int kind;
  int picture;
  int startMs;
  int state;
  int x, y;
  // Alpha from 0 to 255; Move clamps it after every change.
  int opacity;
  // 16.16 fixed point: 0xFFFF draws at 65535/65536, just under full size.
  int scale;
  // Used only by staff lines: 1/1024 pixels per frame, set to kPx by Place.
  int speed;
  // Used only by final lines, which stop when they reach it.
  int targetY;
};

struct Cue {
  // Same meaning as in EndingItem: picture is an index into the cut handles, startMs counts from
  // the start of the song.
  int kind, picture, startMs;
};

constexpr int kStoryTimes[14] = {3000,  6000,  12000, 15000, 18000, 24000, 27000,
                                 33000, 36000, 39000, 48000, 51000, 60000, 63000};
constexpr int kLyricTimes[25] = {19000,  25000,  35000,  41000,  46000,  52000,  57000,
                                 60000,  63000,  80000,  85000,  96000,  102000, 106000,
                                 112000, 118000, 121000, 124000, 184000, 190000, 194000,
                                 199000, 206000, 209000, 212000};
// Staff lines: the left column's strips 39..63 alternate with the right
// column's 65..86.
constexpr Cue kStaffCues[49] = {
    {2, 39, 90000},  {2, 66, 91500},  {2, 40, 94500},  {2, 67, 96000},  {2, 41, 99000},
    {2, 66, 100500}, {2, 42, 103500}, {2, 65, 105000}, {2, 43, 108000}, {2, 68, 109500},
    {2, 44, 112500}, {2, 69, 114000}, {2, 45, 117000}, {2, 70, 118500}, {2, 46, 121500},
    {2, 71, 123000}, {2, 47, 126000}, {2, 48, 129000}, {2, 72, 130500}, {2, 49, 133500},
    {2, 73, 135000}, {2, 50, 138000}, {2, 74, 139500}, {2, 51, 142500}, {2, 75, 144000},
    {2, 52, 147000}, {2, 76, 148500}, {2, 53, 151500}, {2, 77, 153000}, {2, 54, 156000},
    {2, 78, 157500}, {2, 55, 160500}, {2, 79, 162000}, {2, 56, 165000}, {2, 80, 166500},
    {2, 57, 169500}, {2, 81, 171000}, {2, 58, 174000}, {2, 82, 175500}, {2, 59, 178500},
    {2, 83, 180000}, {2, 60, 183000}, {2, 84, 184500}, {2, 61, 187500}, {2, 85, 189000},
    {2, 62, 192000}, {2, 86, 193500}, {2, 63, 198000}, {2, 66, 201000},
};
// Final lines rise from y 608 and stop at FinalTargetY: the strips 87 and 88 near the top, the two
// logo parts 89 and 90 lower down.
constexpr Cue kFinalCues[4] = {{3, 87, 210000}, {3, 88, 212000}, {3, 89, 218000}, {3, 90, 224000}};

int FinalTargetY(int picture) {
  switch (picture) {
    case 87: return 48;
    case 88: return 80;
    case 89: return 240;
    default: return 368;
  }
}

struct EndingPictures {
  int story, song, staff, logo;
  // Image handles by picture number; -1 marks a number that has no strip.
  std::array<int, kPictureCount> cut{};
};

EndingPictures LoadEndingPictures() {
  EndingPictures p;
  p.cut.fill(-1);  // number 64 names no strip
  p.story = LoadImageOrDie("data\\story\\end_story.bmp");
  p.song = LoadImageOrDie("data\\story\\end_song.bmp");
  p.staff = LoadImageOrDie("data\\story\\end_staff.bmp");
  p.logo = LoadImageOrDie("data\\title_rogo.bmp");
  for (int n = 0; n <= 13; ++n) p.cut[n] = CutSubImage(0, 32 * n, 512, 32, p.story);
  for (int n = 14; n <= 38; ++n) p.cut[n] = CutSubImage(0, 32 * (n - 14), 512, 32, p.song);
  for (int n = 39; n <= 63; ++n) p.cut[n] = CutSubImage(0, 32 * (n - 39), 256, 32, p.staff);
  // The right half of the staff sheet: picture 65 is cut at (256, 0) and picture 88 at (256, 736).
  for (int n = 65; n <= 88; ++n) p.cut[n] = CutSubImage(256, 32 * (n - 65), 256, 32, p.staff);
  p.cut[89] = CutSubImage(0, 0, 512, 256, p.logo);
  p.cut[90] = CutSubImage(0, 256, 448, 192, p.logo);
  return p;
}

void FreeEndingPictures(const EndingPictures& p) {
  for (int handle : p.cut) {
    // The strips are freed before the sheets they were cut from.
    if (handle >= 0) FreeImage(handle);
  }
  for (int sheet : {p.story, p.song, p.staff, p.logo}) FreeImage(sheet);
}

std::array<EndingItem, kMaxItems> Items;

void BuildSchedule() {
  // Every slot is cleared, so a second ending starts from an empty schedule.
  for (EndingItem& item : Items) item = EndingItem{0, 0, 0, 0, kNew, 0, 0, 255, 0xFFFF, 0, 0};
  int n = 0;
  auto add = [&n](const Cue& cue) {
    // The 92 adds fill slots 0 to 91 in the order of the loops below.
    EndingItem& item = Items[n++];
    item.inUse = 1;
    item.kind = cue.kind;
    item.picture = cue.picture;
    item.startMs = cue.startMs;
    item.state = kNew;
  };
  for (int i = 0; i < 14; ++i) add({kStoryLine, i, kStoryTimes[i]});
  for (int i = 0; i < 25; ++i) add({kLyricLine, 14 + i, kLyricTimes[i]});
  for (const Cue& cue : kStaffCues) add(cue);
  for (const Cue& cue : kFinalCues) add(cue);
}

void Place(EndingItem& item) {
  item.opacity = 0;
  item.state = kWaiting;
  switch (item.kind) {
    case kStoryLine: item.x = 320 * kPx; item.y = 416 * kPx; break;
    case kLyricLine: item.x = 896 * kPx; item.y = 448 * kPx; break;
    // Staff lines start at one pixel per frame; StaffSpeed changes the speed from there.
    case kStaffLine: item.x = 320 * kPx; item.y = 448 * kPx; item.speed = kPx; break;
    default:
      item.x = 320 * kPx;
      item.y = 608 * kPx;
      // Example: picture 89 starts at y 608 and stops at 240, which is 368 pixels higher and takes
      // 736 frames at half a pixel each.
      item.targetY = FinalTargetY(item.picture) * kPx;
      break;
  }
}

// Lines fade in low on the screen and out near the top (or, for lyrics, at
// the left edge).
void Fade(EndingItem& item, int pos, int fadeInAbove, int fadeOutBelow, int step) {
  // Between the two bounds the opacity holds; a story line placed at y 416 rises a quarter pixel a
  // frame and reaches 255 after 255 frames, while it is still below y 256.
  if (pos > fadeInAbove) item.opacity += step;
  if (pos < fadeOutBelow) item.opacity -= step;
}

// The staff roll eases out of the bottom and speeds up near the top.
void StaffSpeed(EndingItem& item) {
  if (item.y < 120 * kPx) item.speed = item.speed < 508 ? 512 : std::min(item.speed + 4, 2 * kPx);
  // Near the bottom the speed drops 4 per frame toward 512, half a pixel per frame, and is set to
  // 512 once it falls below 516.
  if (item.y > 360 * kPx) item.speed = item.speed < 516 ? 512 : item.speed - 4;
}

void Move(EndingItem& item) {
  switch (item.kind) {
    case kStoryLine:
      item.y -= kPx / 4;
      Fade(item, item.y, 256 * kPx, 64 * kPx, 1);
      if (item.y < -64 * kPx) item.inUse = 0;
      break;
    case kLyricLine:
      item.x -= 3 * kPx;
      // Lyrics fade in while x is right of 256 and fade out once x is left of 0, by 2 per frame.
      Fade(item, item.x, 256 * kPx, 0, 2);
      if (item.x < -256 * kPx) item.inUse = 0;
      break;
    case kStaffLine:
      StaffSpeed(item);
      item.y -= item.speed;
      Fade(item, item.y, 256 * kPx, 64 * kPx, 2);
      if (item.y < -64 * kPx) item.inUse = 0;
      break;
    default:
      item.y -= kPx / 2;
      item.opacity += 1;
      // The last step can pass the target, so y is snapped back onto it.
      if (item.y <= item.targetY) {
        item.y = item.targetY;
        item.state = kStopped;
      }
      break;
  }
  item.opacity = std::clamp(item.opacity, 0, 255);
}

void StepItems(int elapsed) {
  for (EndingItem& item : Items) {
    if (!item.inUse) continue;
    if (item.state == kNew) Place(item);
    // The comparison is strict: a line with startMs 3000 moves only on a step where more than 3000
    // ms have passed; a line placed in this same call can already start.
    if (item.state == kWaiting && item.startMs < elapsed) item.state = kMoving;
    if (item.state == kMoving) Move(item);
  }
}

void DrawItems(const EndingPictures& p) {
  for (const EndingItem& item : Items) {
    // kNew items have no position yet; none remain after the first StepItems.
    if (!item.inUse || item.state == kNew) continue;
    SetBlendMode(kBlendAlpha, item.opacity);
    // Positions become whole pixels by integer division.
    DrawImageRotated(item.x / kPx, item.y / kPx, item.scale / 65536.0, 0.0, p.cut[item.picture], 1);
  }
  // Leaves blending off for whatever draws next.
  SetBlendMode(kBlendNone, 255);
}

int MillisecondsSince(int start) {
  // The unsigned subtraction stays correct when the millisecond counter wraps, and the mask keeps
  // the result non-negative: a start of 0xFFFFFFF0 and a current value of 0x10 give 32.
  return int((unsigned(GetMilliseconds()) - unsigned(start)) & 0x7FFFFFFFu);
}

}  // namespace

void EndingSequence() {
  const EndingPictures pictures = LoadEndingPictures();
  // The schedule has to exist before the first StepItems, which places every line.
  BuildSchedule();
  PlayMusic(kEndingSong);
  // Cue times count from here, right after the song is started.
  const int start = GetMilliseconds();
  for (int frame = 1;; ++frame) {
    StepItems(MillisecondsSince(start));
    DrawItems(pictures);
    // Input is read before EndFrame, so a skipped frame is still shown.
    const bool skipped = (ReadPadState(kPadAndKeyboard) & kSkipPadBit) != 0 || IsKeyDown(kKeySpace);
    EndFrame();
    // frame starts at 1, so at most kMaxFrames frames are shown.
    if (skipped || frame >= kMaxFrames) break;
  }
  // The item slots keep their last state until BuildSchedule clears them again.
  FreeEndingPictures(pictures);
}
