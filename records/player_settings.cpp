// The player name and the ranking address, read at start-up, and the name
// file written after every name entry.
#include <cstring>
#include <iterator>
#include <sstream>

#include "core/save_file.h"
#include "platform/kit.h"
#include "records/player_name.h"
#include "records/records.h"

char PlayerName[kPlayerNameLength + 1];
bool PlayerNameChosen = false;
int NameEntryGrid[kNameGridCells];
std::string RankingServerAddress;

namespace {

constexpr const char* kNameFile = "save\\name.dat";
constexpr const char* kDefaultName = "TEST";
constexpr size_t kTextFileMaxBytes = 65536;
constexpr const char* kReplacementName = "Nanasi";
// Compared whole and case-sensitively, so only these exact names are replaced.
constexpr const char* kRefusedNames[] = {"00000000", "SEX", "MANKO", "AHO", "BAKA", "CHINKO", "0"};

// The first whitespace-delimited word of a text file; false when the file
// cannot be opened.
bool ReadFirstWord(const char* gamePath, std::string* word) {
  std::string bytes;
  if (ReadRegularFile(HostPath(gamePath), kTextFileMaxBytes, &bytes) != FileRead::kDone) {
    return false;
  }
  word->clear();
  // Skips leading blanks, stops at the next; an empty file still returns true with an empty word.
  std::istringstream(bytes) >> *word;
  return true;
}

void SetPlayerName(const std::string& name) {
  std::memset(PlayerName, 0, sizeof PlayerName);
  // The memset leaves a terminator after at most 8 copied characters: ABCDEFGHIJ is kept as
  // ABCDEFGH.
  name.copy(PlayerName, kPlayerNameLength);
}

void FillNameEntryGrid() {
  // Cells 0 to 42 get the consecutive codes from '0' (0x30) to 'Z' (0x5A).
  for (int cell = 0; cell < kDeleteCell - 1; ++cell) NameEntryGrid[cell] = 0x30 + cell;
  NameEntryGrid[kDeleteCell - 1] = '_';
  // Above 127, these only pick glyphs for the delete and end cells; Confirm never appends them.
  NameEntryGrid[kDeleteCell] = 0x80;
  NameEntryGrid[kEndCell] = 0x81;
}

}  // namespace

std::string FilterName(const std::string& name) {
  if (name.empty()) return kReplacementName;
  for (const char* refused : kRefusedNames) {
    if (name == refused) return kReplacementName;
  }
  return name;
}

void StorePlayerName(const std::string& name) {
  SetPlayerName(name);
  PlayerNameChosen = true;
  // Only the characters are written, without the terminating zero.
  SaveGameFile(kNameFile, PlayerName, std::strlen(PlayerName));
}

void LoadPlayerSettings() {
  FillNameEntryGrid();
  if (!ReadFirstWord(kRankingAddressFile, &RankingServerAddress)) RankingServerAddress.clear();
  std::string name;
  PlayerNameChosen = ReadFirstWord(kNameFile, &name);
  SetPlayerName(PlayerNameChosen ? name : kDefaultName);
}
