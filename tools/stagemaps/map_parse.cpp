// Reads the text source of a stage map. The grammar is in
// assets/maps/README.md; in short:
//   stage N
//   layer L        followed by 64 rows of 8 cells (L = 0, 1 or 2)
//   placements     followed by lines "row col code param"
// with ';' starting a comment.
#include <cctype>
#include <charconv>
#include <sstream>

#include "hai_tiles.h"
#include "stage_map.h"

namespace maps {
namespace {

// Cell tokens that stand for a tile the compiler works out: the masses join
// their neighbours, so the source only draws their outline.
constexpr std::string_view kCoverMassToken = "##";
constexpr std::string_view kRockMassToken = "xx";
// '==' gives the road tile directly, the same byte as the hex cell '00', with no neighbour mask.
constexpr std::string_view kRoadToken = "==";
constexpr uint8_t kRoadTile = 0;
// Marks, kept apart from real tile numbers until the masks are known.
constexpr uint8_t kCoverMark = 0xF0, kRockMark = 0xF1;

// Splits on whitespace; the views point into s, so they last only as long as the line text Run
// holds.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The whole word must parse, so '12a' or an empty word fails; a leading '-' is accepted, so
// callers check ranges.
bool ToInt(std::string_view w, int* value, int base = 10) {
  if (w.empty()) return false;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *value, base);
  return ec == std::errc() && end == w.data() + w.size();
}

std::string Quote(std::string_view w) { return "'" + std::string(w) + "'"; }

// Run feeds each line to Line, which dispatches on the section and the first word; results and
// faults collect in result_.
class Parser {
 public:
  ParseResult Run(std::string_view source) {
    std::istringstream in{std::string(source)};
    std::string raw;
    while (std::getline(in, raw)) {
      // Counted before comments are stripped, so messages name true source lines.
      ++line_;
      std::string_view text = raw;
      if (size_t semi = text.find(';'); semi != std::string_view::npos) text = text.substr(0, semi);
      std::vector<std::string_view> words = Words(text);
      if (!words.empty()) Line(words);
    }
    // The source ended inside a grid, so the last layer was cut short.
    if (section_ == Section::kGrid) {
      Error(0, "layer " + std::to_string(gridLayer_) + " has " + std::to_string(gridRow_) +
                   " rows; it needs " + std::to_string(kMapRows));
    }
    if (result_.map.stage == 0) Error(0, "no 'stage N' line");
    // Runs even when faults were found, so mass marks never reach the returned map.
    ResolveMasses();
    return std::move(result_);
  }

 private:
  enum class Section { kNone, kGrid, kPlacements };

  void Error(int line, std::string text) { result_.errors.push_back({line, std::move(text)}); }

  void Line(const std::vector<std::string_view>& w) {
    // Inside a grid every line is a row, so a 'stage' or 'placements' line there is reported as a
    // bad row.
    if (section_ == Section::kGrid) return GridRow(w);
    if (w[0] == "stage") return StageLine(w);
    if (w[0] == "layer") return LayerLine(w);
    // Once here, lines stay placements until a 'layer' starts a grid; after that grid, a new
    // 'placements' line is needed.
    if (w[0] == "placements" && w.size() == 1) {
      section_ = Section::kPlacements;
      return;
    }
    if (section_ == Section::kPlacements) return PlacementLine(w);
    Error(line_, "expected 'stage', 'layer' or 'placements', found " + Quote(w[0]));
  }

  void StageLine(const std::vector<std::string_view>& w) {
    int stage = 0;
    if (w.size() != 2 || !ToInt(w[1], &stage) || stage < 1 || stage > 6) {
      return Error(line_, "the stage line is 'stage N' with N from 1 to 6");
    }
    // The first stage line wins.
    if (result_.map.stage != 0) return Error(line_, "a second stage line");
    result_.map.stage = stage;
    result_.map.stageLine = line_;
  }

  void LayerLine(const std::vector<std::string_view>& w) {
    int layer = -1;
    if (w.size() != 2 || !ToInt(w[1], &layer) || layer < 0 || layer >= kTileLayers) {
      return Error(line_, "the tile layers are 'layer 0', 'layer 1' and 'layer 2' "
                          "(placements have a section of their own)");
    }
    // A repeated layer does not open a grid, so its rows are read as ordinary lines and reported.
    if (seenLayer_[layer]) return Error(line_, "layer " + std::to_string(layer) + " given twice");
    seenLayer_[layer] = true;
    section_ = Section::kGrid;
    gridLayer_ = layer;
    gridRow_ = 0;
  }

