// The placement codes a stage map may use: the common air and ground
// enemies, and each stage's own set of sixteen codes.
#pragma once
#include <string_view>

namespace maps {

enum class Role { kCommon, kStageEnemy, kMidboss, kBoss };

struct CodeInfo {
  int code;
  int kind;             // the enemy kind the code places
  int stage;            // 0 for the common codes, else the stage whose set holds it
  Role role;
  std::string_view name;
};

// nullptr when no enemy answers to the code.
const CodeInfo* FindCode(int code);

// The code of the stage's boss (stage 1..6).
int BossCode(int stage);

// What the placement parameter means to the code, checked by the validator.
enum class ParamUse {
  kNone,        // the enemy ignores it: written '-'
  kPathRow2,    // formation path rows 0..1
  kPathRow4,    // orb formation path rows 0..3
  kConvoy,      // direction (low nibble 0, 4, 8, 12) and start delay (high nibble, seconds)
};
ParamUse ParamUseOf(int code);

}  // namespace maps
