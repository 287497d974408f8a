// The game folder: the folder that holds data\ and sound\ (loose or packed
// into data.dat and sound.dat). Each backend sets it before the game runs
// (the SDL backend: the folder ChooseGameFolder finds for its executable;
// the headless backend: whatever the test chooses).
#pragma once

#include <string>

// `installed`: the folder is data installed for every user (never written;
// saves then go to the per-user folder), not a portable game folder.
void SetGameFolder(const std::string& path, bool installed = false);
const std::string& GameFolder();
bool GameFolderIsInstalled();

struct GameFolderChoice {
  std::string folder;
  bool installed = false;
};

// The game folder of a binary that lives in `binaryFolder`:
// - the binary's own folder when it holds the data (a portable game folder,
//   or the build's game folder);
// - otherwise the installed data folder, `dataFromBinary` (a path relative to
//   the binary's folder, fixed when the game is built for installing), when
//   that holds the data;
// - otherwise the binary's own folder again, where the data-marker check
//   then ends the game as for any game folder without its data.
GameFolderChoice ChooseGameFolder(const std::string& binaryFolder,
                                  const std::string& dataFromBinary);
