// gen_stage_art OUTPUT_DIR: writes every picture that stage play loads.
#include <cstdio>
#include <string>

#include "art.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "gen_stage_art <output folder>");
  // Exactly one argument, the output folder, is accepted.
  args.ExpectCount(1, 1);
  const std::string dir = args[0];
  using namespace stage_art;
  // The shared pictures are written once, before the six stage passes.
  WriteStartPictures(dir);
  WritePlayerSheet(dir);
  WriteShotSheet(dir);
  WriteBulletSheet(dir);
  WriteEffectSheets(dir);
  WriteItemSheets(dir);
  WriteHudSheets(dir);
  WriteCommonEnemySheet(dir);
  // There is one pass per stage for stages 1 to 6, matching the six palette rows.
  for (int stage = 1; stage <= 6; ++stage) {
    WriteStageEnemySheet(dir, stage);
    WriteBossSheet(dir, stage);
    WriteStageGround(dir, stage);
    WriteStageMessages(dir, stage);
  }
  return 0;
}
