// The player's registered name: read at start-up, changed only on the name
// entry screen, stored with rankings, replays and uploads.
#pragma once

#include <string>

constexpr int kPlayerNameLength = 8;
extern char PlayerName[kPlayerNameLength + 1];
// Whether the name is the player's own (read from save\name.dat or entered)
// rather than the stand-in of a first start.
extern bool PlayerNameChosen;

// The characters of the name entry grid, 16 per row; the last two cells are
// the delete and end cells.
constexpr int kNameGridCells = 46;
constexpr int kDeleteCell = 44;
constexpr int kEndCell = 45;
extern int NameEntryGrid[kNameGridCells];

// The address prefix of the ranking server (first word of save\url.txt).
extern std::string RankingServerAddress;
constexpr const char* kRankingAddressFile = "save\\url.txt";

// The name a finished entry is stored as: empty names and a few words become
// "Nanasi".
std::string FilterName(const std::string& name);
// Copies `name` (at most 8 characters) into PlayerName and writes save\name.dat.
void StorePlayerName(const std::string& name);

// The name entry screen; on return PlayerName and save\name.dat hold the new
// name.
void RunNameEntry();
