// The start-up of stage play, in one order for the game, its tools, tests and
// benchmarks. What only the game does (the sound data mode, the shop, the
// player settings and the ranking) stays with the game's start-up.
#pragma once

// Where the configuration and the button map come from.
enum class SettingsSource {
  kDefaults,    // the built-in defaults; the save folder is not read
  kSaveFolder,  // the save folder's files, their volumes applied
};

// Whether the game folder's shared assets are loaded; loading needs the kit up.
enum class PlayAssets { kNone, kLoaded };

// The trig and random tables, the configuration and the button map, the world
// state's boot values, then, with assets, the song table, the shared
// pictures, the sound effects and the fonts. A missing picture ends the
// process as in the game.
void StartPlay(SettingsSource settings, PlayAssets assets);
