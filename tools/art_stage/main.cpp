// gen_stage_art OUTPUT_DIR: writes every picture that stage play loads.
#include <cstdio>
#include <string>

#include "art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  using namespace stage_art;
  WriteStartPictures(dir);
  WritePlayerSheet(dir);
  WriteShotSheet(dir);
  WriteBulletSheet(dir);
  WriteEffectSheets(dir);
  WriteItemSheets(dir);
  WriteHudSheets(dir);
  WriteCommonEnemySheet(dir);
  for (int stage = 1; stage <= 6; ++stage) {
    WriteStageEnemySheet(dir, stage);
    WriteBossSheet(dir, stage);
    WriteStageGround(dir, stage);
    WriteStageMessages(dir, stage);
  }
  return 0;
}
