// Images as records of their size and origin, and the draw-call log.
#include <algorithm>

#include "platform/common/bmp_image.h"
#include "platform/common/data_files.h"
#include "platform/headless/headless_state.h"

using headless::DrawCall;
using headless::DrawKind;
using headless::ImageInfo;
using headless::detail::NoteCall;
using headless::detail::State;

namespace {

// Handles are 1-based indices into State().images; entries are never removed, so a freed handle
// stays invalid and is never reused.
headless::detail::ImageEntry* Entry(int image) {
  auto& images = State().images;
  if (image <= 0 || image > int(images.size())) return nullptr;
  auto& entry = images[size_t(image) - 1];
  return entry.info.live ? &entry : nullptr;
}

ImageInfo* Lookup(int image) {
  auto* entry = Entry(image);
  return entry ? &entry->info : nullptr;
}

// A cut draws only while the picture it was cut from is loaded.
bool Drawable(int image) {
  const auto* entry = Entry(image);
  // A loaded picture points at itself and grid cells point at 0, so a grid cell draws while it is
  // live; a cut from a loaded picture stops drawing once that picture is freed.
  return entry && (entry->picture == 0 || Entry(entry->picture));
}

int AddImage(const ImageInfo& info, int picture) {
  State().images.push_back({info, picture});
  // The new handle is the new size: the first image added gets 1.
  return int(State().images.size());
}

// The picture's size, read through the file layer. False when the file is
// missing or not a readable BMP.
bool ProbePicture(const char* path, ImageInfo* info) {
  std::string bytes;
  BmpInfo bmp;
  if (!ReadWholeDataFile(path, &bytes) ||
      !ReadBmpInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &bmp)) {
    return false;
  }
  *info = ImageInfo{true, bmp.width, bmp.height, 0, 0, path};
  return true;
}

bool Inside(const ImageInfo& sheet, int x, int y, int w, int h) {
  // Sums are widened to 64 bits, so a large x plus w cannot overflow int and pass the check; a cut
  // of zero width or height is refused.
  return w > 0 && h > 0 && x >= 0 && y >= 0 && int64_t(x) + w <= sheet.width &&
         int64_t(y) + h <= sheet.height;
}

ImageInfo Cut(const ImageInfo& sheet, int x, int y, int w, int h) {
  // Offsets add up: a 10x10 cut at 4,6 of a sheet whose origin is 32,0 records origin 36,6 in the
  // same file.
  return ImageInfo{true, w, h, sheet.x + x, sheet.y + y, sheet.path};
}

DrawCall WithDrawState(DrawCall call) {
  const auto& s = State();
  // Each logged call carries the blend mode, brightness and font size in force when it was made,
  // so tests can check them per call.
  call.blendMode = s.window.blendMode;
  call.blendParam = s.window.blendParam;
  call.red = s.brightness[0];
  call.green = s.brightness[1];
  call.blue = s.brightness[2];
  call.fontSize = s.window.fontSize;
  return call;
}

int Log(DrawCall call) {
  State().draws.push_back(WithDrawState(std::move(call)));
  return 0;
}

int LogImage(DrawKind kind, int image, int x, int y, int x2, int y2, double scale, double angle,
             int transparent, int mirror) {
  // Draws of freed images, or of cuts whose picture was freed, fail with -1 and are not logged.
  if (!Drawable(image)) return -1;
  return Log({.kind = kind, .image = image, .x = x, .y = y, .x2 = x2, .y2 = y2, .scale = scale,
              .angle = angle, .transparent = transparent, .mirror = mirror});
}

int ClampByte(int v) { return std::clamp(v, 0, 255); }

}  // namespace

namespace headless {

ImageInfo Image(int handle) {
  const ImageInfo* info = Lookup(handle);
  return info ? *info : ImageInfo{};
}

int LiveImageCount() {
  const auto& images = State().images;
  return int(std::count_if(images.begin(), images.end(),
                           [](const detail::ImageEntry& e) { return e.info.live; }));
}

void SetVideoMemory(int totalBytes, int freeBytes) {
  State().videoTotal = totalBytes;
  State().videoFree = freeBytes;
}

const std::vector<DrawCall>& Draws() { return State().draws; }
const std::vector<DrawCall>& LastFrameDraws() { return State().lastFrameDraws; }
void ClearDraws() { State().draws.clear(); }
void KeepDrawsAcrossFrames(bool keep) { State().keepDraws = keep; }

}  // namespace headless

int SetImageDivision(int mode) {
  NoteCall();
  State().window.imageDivision = mode;
  return 0;
}

int LoadImage(const char* path, int) {
  NoteCall();
  ImageInfo info;
  if (!ProbePicture(path, &info)) return -1;
  const int handle = AddImage(info, 0);
  // The picture's own handle becomes its picture, which is how later cuts from it learn what they
  // depend on.
  State().images.back().picture = handle;
  return handle;
}

