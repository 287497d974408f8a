// The scenes outside stage play, as the scene sequence calls them.
#pragma once

int TitleMenu();          // 1 Start, 2 Replay; Quit ends the process
int StageSelect();        // mode 0..6
int CharacterSelect();    // character index 0..7
int ContinueScreen();     // 1 to continue
void StageResults();
void GameOverScreen();
void StoryPlayer(const char* scriptPath);
void EndingSequence();
void ShopScreen();
void MusicModeScreen();
void SongScreen(int musicIndex);
