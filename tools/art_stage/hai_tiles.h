// How the cover tile sheets (hai_0N) are laid out, for whoever writes the
// stage maps. Tile numbers 0..255; rows of 16.
//  - kCoverMass + mask: the stage's cover (canopy, overhang, cloud, mist),
//  - kRockMass + mask: a rock mass,
//    where mask tells which neighbours are of the same mass (bit 0 above,
//    bit 1 right, bit 2 below, bit 3 left), so mask 15 is the inside and a
//    lone tile is mask 0; edges without a neighbour fade out and textures
//    repeat every tile, so tiles chosen this way join seamlessly;
//  - kProps + k (k 0..15): a single object (trees, rocks, puffs, crystals).
// Rows 3..15 repeat these three rows in the same order.
#pragma once

namespace stage_art {

constexpr int kCoverMass = 0;
constexpr int kRockMass = 16;
constexpr int kProps = 32;
constexpr int kMaskUp = 1, kMaskRight = 2, kMaskDown = 4, kMaskLeft = 8;

}  // namespace stage_art
