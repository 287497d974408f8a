// Each stage's scrolling ground (bg_0N, 512 x 4096, repeating top to bottom)
// and its cover tiles (hai_0N, 16 x 16 tiles of 64 x 64 that join edge to edge).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"
#include "hai_tiles.h"
#include "palette.h"

namespace stage_art {
namespace {

// kTile is both the size of a cover tile and the size of a stage 4 floor panel. Both Field periods
// below use kWidth and kHeight, so the ground noise repeats exactly where the picture wraps.
constexpr int kWidth = 512, kHeight = 4096, kTile = 64;
// The bright grounds are held down a little so bullets stand out on them.
constexpr double kDim[6] = {0.18, 0.15, 0.05, 0.0, 0.0, 0.12};

double SmoothStep(double a, double b, double v) {
  // Values of v below a give 0 and values above b give 1. For example, SmoothStep(0.47, 0.55,
  // 0.49) gives t = 0.25, and the function returns 0.0625 * 2.5 = 0.156.
  double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Noise that repeats every `cell` x `period` pixels, sampled in pixels.
struct Field {
  // The lattice is periodX / cellPixels cells wide, truncated to an int. It joins only when the
  // period is a whole number of cells, which holds for every Field here: 512/128 = 4, 4096/16 =
  // 256, and 64/8 = 8.
  TileNoise noise;
  double cell;
  Field(uint32_t seed, double cellPixels, int periodX, int periodY)
      : noise(seed, int(periodX / cellPixels), int(periodY / cellPixels)), cell(cellPixels) {}
  // Dividing by cell turns pixels into lattice units. Higher octave counts add finer detail on top
  // of the base shape.
  double operator()(double x, double y, int octaves = 4) const { return noise.Fractal(x / cell, y / cell, octaves); }
};

// Stage 1's river winds down the whole picture and meets itself where it wraps.
double RiverCentre(double y) {
  // yy turns once over kHeight. Both sines have whole-number frequencies, so the centre is the
  // same at y and at y + kHeight. The centre stays between 86 and 426, inside the 512-pixel width.
  const double yy = y * 2 * kPi / kHeight;
  return 256 + 130 * std::sin(yy * 2) + 40 * std::sin(yy * 5 + 1);
}
// The width runs from 18 to 34 pixels over seven whole cycles, so it also matches at the wrap.
double RiverWidth(double y) { return 26 + 8 * std::sin(y * 2 * kPi / kHeight * 7); }

// The pixel colour of each stage's ground before the painted details.
Rgb GroundAt(int stage, const StagePalette& p, const Field& big, const Field& fine, int x, int y) {
  // n (5 octaves on 128-pixel cells) shapes the large regions. f (3 octaves on 16-pixel cells)
  // supplies the surface texture.
  const double n = big(x, y, 5), f = fine(x, y, 3);
  switch (stage) {
    case 1: {
      Rgb meadow = Mix(p.groundLight, Lighter(p.groundLight, 0.25), f);
      Rgb forest = Mix(p.groundDark, Mix(p.groundDark, p.cover, 0.6), SmoothStep(0.35, 0.75, f));
      // Meadow shows below n = 0.47 and forest above n = 0.55, with a blend between them.
      Rgb c = Mix(meadow, forest, SmoothStep(0.47, 0.55, n));
      const double w = RiverWidth(y), d = std::fabs(x - RiverCentre(y));
      // A 7-pixel bank band is painted first. The water on the next line then overwrites
      // everything nearer than w, so only the outer strip stays bank.
      if (d < w + 7) c = Mix(p.detail, Lighter(p.detail, 0.3), f);
      // The factor (1 - d/w*0.5) is 1 at the centre line and 0.5 at the water's edge, so the light
      // colour fades toward the banks.
      if (d < w) c = Mix(Hex(0x2A6FB0), Hex(0x7AC8F0), SmoothStep(0.5, 0.8, f) * (1 - d / w * 0.5));
      return c;
    }
    case 2: {
      // The stripes run diagonally with a period of 128 pixels along y. The 9 * n term bends them
      // with the large noise.
      const double ripple = 0.5 + 0.5 * std::sin((x * 0.35 + y) * 2 * kPi / 128 + 9 * n);
      Rgb c = Mix(p.groundDark, p.groundLight, 0.35 + 0.5 * ripple * (0.6 + 0.4 * f));
      // The narrow 0.62..0.66 band gives the rock outcrops a sharp edge.
      double rock = SmoothStep(0.62, 0.66, n);
      return Mix(c, Mix(Darker(p.detail, 0.2), p.detail, f), rock);
    }
    case 3: {
      Rgb c = Mix(p.groundDark, p.groundLight, SmoothStep(0.3, 0.75, n));
      // White foam appears only where n is below about 0.68. The final factor removes it from the
      // sand and the islands.
      c = Mix(c, Rgb{0.9, 0.97, 1}, 0.6 * SmoothStep(0.74, 0.8, f) * (1 - SmoothStep(0.66, 0.7, n)));
      // The layers climb in n: sand from 0.68, green islands from 0.73. Each later Mix covers the
      // earlier ones.
      double sand = SmoothStep(0.68, 0.7, n), green = SmoothStep(0.73, 0.76, n);
      c = Mix(c, p.detail, sand);
      return Mix(c, Mix(Hex(0x3A8A4A), Hex(0x6ABF5A), f), green);
    }
    case 4: {
      const int px = x % kTile, py = y % kTile;
      const uint32_t panel = uint32_t((x / kTile) * 977 + (y / kTile) * 131);
      // The shift by 28 keeps the top 4 bits (0..15) of the hashed panel index. This gives each
      // panel one of 16 brightness steps between 0.45 and 0.60, plus ±0.075 from f.
      Rgb c = Mix(p.groundDark, p.groundLight, 0.45 + 0.15 * ((panel * 2654435761u >> 28) / 15.0) + 0.15 * (f - 0.5));
      // The first two rows and columns of each panel are lit and the last two are shaded, which
      // gives a bevel.
      if (px < 2 || py < 2) c = Lighter(c, 0.25);
      if (px > 61 || py > 61) c = Darker(c, 0.35);
      // Four rivets sit at (7, 7), (56, 7), (7, 56) and (56, 56) inside each panel.
      if ((px == 7 || px == 56) && (py == 7 || py == 56)) c = Lighter(p.detail, 0.2);
      c = Darker(c, 0.3 * SmoothStep(0.55, 0.8, n));  // grime
      // A 64-pixel central channel is darkened by 0.45 at its middle and about 0.35 at its sides.
      // For example, x = 224 gives 0.45 - 0.1 * 31.5/32 = 0.35.
      if (x >= 224 && x < 288) c = Darker(c, 0.45 - 0.1 * std::fabs(x - 255.5) / 32);
      // The two middle columns show a glowing dash on 16 of every 64 rows.
      if (x == 255 || x == 256) c = (y / 16) % 4 == 0 ? p.glow : Lighter(p.groundLight, 0.2);
      return c;
    }
    case 5: {
      Rgb c = Mix(p.groundDark, p.groundLight, SmoothStep(0.2, 0.8, n) * 0.8);
      // The ridge peaks at 1 where the shifted sample is 0.5, so the glowing veins trace thin
      // lines that do not follow n.
      const double ridge = 1 - std::fabs(2 * big(x + 1000, y, 4) - 1);
      c = Mix(c, p.glow, SmoothStep(0.94, 0.985, ridge) * 0.6);
      const uint32_t h = uint32_t((x / 6) * 7919 + (y / 6) * 104729) * 2654435761u;
      // The top 8 bits of the hash fall below 3 in about 3 of 256 six-pixel blocks. Only those
      // blocks where n > 0.5 get a 2 × 2 sparkle.
      if ((h >> 24) < 3 && n > 0.5 && x % 6 < 2 && y % 6 < 2) c = Hex(0xFFE8A0);
      return c;
    }
    default: {
      // This branch covers stage 6 and any stage number not matched above.
      Rgb c = Mix(p.groundDark, p.groundLight, SmoothStep(0.25, 0.8, n) * 0.55);
      c = Mix(c, Darker(p.groundDark, 0.5), SmoothStep(0.7, 0.76, f) * 0.6);
      const double ridge = 1 - std::fabs(2 * big(x + 2000, y, 4) - 1);
      // Lava starts at a ridge value of 0.935. It turns to the bright colour only near the crest
      // (0.96..1), and the 0.8 cap lets the ground show through.
      double lava = SmoothStep(0.935, 0.975, ridge);
      // Glowing but not blazing: the bullets, most of them warm coloured,
      // must stay brighter than the lava they cross.
      return Mix(c, Mix(Hex(0xD8441A), Hex(0xF8A848), SmoothStep(0.96, 1.0, ridge)), lava * 0.8);
    }
  }
}

// Details drawn over the ground, each repeated above and below so the
// picture still joins where it wraps.
template <typename Draw>
void Wrapped(cairo_t* cr, double y, double reach, Draw draw) {
  // Each detail is drawn at up to three copies, shifted one picture height up or down. A copy is
  // skipped when its y ± reach band misses the canvas. For example, y = 20 with reach 40 draws the
  // copy at 20 and the one at 4116, whose band reaches 4076.
  for (double dy : {-double(kHeight), 0.0, double(kHeight)}) {
    if (y + dy + reach < 0 || y + dy - reach > kHeight) continue;
    // Saved restores the transform after each copy, so the translations never add up.
    Saved s(cr);
    cairo_translate(cr, 0, dy);
    // draw runs once for each copy that is drawn.
    draw();
  }
}

void Shadowed(cairo_t* cr, double x, double y, double r, Rgb color, double lift) {
  // The black glow is offset by lift down and to the right, and it is drawn before the disc so the
  // disc covers it.
  Glow(cr, x + lift, y + lift, r * 1.3, Rgb{0, 0, 0}, Rgb{0, 0, 0}, 0.35);
  EllipsePath(cr, x, y, r, r);
  DomeFill(cr, color, x, y, r, 1.2);
}

void Rock(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb color) {
  std::vector<Point> pts;
  // Vertices are evenly spaced by 2π/n. Even at n = 8 (0.785 rad apart), the ±0.2 jitter cannot
  // swap neighbours, so the outline never crosses itself.
  const int n = rng.Int(5, 8);
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * kPi / n + rng.Range(-0.2, 0.2), rr = r * rng.Range(0.7, 1.05);
    pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  // The shadow is offset by 0.3 r and drawn first, so the stone covers it.
  Glow(cr, x + r * 0.3, y + r * 0.3, r * 1.4, Rgb{0, 0, 0}, Rgb{0, 0, 0}, 0.3);
  PolygonPath(cr, pts);
  ShadeFill(cr, color, r, 1.2);
}

void GroundDetails(cairo_t* cr, int stage, const StagePalette& p, const Field& big) {
  // The seed depends only on the stage, so each run scatters the same details.
  Rng rng(1000u + stage);
  const int count = stage == 1 ? 900 : 260;
  for (int i = 0; i < count; ++i) {
    // n is taken from the same big field as the ground, so the tests below place details on
    // matching terrain.
    const double x = rng.Range(0, kWidth), y = rng.Range(0, kHeight), n = big(x, y, 5);
    // A reach of 40 pixels covers the largest detail drawn here, such as a glow of 22 * 1.2
    // pixels.
    Wrapped(cr, y, 40, [&] {
      switch (stage) {
        case 1:
          // Bushes sit only on the forest side of the blend. They are kept 18 pixels beyond the
          // water, which is wider than their largest radius of 13.
          if (n > 0.52 && std::fabs(x - RiverCentre(y)) > RiverWidth(y) + 18) Shadowed(cr, x, y, rng.Range(7, 13), Mix(p.cover, p.groundDark, rng.Range(0, 0.5)), 4);
          break;
        case 2:
          if (i % 3 == 0) Rock(cr, rng, x, y, rng.Range(5, 14), Mix(p.detail, p.groundDark, rng.Uniform()));
          break;
        case 3:
          if (n > 0.72 && i % 2 == 0) Shadowed(cr, x, y, rng.Range(5, 10), Hex(0x4A9A4A), 3);
          break;
        case 4:
          if (i % 4 == 0) {
            // The vent is snapped to the centre of the panel under the random point. It is a
            // 16-pixel dome crossed by five slats 5 pixels apart.
            const double cx = std::floor(x / kTile) * kTile + 32, cy = std::floor(y / kTile) * kTile + 32;
            EllipsePath(cr, cx, cy, 16, 16);
            DomeFill(cr, Darker(p.groundDark, 0.2), cx, cy, 16, 1.5);
            SetColor(cr, Darker(p.groundDark, 0.6));
            cairo_set_line_width(cr, 2);
            for (int k = -2; k <= 2; ++k) {
              cairo_move_to(cr, cx - 11, cy + k * 5);
              cairo_line_to(cr, cx + 11, cy + k * 5);
            }
            cairo_stroke(cr);
          } else if (i % 4 == 1) {
            // The lights line both sides of the central channel (224..288), one pair per 128 rows.
            // The right-hand light is 64 rows lower than the left.
            Glow(cr, 236, std::floor(y / 128) * 128, 9, Rgb{1, 1, 1}, p.glow, 0.9);
            Glow(cr, 276, std::floor(y / 128) * 128 + 64, 9, Rgb{1, 1, 1}, p.glow, 0.9);
          }
          break;
        case 5:
          if (n > 0.45 && i % 2 == 0) {
            const double h = rng.Range(10, 22);
            Glow(cr, x, y, h * 1.2, Lighter(p.glow, 0.3), p.glow, 0.35);
            PolygonPath(cr, {{x, y - h}, {x + h * 0.35, y - h * 0.2}, {x + h * 0.2, y + h * 0.4}, {x - h * 0.25, y + h * 0.35},
                             {x - h * 0.35, y - h * 0.3}});
            ShadeFill(cr, Mix(p.detail, p.glow, 0.4), h, 1.2);
          }
          break;
        default:
          if (i % 2 == 0) {
            const double h = rng.Range(8, 18);
            Glow(cr, x, y + h * 0.3, h, Hex(0xFF8A3A), Hex(0x8A1A0A), 0.4);
            PolygonPath(cr, {{x, y - h}, {x + h * 0.3, y + h * 0.3}, {x - h * 0.3, y + h * 0.3}});
            ShadeFill(cr, Darker(p.detail, 0.5), h, 1.2);
          }
          break;
      }
    });
  }
}

void WriteBackground(const std::string& dir, int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "bg_%02d.bmp", stage);
  // stage must be 1..99 for the name to keep the bg_0N form within 16 bytes.
  Canvas sheet = NewSheet(name);
  const StagePalette& p = PaletteOf(stage);
  // The seeds differ per stage and per field. The periods equal the picture size, so both fields
  // join at the wrap.
  const Field big(10u + stage, 128, kWidth, kHeight), fine(20u + stage, 16, kWidth, kHeight);
  // The per-pixel ground is filled first, and GroundDetails then paints over it through cairo.
  sheet.FillPixels(Rect{0, 0, kWidth, kHeight},
                   [&](int x, int y) { return Argb(Darker(GroundAt(stage, p, big, fine, x, y), kDim[stage - 1])); });
  GroundDetails(sheet.cr(), stage, p, big);
  SaveSheet(sheet, dir, name, true);
}

// Cover tiles, laid out as hai_tiles.h tells.
enum class Mass { kCover, kRock };

Rgb MassColor(int stage, Mass mass, const StagePalette& p, double f, double g) {
  // f is the coarse texture. g, at double frequency, is used only for stage 1 leaves.
  if (mass == Mass::kRock) return Mix(Darker(p.detail, 0.35), p.detail, 0.3 + 0.7 * f);
  switch (stage) {
    case 1: return Mix(Darker(p.cover, 0.35), Lighter(p.cover, 0.2), SmoothStep(0.3, 0.8, g));  // leaves
    case 2: return Mix(Darker(p.groundLight, 0.25), p.groundLight, f);                           // sandstone
    case 3: return Mix(Hex(0xC8DCEC), Hex(0xFFFFFF), SmoothStep(0.25, 0.75, f));                 // cloud
    // Stages 5 and 6 share this sheet: a soft violet haze reads as mist in
    // the caverns and as smoke over the lava, where a dark grain looked like
    // a hole in the picture.
    default: return Mix(Hex(0x56487C), Hex(0x7A6CA6), SmoothStep(0.2, 0.85, f));
  }
}

// Where two open edges meet, clouds and mist round off instead of ending in
// a square corner: the distance to the rim of a quarter circle of radius kR.
double RoundedCorner(double dy, double dx) {
  constexpr double kR = 52;
  // The corner is shaped only within 52 pixels of both open edges; elsewhere a huge value leaves d
  // unchanged. For dx = dy = 20, the result is 52 - hypot(32, 32) ≈ 6.7. At the exact corner the
  // result is negative, so the pixel is clear.
  if (dx >= kR || dy >= kR) return 1e9;
  return kR - std::hypot(kR - dx, kR - dy);
}

void MassTile(Canvas& sheet, const Rect& cell, int stage, Mass mass, int mask, const StagePalette& p) {
  // Textures repeat every tile, so neighbouring tiles meet without a seam.
  const Field edge(50u + stage, 16, kTile, kTile), texture(60u + stage, 8, kTile, kTile);
  const bool soft = (stage == 3 || stage == 5) && mass == Mass::kCover;  // clouds and mist fade out
  const double body = stage == 5 && mass == Mass::kCover ? 0.88 : 1.0;  // ground shows through the mist
  sheet.FillPixels(cell, [&](int gx, int gy) {
    // Each pixel is sampled at its centre, in tile-local coordinates 0.5..63.5.
    const double x = gx - cell.x + 0.5, y = gy - cell.y + 0.5;
    const double far = 1e9;
    // A side whose neighbour is of the same mass counts as infinitely far, so the mass runs
    // through it. For example, mask 5 (above and below) leaves only dLeft and dRight, which gives
    // a vertical strip fading at both sides.
    double dTop = mask & kMaskUp ? far : y, dRight = mask & kMaskRight ? far : kTile - x;
    double dBottom = mask & kMaskDown ? far : kTile - y, dLeft = mask & kMaskLeft ? far : x;
    double d = std::min({dTop, dRight, dBottom, dLeft});
    // If both vertical sides (or both horizontal sides) are closed, the corner argument is 1e9 and
    // nothing is rounded.
    if (soft) d = std::min(d, RoundedCorner(std::min(dTop, dBottom), std::min(dLeft, dRight)));
    // Edge noise wobbles the margin so the outline is not a straight line.
    const double margin = 12 + (soft ? 10 : 8) * edge(x, y, 3);
    // Hard masses fade over about 3 pixels, while clouds and mist fade over 16.
    const double alpha = SmoothStep(margin - (soft ? 10 : 2), margin + (soft ? 6 : 1), d);
    // A fully clear pixel returns 0 at once and skips the texture.
    if (alpha <= 0) return 0u;
    // The doubled coordinates still repeat within the tile, so g also joins seamlessly.
    const double f = texture(x, y, 3), g = texture(x * 2, y * 2, 2);
    Rgb c = MassColor(stage, mass, p, f, g);
    // The shading is 0.4 at the margin and gone 8 pixels further in.
    c = Darker(c, 0.4 * (1 - SmoothStep(margin, margin + 8, d)));  // shaded rim
    return Argb(c, alpha * body);
  });
}

void Prop(cairo_t* cr, const Rect& cell, int stage, int variant, const StagePalette& p) {
  CellScope scope(cr, cell);
  // The seed combines stage and variant, so each prop tile is fixed from run to run.
  Rng rng(300u + stage * 31 + variant);
  switch (stage) {
    case 1:
      // Stage 1 props are clumps of 3 to 5 bushes.
      for (int k = 0; k < 3 + variant % 3; ++k) {
        Shadowed(cr, rng.Range(-14, 14), rng.Range(-14, 14), rng.Range(9, 16), Mix(p.cover, p.groundDark, rng.Uniform() * 0.5), 4);
      }
      break;
    // The rock radius cycles through 16, 19, 22 and 25.
    case 2: Rock(cr, rng, 0, 0, 16 + variant % 4 * 3, Mix(p.detail, p.groundDark, rng.Uniform())); break;
    case 3:
      for (int k = 0; k < 3; ++k) Glow(cr, rng.Range(-12, 12), rng.Range(-10, 10), rng.Range(14, 22), Rgb{1, 1, 1}, Hex(0xC8DCEC), 0.9);
      break;
    // WriteTiles runs only for stages 1, 2, 3 and 5, so this branch draws stage 5 crystals.
    default: {
      const double h = 18 + variant % 4 * 3;
      Glow(cr, 0, 0, h * 1.4, Lighter(p.glow, 0.3), p.glow, 0.4);
      PolygonPath(cr, {{0, -h}, {h * 0.4, -h * 0.2}, {h * 0.25, h * 0.6}, {-h * 0.3, h * 0.55}, {-h * 0.4, -h * 0.3}});
      ShadeFill(cr, Mix(p.detail, p.glow, 0.3), h, 1.5);
      break;
    }
  }
}

void WriteTiles(const std::string& dir, int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "hai_%02d.bmp", stage);
  Canvas sheet = NewSheet(name);
  const StagePalette& p = PaletteOf(stage);
  // The row taken mod 3 selects cover, rock or props, and the column is the mask. For example, i =
  // 53 (row 3) is cover with mask 5. Prop tiles receive the full index i as their variant.
  for (int i = 0; i < 256; ++i) {
    const Rect cell = CellsOf(name, i)[0];
    const int set = ((i / 16) % 3) * 16, k = i % 16;
    if (set == kCoverMass) {
      MassTile(sheet, cell, stage, Mass::kCover, k, p);
    } else if (set == kRockMass) {
      MassTile(sheet, cell, stage, Mass::kRock, k, p);
    } else {
      Prop(sheet.cr(), cell, stage, i, p);
    }
  }
  SaveSheet(sheet, dir, name);
}

}  // namespace

void WriteStageGround(const std::string& dir, int stage) {
  WriteBackground(dir, stage);
  // Only these four stages get a cover tile sheet.
  if (stage == 1 || stage == 2 || stage == 3 || stage == 5) WriteTiles(dir, stage);
}

}  // namespace stage_art
