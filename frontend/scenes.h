// The scenes outside stage play, as the scene sequence calls them.
#pragma once

// What the title menu leaves with: a new game or a replay. Its Quit item ends
// the process instead.
enum class TitleChoice : int { kStart = 1, kReplay = 2 };

// The ranking item runs rankingMenu, which the scene sequence hands in from
// the records screens.
TitleChoice TitleMenu(void (*rankingMenu)());
int StageSelect();        // mode 0..6
int CharacterSelect();    // character index 0..7
int ContinueScreen();     // 1 to continue
void StageResults();
void GameOverScreen();
void StoryPlayer(const char* scriptPath);
// The opening story of a new story game, before its first stage: not after a
// continue, not in a replay.
void OpeningStory();
void EndingSequence();
void ShopScreen();
void MusicModeScreen();
void SongScreen(int musicIndex);
