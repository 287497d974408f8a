// The front-end picture generator: fonts, the data marker and every picture
// of the menus and scenes outside stage play. Each function writes its files
// into the game's data folder and returns false if one could not be written.
#pragma once
#include <string>

#include "front_texts.h"

namespace art {

// Everything below, in order, with the words read from the text sources in
// textsDir (assets/front); reports each failure on stderr.
bool MakeFrontArt(const std::string& textsDir, const std::string& dataDir);
// Only the pictures lettered from the text sources (the manual and the
// profile panels): another language's edition of them.
bool MakeWordedFrontArt(const std::string& textsDir, const std::string& dataDir);

bool MakeDataMarker(const std::string& dataDir);
bool MakeFontSheets(const std::string& dataDir);
bool MakeTitlePictures(const std::string& dataDir);
bool MakeManual(const std::string& dataDir, const ManualTexts& texts);
bool MakeCharacterSelectPictures(const std::string& dataDir, const ProfileTexts& texts);
bool MakeProfiles(const std::string& dataDir, const ProfileTexts& texts);
bool MakeMenuPictures(const std::string& dataDir);
bool MakeResultsPicture(const std::string& dataDir);
bool MakeStoryWindowPictures(const std::string& dataDir);
bool MakeSongPictures(const std::string& dataDir);

}  // namespace art
