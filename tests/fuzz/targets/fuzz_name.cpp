// The player name and the ranking address: the input holds save\url.txt
// (its first byte is the length of that part) and save\name.dat (the rest).
// Both are read as at start-up; the name then goes where the game sends it:
// the upload query, the name entry screen and the name file.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/kit.h"
#include "records/net_ranking.h"
#include "records/player_name.h"
#include "records/rank_table.h"
#include "records/records.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr int kEntryFrames = 300;

bool HasBlank(const std::string& text) {
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

// An encoded field is printable and can neither start another field nor
// end the query.
void CheckQueryField(const std::string& encoded) {
  for (const char c : encoded) {
    FUZZ_CHECK(c != '&' && c != '#');
    FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t urlBytes = size > 0 ? std::min<size_t>(data[0], size - 1) : 0;
  fuzz::WriteGameFile("save/url.txt", data + (size > 0 ? 1 : 0), urlBytes);
  fuzz::WriteGameFile("save/name.dat", data + (size > 0 ? 1 : 0) + urlBytes,
                      size > 1 + urlBytes ? size - 1 - urlBytes : 0);
  fuzz::StartKit();
  LoadPlayerSettings();
  FUZZ_CHECK(std::memchr(PlayerName, '\0', sizeof PlayerName) != nullptr);
  FUZZ_CHECK(!HasBlank(RankingServerAddress));
  RankingServerAddress.clear();

  // The name as an upload sends it: in the first place of a table.
  ClearRankTable();
  CopyRankText(RankTable[0].name[0], kRankNameBytes, FilterName(PlayerName).c_str(), kPlayerNameLength);
  CheckQueryField(EncodeQueryField(PlayerName));
  const std::string query = BuildUploadQuery(0);
  FUZZ_CHECK(std::count(query.begin(), query.end(), '&') == 6);

  // What the name file gets reads back as the same name.
  const std::string name = PlayerName;
  StorePlayerName(name);
  LoadPlayerSettings();
  RankingServerAddress.clear();
  FUZZ_CHECK(std::strcmp(PlayerName, name.c_str()) == 0);

  if (!fuzz::HaveGameData()) return 0;
  // The entry screen starts from the stored name: delete a character, add
  // one and end.
  uint8_t pads[] = {kPadButton2, 0, kPadRight, 0, kPadButton1, 0, kPadUp, 0, kPadButton1, 0};
  fuzz::RunScene(RunNameEntry, pads, sizeof pads, kEntryFrames);
  FUZZ_CHECK(std::memchr(PlayerName, '\0', sizeof PlayerName) != nullptr);
  return 0;
}
