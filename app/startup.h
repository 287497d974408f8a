// The program's start: the kit, the data marker and splash, and every shared
// asset and table, before the scene sequence takes over.
#pragma once

// The entry point's work. Returns -1 when the kit cannot start; otherwise the
// process ends from inside a scene.
int RunGame();
// The replay theatre: plays the replay file at a host path in a window, from
// its first stage to its end, prints the outcome line of replay_pass.h and
// returns 0; 1 (saying why) when the file is no playable replay, -1 when the
// kit cannot start.
int WatchReplay(const char* replayFile);

// The language of this run: the player's last choice, or the locale's when
// there is none. First of all, so that the start-up question is asked in it.
void SetStartLanguage();
// Asks the player whether to start in full screen. Ends the program (code 0)
// when it is asked to end before the question is answered.
bool AskFullScreen();
// Sets up the window, full screen or not, and the kit. -1 when KitInit fails.
int StartKit(bool fullScreen);
// The data-marker check and the splash screen; ends the process when the
// marker is wrong or a splash picture is missing.
void StartupSplash();

// The splash in its steps, as StartupSplash runs them (a timing of the start
// sees its first frame this way).
struct SplashScreen {
  int back = -1, sita = -1, aho = -1;
  int ahoY = 0;
  int frame = 0;
  char videoMemory[64] = {};
};
// The data-marker check and the pictures.
SplashScreen OpenSplash();
// Draws and ends one frame; false, drawing nothing, once every frame was shown.
bool ShowSplashFrame(SplashScreen& splash);
void CloseSplash(const SplashScreen& splash);
// Configuration, volumes, tables, shared pictures, sounds and fonts, the
// player settings and ranking, pool capacities.
void LoadSharedAssets();
// Once the save folder has moved away from the game folder, says where the
// player's files are now kept, until a button is pressed.
void TellWhereFilesAreKept();

// The first line the data marker must hold.
constexpr const char* kDataMarkerLine = "pellunatov100";
