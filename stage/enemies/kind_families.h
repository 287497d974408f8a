// The installers of the enemy catalogue's families; each registers the
// scripts of its kinds.
#pragma once

void InstallFormationKinds();  // 2, 3, 4
void InstallAirStage1Kinds();  // 30, 31, 32
void InstallAirStage2Kinds();  // 34, 35, 36
void InstallAirStage3Kinds();  // 38, 39, 40
void InstallAirStage4Kinds();  // 50, 51, 52
void InstallAirStage5Kinds();  // 56, 57, 58, 60
void InstallAirStage6Kinds();  // 63, 64, 65, 66, 67
void InstallMidbossKinds();    // 33, 37, 41, 54, 61, 68 and parts 53, 55, 59, 62, 69
void InstallGroundKinds();     // 101..114
void InstallChildKinds();      // 500..510
