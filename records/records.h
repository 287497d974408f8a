// Rankings, the player name and replays, as the scene sequence calls them.
#pragma once

void LoadPlayerSettings();
void LoadRankFile();
void InsertRankEntry(int mode, int score, int character);
void SortRankTable(int mode);
void SaveRankFile();
int ReplayLoadMenu();  // 0 when left without a replay
void ReplaySaveMenu();
