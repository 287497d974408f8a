// The picture families of the stage side; each writes its files into `dir`.
#pragma once
#include <string>

#include "draw.h"

namespace stage_art {

void WriteStartPictures(const std::string& dir);  // splash_*, wall, rogo_*
void WriteHudSheets(const std::string& dir);      // waku, geji, mes_sys
void WritePlayerSheet(const std::string& dir);    // jiki
void WriteShotSheet(const std::string& dir);      // tama_01
void WriteBulletSheet(const std::string& dir);    // tama_02
void WriteEffectSheets(const std::string& dir);   // bakuhatu, baria
void WriteItemSheets(const std::string& dir);     // item, bonus
void WriteCommonEnemySheet(const std::string& dir);                // teki_00
void WriteStageEnemySheet(const std::string& dir, int stage);      // teki_0N
void WriteBossSheet(const std::string& dir, int stage);            // boss_0N
void WriteStageMessages(const std::string& dir, int stage);        // mes_0N
void WriteStageGround(const std::string& dir, int stage);          // bg_0N, hai_0N

// A transparent canvas the size the cut table asks of this sheet.
Canvas NewSheet(const std::string& name);
// Writes the canvas as data file `name`; a write failure ends the generator.
void SaveSheet(const Canvas& canvas, const std::string& dir, const std::string& name, bool opaque24 = false);

}  // namespace stage_art
