// The four bitmap font sheets: 16 x 16 cells, one per byte code, white
// glyphs with a dark edge so that texts read over any background.
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "bmp_writer.h"
#include "canvas.h"
#include "front_art.h"
#include "tiny_font.h"
#include "unifont.h"

namespace art {
namespace {

constexpr uint32_t kFillPixel = 0xFFFFFFFF;
constexpr uint32_t kEdgePixel = 0xFF16122C;
const Rgba kFill = Hex(0xFFFFFF);
const Rgba kEdge = Hex(0x16122C);

bool IsPrinted(int code) { return (code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF); }

// The full-width forms of the half-width katakana 0xA1..0xDD; squeezed into
// the cell they read far better than the half-width designs. The two voicing
// marks 0xDE and 0xDF are drawn by hand (DrawVoicingMark).
const char* const kWideKana[61] = {
    "。", "「", "」", "、", "・", "ヲ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ", "ー",
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ",
    "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ",
    "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ン"};

uint32_t UnicodeOf(int code) { return code < 0x80 ? uint32_t(code) : 0xFF61 + (code - 0xA1); }

// --- pixel faces (8x16 from Unifont, 6x8 hand drawn) ---

struct PixelFace {
  const char* file;
  int cellW, cellH;
  std::function<bool(int code, int x, int y)> ink;  // x, y inside the cell
  std::vector<std::pair<int, int>> edge;  // offsets that get the dark edge
};

bool WritePixelSheet(const std::string& dataDir, const PixelFace& face) {
  const int w = face.cellW * 16, h = face.cellH * 16;
  std::vector<uint32_t> px(size_t(w) * h, 0);
  for (int code = 0; code < 256; ++code) {
    if (!IsPrinted(code)) continue;
    const int ox = (code % 16) * face.cellW, oy = (code / 16) * face.cellH;
    auto inked = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < face.cellW && y < face.cellH && face.ink(code, x, y);
    };
    for (int y = 0; y < face.cellH; ++y) {
      for (int x = 0; x < face.cellW; ++x) {
        uint32_t& p = px[size_t(oy + y) * w + ox + x];
        if (inked(x, y)) {
          p = kFillPixel;
          continue;
        }
        for (auto [dx, dy] : face.edge) {
          if (inked(x - dx, y - dy)) p = kEdgePixel;
        }
      }
    }
  }
  return gen::WriteBmp32(dataDir + "/" + face.file, w, h, px.data());
}

bool MakeUnifontSheet(const std::string& dataDir) {
  std::set<uint32_t> wanted;
  for (int code = 0; code < 256; ++code) {
    if (IsPrinted(code)) wanted.insert(UnicodeOf(code));
  }
  auto glyphs = ReadUnifont("/usr/share/unifont/unifont.hex", wanted);
  if (glyphs.size() != wanted.size()) return false;
  PixelFace face{"font_08x16_qev.bmp", 8, 16,
                 [&](int code, int x, int y) {
                   const UnifontGlyph& g = glyphs.at(UnicodeOf(code));
                   return g.width == 8 && g.At(x, y);
                 },
                 {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
  return WritePixelSheet(dataDir, face);
}

bool MakeTinySheet(const std::string& dataDir) {
  // The 5x7 face fills the cell's top-left; the spare column and row carry a
  // drop shadow, which is all the edge a cell this small has room for.
  PixelFace face{"font_06x08_qev.bmp", 6, 8,
                 [](int code, int x, int y) {
                   const uint8_t* rows = TinyGlyphRows(uint8_t(code));
                   return rows && x < 5 && y < 7 && ((rows[y] >> (4 - x)) & 1);
                 },
                 {{1, 0}, {0, 1}, {1, 1}}};
  return WritePixelSheet(dataDir, face);
}

// --- vector faces (16x16 and 32x32) ---

struct VectorFace {
  const char* file;
  int cell;
  double width;        // widest glyph body, chosen from the font's advance
  double edge;         // dark edge width
  double latinEm, latinBaseline;
  double kanaEm, kanaBaseline;
};

void DrawVectorGlyph(cairo_t* cr, const VectorFace& f, int code, double ox, double oy) {
  TextStyle s;
  s.outline = kEdge;
  s.outlineWidth = f.edge;
  s.fill = kFill;
  s.align = Align::kCentre;
  std::string text;
  double baseline;
  if (code < 0x80) {
    s.family = "DejaVu Sans";
    s.bold = true;
    s.size = f.latinEm;
    baseline = f.latinBaseline;
    text = std::string(1, char(code));
  } else {
    s.family = "IPAGothic";
    s.size = f.kanaEm;
    s.thicken = f.cell / 24.0;
    baseline = f.kanaBaseline;
    text = kWideKana[code - 0xA1];
  }
  double natural = TextWidth(cr, text, s);
  if (natural > f.width) s.scaleX = f.width / natural;
  DrawText(cr, text, ox + f.cell / 2.0, oy + baseline - TextBaseline(cr, s), s);
}

// The voicing marks stand in a cell of their own after their kana, so they
// are drawn small and at the left edge of the glyph body, up against the kana
// before them, as a kana's own marks would sit.
void DrawVoicingMark(cairo_t* cr, const VectorFace& f, int code, double ox, double oy) {
  const double u = f.cell / 16.0;
  const double left = ox + (f.cell - f.width) / 2 + 0.6 * u;
  cairo_new_path(cr);
  if (code == 0xDE) {
    for (double dx : {0.0, 2.6 * u}) {
      cairo_move_to(cr, left + dx, oy + 2.4 * u);
      cairo_line_to(cr, left + dx + 1.2 * u, oy + 5.4 * u);
    }
  } else {
    cairo_arc(cr, left + 1.9 * u, oy + 3.6 * u, 1.6 * u, 0, 2 * M_PI);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kEdge);
  cairo_set_line_width(cr, 1.3 * u + 2 * f.edge);
  cairo_stroke_preserve(cr);
  SetColour(cr, kFill);
  cairo_set_line_width(cr, 1.3 * u);
  cairo_stroke(cr);
}

// Name entry cell 0x80: a backspace key, a left-pointing tag with a cross.
void DrawDeleteMark(cairo_t* cr, double ox, double oy, double cell) {
  const double u = cell / 32.0;
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, u, u);
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 16);
  cairo_line_to(cr, 11, 7);
  cairo_line_to(cr, 29, 7);
  cairo_line_to(cr, 29, 25);
  cairo_line_to(cr, 11, 25);
  cairo_close_path(cr);
  cairo_move_to(cr, 15, 11.5);
  cairo_line_to(cr, 24, 20.5);
  cairo_move_to(cr, 24, 11.5);
  cairo_line_to(cr, 15, 20.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kEdge);
  cairo_set_line_width(cr, 6.5);
  cairo_stroke_preserve(cr);
  SetColour(cr, kFill);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Name entry cell 0x81: the word END on a key cap.
void DrawEndMark(cairo_t* cr, double ox, double oy, double cell) {
  const double u = cell / 32.0;
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, u, u);
  RoundedRectPath(cr, 2, 6, 28, 20, 4);
  SetColour(cr, kEdge);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  SetColour(cr, kFill);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TextStyle s;
  s.family = "DejaVu Sans Condensed";
  s.bold = true;
  s.size = 11;
  s.align = Align::kCentre;
  s.outline = kEdge;
  s.outlineWidth = 1.2;
  DrawText(cr, "END", 16, 16 - s.size * 0.62, s);
  cairo_restore(cr);
}

bool MakeVectorSheet(const std::string& dataDir, const VectorFace& face, bool withEntryMarks) {
  Canvas sheet(face.cell * 16, face.cell * 16);
  cairo_t* cr = sheet.cr();
  for (int code = 0; code < 256; ++code) {
    const double ox = (code % 16) * face.cell, oy = (code / 16) * face.cell;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, face.cell, face.cell);
    cairo_clip(cr);
    if (code == 0xDE || code == 0xDF) {
      DrawVoicingMark(cr, face, code, ox, oy);
    } else if (IsPrinted(code) && code != 0x20) {
      DrawVectorGlyph(cr, face, code, ox, oy);
    }
    if (withEntryMarks && code == 0x80) DrawDeleteMark(cr, ox, oy, face.cell);
    if (withEntryMarks && code == 0x81) DrawEndMark(cr, ox, oy, face.cell);
    cairo_restore(cr);
  }
  return sheet.SaveBmp32(dataDir + "/" + face.file);
}

}  // namespace

bool MakeFontSheets(const std::string& dataDir) {
  // Font 1 sets the 16x16 glyphs 12 pixels apart and font 2 the 32x32 ones 24
  // apart, so the glyph bodies stay within those advances.
  const VectorFace medium{"font_16x16_qev.bmp", 16, 10.5, 1.1, 12.5, 12.2, 14, 13.4};
  const VectorFace large{"font_32x32_qev.bmp", 32, 21.5, 2.0, 25, 24.2, 27.5, 26.8};
  bool ok = MakeUnifontSheet(dataDir);
  ok = MakeVectorSheet(dataDir, medium, false) && ok;
  ok = MakeVectorSheet(dataDir, large, true) && ok;
  ok = MakeTinySheet(dataDir) && ok;
  return ok;
}

}  // namespace art