  void GridRow(const std::vector<std::string_view>& w) {
    // A row with the wrong cell count still takes a row index, so later rows keep their places.
    if (w.size() != kMapColumns) {
      Error(line_, "a map row has " + std::to_string(kMapColumns) + " cells, this one has " +
                       std::to_string(w.size()));
    } else {
      for (int c = 0; c < kMapColumns; ++c) {
        int tile = Cell(w[c]);
        if (tile >= 0) result_.map.tiles[gridLayer_][gridRow_][c] = static_cast<uint8_t>(tile);
      }
    }
    if (++gridRow_ == kMapRows) section_ = Section::kNone;
  }

  // The byte of one cell, or -1 after reporting a bad token.
  int Cell(std::string_view token) {
    if (token == "..") return kEmptyCell;
    if (token == kCoverMassToken) return kCoverMark;
    if (token == kRockMassToken) return kRockMark;
    if (token == kRoadToken) return kRoadTile;
    int tile = 0;
    // Kept below kEmptyCell and kCoverMark, so a written tile is never mistaken for an empty cell
    // or a mass mark.
    if (token.size() == 2 && ToInt(token, &tile, 16) && tile < kEmptyCell && tile < kCoverMark) {
      return tile;
    }
    Error(line_, "bad cell " + Quote(token) +
                     ": use '..', two hex digits 00..EF, '##' (cover), 'xx' (rock) or '==' (road)");
    return -1;
  }

  void PlacementLine(const std::vector<std::string_view>& w) {
    Placement p;
    p.line = line_;
    if (w.size() != 4 || !ToInt(w[0], &p.row) || !ToInt(w[1], &p.col) || !ToInt(w[2], &p.code)) {
      return Error(line_, "a placement is 'row col code param' (param a number or '-')");
    }
    if (w[3] == "-") {
      p.param = kEmptyCell;
    } else if (!ToInt(w[3], &p.param) || p.param < 0 || p.param > 254) {
      return Error(line_, "the parameter is a number 0..254 or '-'");
    }
    // Only a line's first fault is reported; what a code means is left to CheckMap.
    if (p.row < 0 || p.row >= kMapRows || p.col < 0 || p.col >= kMapColumns) {
      return Error(line_, "row must be 0..63 and column 0..7");
    }
    if (p.code < 0 || p.code > 254) return Error(line_, "the code must be 0..254");
    result_.map.placements.push_back(p);
  }

  void ResolveMasses() {
    for (StageMap::Grid& grid : result_.map.tiles) {
      // Neighbours are read from this copy: resolving in place would turn visited marks into tiles
      // that no longer count as joined.
      const StageMap::Grid marks = grid;
      for (int r = 0; r < kMapRows; ++r) {
        for (int c = 0; c < kMapColumns; ++c) {
          const uint8_t mark = marks[r][c];
          if (mark != kCoverMark && mark != kRockMark) continue;
          auto same = [&](int rr, int cc) {
            return rr >= 0 && rr < kMapRows && cc >= 0 && cc < kMapColumns && marks[rr][cc] == mark;
          };
          // Only the same mark joins, so cover beside rock stays apart; cover to the right and
          // below, for example, gives kCoverMass + kMaskRight + kMaskDown.
          int mask = (same(r - 1, c) ? stage_art::kMaskUp : 0) |
                     (same(r, c + 1) ? stage_art::kMaskRight : 0) |
                     (same(r + 1, c) ? stage_art::kMaskDown : 0) |
                     (same(r, c - 1) ? stage_art::kMaskLeft : 0);
          int base = mark == kCoverMark ? stage_art::kCoverMass : stage_art::kRockMass;
          grid[r][c] = static_cast<uint8_t>(base + mask);
        }
      }
    }
  }

  ParseResult result_;
  int line_ = 0;
  Section section_ = Section::kNone;
  // The layer being filled and its next row, meaningful while section_ is kGrid.
  int gridLayer_ = 0;
  int gridRow_ = 0;
  bool seenLayer_[kTileLayers] = {};
};

}  // namespace

// Every cell starts empty, so layers never given and cells with bad tokens compile as kEmptyCell.
StageMap::StageMap() {
  for (Grid& g : tiles) {
    for (auto& row : g) row.fill(kEmptyCell);
  }
}

// A fresh Parser per call, so no line count or section carries over.
ParseResult ParseMap(std::string_view source) { return Parser().Run(source); }

}  // namespace maps