int LoadImageGrid(const char* path, int count, int across, int down, int w, int h, int* handles,
                  int) {
  NoteCall();
  ImageInfo sheet;
  // A null array, a count larger than the grid or an unreadable file fails before any handle is
  // made.
  if (!handles || count < 0 || across <= 0 || down <= 0 || int64_t(across) * down < count ||
      !ProbePicture(path, &sheet)) {
    return -1;
  }
  // Every cell is checked before the first is added, so a grid that overruns the sheet adds no
  // images at all.
  for (int i = 0; i < count; ++i) {
    // Cells run left to right, then down: with across 4 and 16x16 cells, cell 5 is cut at 16,16.
    if (!Inside(sheet, (i % across) * w, (i / across) * h, w, h)) return -1;
  }
  for (int i = 0; i < count; ++i) {
    handles[i] = AddImage(Cut(sheet, (i % across) * w, (i / across) * h, w, h), 0);
  }
  return 0;
}

int CutSubImage(int x, int y, int w, int h, int image) {
  NoteCall();
  const auto* sheet = Entry(image);
  if (!sheet || !Inside(sheet->info, x, y, w, h)) return -1;
  // A cut inherits its sheet's picture, so cutting from a cut still depends on the original loaded
  // picture.
  return AddImage(Cut(sheet->info, x, y, w, h), sheet->picture);
}

int GetImageSize(int image, int* w, int* h) {
  NoteCall();
  const ImageInfo* info = Lookup(image);
  if (!info) return -1;
  if (w) *w = info->width;
  if (h) *h = info->height;
  return 0;
}

int FreeImage(int image) {
  NoteCall();
  ImageInfo* info = Lookup(image);
  if (!info) return -1;
  // Freeing only clears live; the entry stays so every other handle keeps its index.
  info->live = false;
  return 0;
}

int FreeAllImages() {
  NoteCall();
  // Handles handed out earlier stay invalid; new loads go on numbering after them.
  for (auto& entry : State().images) entry.info.live = false;
  return 0;
}

int SetBlendMode(int mode, int param) {
  NoteCall();
  State().window.blendMode = mode;
  State().window.blendParam = param;
  return 0;
}

int SetDrawBrightness(int r, int g, int b) {
  NoteCall();
  // Each channel is clamped to 0..255: 300 is stored as 255 and -5 as 0.
  State().brightness[0] = ClampByte(r);
  State().brightness[1] = ClampByte(g);
  State().brightness[2] = ClampByte(b);
  return 0;
}

int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                     int mirror) {
  NoteCall();
  return LogImage(DrawKind::kImageRotated, image, x, y, 0, 0, scale, angle, transparent, mirror);
}

int DrawImage(int x, int y, int image, int transparent) {
  NoteCall();
  return LogImage(DrawKind::kImage, image, x, y, 0, 0, 1.0, 0.0, transparent, 0);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  NoteCall();
  return LogImage(DrawKind::kImageStretched, image, x1, y1, x2, y2, 1.0, 0.0, transparent, 0);
}

uint32_t MakeColor(int r, int g, int b) {
  // Packs 0xRRGGBB from clamped channels: MakeColor(255, 128, 0) is 0xFF8000.
  return uint32_t(ClampByte(r)) << 16 | uint32_t(ClampByte(g)) << 8 | uint32_t(ClampByte(b));
}

int DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  NoteCall();
  return Log({.kind = DrawKind::kLine, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .colour = colour,
              .thickness = thickness});
}

int DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int filled) {
  NoteCall();
  return Log({.kind = DrawKind::kBox, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .colour = colour,
              .filled = filled});
}

int DrawPixel(int x, int y, uint32_t colour) {
  NoteCall();
  return Log({.kind = DrawKind::kPixel, .x = x, .y = y, .colour = colour});
}

int SetFontSize(int size) {
  NoteCall();
  State().window.fontSize = size;
  return 0;
}

int DrawText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour) {
  NoteCall();
  if (!text) return -1;
  return Log({.kind = DrawKind::kText, .x = x, .y = y, .colour = colour, .edgeColour = edgeColour,
              .text = text});
}

// Every byte is half the font size wide, so a full-width character is square.
int GetTextWidth(const char* text, int length) {
  NoteCall();
  if (!text || length < 0) return -1;
  // At font size 16, 6 bytes measure 6 * 16 / 2 = 48; integer division drops the half pixel of an
  // odd size.
  return length * State().window.fontSize / 2;
}

// The headless screen is black: the file has the rectangle's size.
int SaveScreenRect(int x1, int y1, int x2, int y2, const char* path) {
  NoteCall();
  const int w = x2 - x1;
  const int h = y2 - y1;
  // Empty or inverted rectangles, sides above 4096 and a null path are refused.
  if (!path || w <= 0 || h <= 0 || w > 4096 || h > 4096) return -1;
  const std::vector<uint8_t> bytes = EncodeBmp24(w, h, nullptr);
  if (WriteSaveFileAtomically(path, bytes.data(), bytes.size()) != 0) return -1;
  // Only a save that reached its file is recorded.
  State().savedScreens.push_back({path, w, h});
  return 0;
}
