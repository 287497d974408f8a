// The checks that keep a stage map playable.
#include <algorithm>
#include <array>

#include "map_codes.h"
#include "stage_map.h"

namespace maps {
namespace {

std::string Num(int v) { return std::to_string(v); }

void CheckCode(const StageMap& map, const Placement& p, std::vector<Diagnostic>& errors) {
  const MapCode* info = FindMapCode(p.code);
  if (info == nullptr) {
    errors.push_back({p.line, "unknown placement code " + Num(p.code)});
    return;
  }
  if (info->stage != 0 && info->stage != map.stage) {
    errors.push_back({p.line, "code " + Num(p.code) + " (" + std::string(info->name) +
                                  ") belongs to stage " + Num(info->stage) +
                                  "'s set; this map is stage " + Num(map.stage)});
  }
  const std::string what = "code " + Num(p.code) + " (" + std::string(info->name) + ")";
  switch (info->param) {
    case MapParam::kNone:
      if (p.param != kEmptyCell) errors.push_back({p.line, what + " takes no parameter; write '-'"});
      break;
    case MapParam::kPathRow2:
      if (p.param > 1) errors.push_back({p.line, what + " flies path row 0 or 1"});
      break;
    case MapParam::kPathRow4:
      if (p.param > 3) errors.push_back({p.line, what + " flies path rows 0..3"});
      break;
    case MapParam::kConvoy:
      if (p.param != kEmptyCell && p.param % 4 != 0) {
        errors.push_back({p.line, what + " heads right, down, left or up: the low nibble is "
                                         "0, 4, 8 or 12"});
      }
      break;
  }
}

// A convoy follows the road tiles of layer 1 and turns right wherever the
// tile ahead is empty. Walk it cell by cell, with the ground scrolling half a
// pixel a frame under it, until it is off the screen. Every convoy leaves in
// the end, carried by the ground, but one whose road ends in a dead end turns
// round and shuttles to and fro, which is a fault of the road.
void CheckConvoy(const StageMap& map, const Placement& p, std::vector<Diagnostic>& errors) {
  const StageMap::Grid& road = map.tiles[1];
  auto isRoad = [&](int r, int c) {
    return r >= 0 && r < kMapRows && c >= 0 && c < kMapColumns && road[r][c] != kEmptyCell;
  };
  const std::string where = "convoy at row " + Num(p.row) + ", column " + Num(p.col);
  if (!isRoad(p.row, p.col)) {
    errors.push_back({p.line, where + " has no road under it (layer 1)"});
    return;
  }
  const int param = p.param == kEmptyCell ? 4 : p.param;
  static constexpr std::array<std::array<int, 2>, 4> kStep = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  int dir = (param % 16) / 4;  // 0 right, 1 down, 2 left, 3 up; turning right adds 1
  int r = p.row, c = p.col;
  // Frames since placement: the start delay is spent riding the ground.
  int frames = (param / 16) * 60;
  constexpr int kFramesPerCell = 64;
  // Screen y in half pixels; it is placed 128 pixels above the top.
  auto onScreen = [&] {
    int y2 = (r - p.row) * 128 - 256 + frames;
    return y2 <= 2 * (480 + 128) && y2 >= 2 * -128;
  };
  std::array<std::array<bool, kMapColumns>, kMapRows> visited{};
  visited[r][c] = true;
  while (onScreen()) {
    int turns = 0;
    while (!isRoad(r + kStep[dir][0], c + kStep[dir][1]) && turns < 4) {
      dir = (dir + 1) % 4;
      ++turns;
    }
    r += kStep[dir][0];
    c += kStep[dir][1];
    if (turns == 4 || visited[r][c]) {
      errors.push_back({p.line, where + " meets a dead end of its road near row " + Num(r) +
                                    ", column " + Num(c) + ": the road must lead off the screen"});
      return;
    }
    visited[r][c] = true;
    frames += kFramesPerCell;
  }
}

void CheckBoss(const StageMap& map, std::vector<Diagnostic>& errors) {
  const int boss = BossCode(map.stage);
  std::vector<Placement> order = PlayOrder(map);
  auto it = std::find_if(order.begin(), order.end(), [&](const Placement& p) { return p.code == boss; });
  if (it == order.end()) {
    errors.push_back({0, "no boss: stage " + Num(map.stage) + " needs a placement of code " +
                             Num(boss)});
    return;
  }
  for (auto other = std::next(it); other != order.end(); ++other) {
    if (other->code == boss) {
      errors.push_back({other->line, "a second boss (the first is on line " + Num(it->line) + ")"});
    } else {
      errors.push_back({other->line, "placed after the boss (line " + Num(it->line) +
                                         "): the boss must be the last placement, at the top"});
    }
  }
}

}  // namespace

std::vector<Placement> PlayOrder(const StageMap& map) {
  std::vector<Placement> order = map.placements;
  std::stable_sort(order.begin(), order.end(), [](const Placement& a, const Placement& b) {
    return a.row != b.row ? a.row > b.row : a.col < b.col;
  });
  return order;
}

std::vector<Diagnostic> CheckMap(const StageMap& map) {
  std::vector<Diagnostic> errors;
  std::array<std::array<int, kMapColumns>, kMapRows> taken{};
  for (size_t i = 0; i < map.placements.size(); ++i) {
    const Placement& p = map.placements[i];
    if (i == kSpawnEntries) {
      errors.push_back({p.line, "more than " + Num(kSpawnEntries) + " placements"});
    }
    if (int& first = taken[p.row][p.col]; first != 0) {
      errors.push_back({p.line, "row " + Num(p.row) + ", column " + Num(p.col) +
                                    " already holds the placement of line " + Num(first)});
    } else {
      first = p.line;
    }
    CheckCode(map, p, errors);
    if (p.code == 16) CheckConvoy(map, p, errors);
  }
  if (map.stage != 0) CheckBoss(map, errors);
  std::stable_sort(errors.begin(), errors.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return errors;
}

std::vector<Diagnostic> ParseAndCheck(std::string_view source, StageMap* out) {
  ParseResult parsed = ParseMap(source);
  std::vector<Diagnostic> errors = std::move(parsed.errors);
  if (errors.empty()) errors = CheckMap(parsed.map);
  if (out != nullptr) *out = std::move(parsed.map);
  return errors;
}

}  // namespace maps
