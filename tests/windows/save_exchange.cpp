// Writes or reads the player's files through the game's own code, to show
// that a file written on one host loads on the other:
//
//   save_exchange write <game folder>   fills save/config.dat, rank_list2.dat
//                                       and replay_01.dat with varied values
//   save_exchange read <game folder>    loads them and prints every value
//
// The Windows tests write on one host and read on both: the two readings
// must be the same lines as the writer's own reading.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/config.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "records/rank_table.h"
#include "records/records.h"
#include "records/replay_file.h"
#include "tools/common/cli_args.h"

namespace {

uint8_t ReplayRecord[kReplayInputBytes];

// Values that differ from word to word and from the defaults, negative ones
// among them, so that a byte-order or offset fault shows.
int32_t Varied(int i) { return int32_t(uint32_t(i) * 2654435761u) >> (i % 5); }

void WriteFiles() {
  for (int w = 0; w < kConfigWords; ++w) ConfigRecord[w] = Varied(w);
  SaveConfig();

  ClearRankTable();
  for (int r = 0; r < kRankPlaces; r += 7) {
    for (int t = 0; t < kRankTables; ++t) {
      RankRow& row = RankTable[r];
      row.score[t] = Varied(r * kRankTables + t);
      row.character[t] = (r + t) % 8;
      row.frameRate[t] = 50 + r % 11;
      const std::string name = "P" + std::to_string(r) + "T" + std::to_string(t);
      CopyRankText(row.name[t], kRankNameBytes, name.c_str(), kRankNameBytes - 1);
      CopyRankText(row.date[t], kRankDateBytes, "2026/12/14", kRankDateBytes - 1);
      row.breakdown[t][r % 8][t] = Varied(r + t);
    }
  }
  SaveRankFile();

  ReplayHeader header{};
  std::strcpy(header.name, "EXCHANGE");
  header.score = 1234567;
  header.character = 5;
  header.stageSelect = 0;
  header.invulnSetting = 12;
  header.shotPowerSetting = 34;
  header.year = 2026;
  header.month = 12;
  header.day = 14;
  for (int i = 0; i < kReplayInputBytes; ++i) ReplayRecord[i] = uint8_t(Varied(i));
  if (WriteReplayFile(ReplaySlotPath(1).c_str(), header, ReplayRecord) != 0) {
    std::fprintf(stderr, "save_exchange: the replay could not be written\n");
  }
}

void PrintFiles() {
  LoadConfig();
  std::printf("config");
  for (int w = 0; w < kConfigWords; ++w) std::printf(" %d", ConfigRecord[w]);
  std::printf("\n");

  LoadRankFile();
  for (int r = 0; r < kRankPlaces; ++r) {
    for (int t = 0; t < kRankTables; ++t) {
      const RankRow& row = RankTable[r];
      const RankEntryTexts texts = EntryTexts(row, t);
      uint32_t breakdown = 0;
      for (const auto& stage : row.breakdown[t]) {
        for (int32_t v : stage) breakdown = breakdown * 31 + uint32_t(v);
      }
      std::printf("rank %d %d: %d %d %d %s %s %u\n", r, t, row.score[t], row.character[t],
                  row.frameRate[t], texts.name, texts.date, breakdown);
    }
  }

  ReplayHeader header{};
  const std::string slot = HostPath(ReplaySlotPath(1).c_str());
  if (ReadReplayFile(slot, &header, ReplayRecord) != ReplayRead::kLoaded) {
    std::printf("replay: not loaded\n");
    return;
  }
  uint32_t record = 0;
  for (uint8_t byte : ReplayRecord) record = record * 31 + byte;
  std::printf("replay %s %d %d %d %d %d %d/%d/%d %u\n", header.name, header.score,
              header.character, header.stageSelect, header.invulnSetting, header.shotPowerSetting,
              header.year, header.month, header.day, record);
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "save_exchange write|read <game folder>");
  args.ExpectCount(2, 2);
  const std::string action = args[0];
  if (action != "write" && action != "read") args.Fail("write or read, not \"" + action + "\"");
  headless::Reset();
  SetGameFolder(args[1]);
  if (action == "write") {
    WriteFiles();
  } else {
    PrintFiles();
  }
  return 0;
}
