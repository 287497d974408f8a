// The front-end picture generator: fonts, the data marker and every picture
// of the menus and scenes outside stage play. Each function writes its files
// into the game's data folder and returns false if one could not be written.
#pragma once
#include <string>
#include <vector>

#include "front_texts.h"

namespace art {

// Everything below, in order, with the words read from the text sources in
// textsDir (assets/front); reports each failure on stderr, a word too wide
// for its place among them.
bool MakeFrontArt(const std::string& textsDir, const std::string& dataDir);
// Only the pictures that carry words (WordedPictures): another language's
// edition of them, with every picture the same size and every cell in its
// place. The other pictures are shared by both editions.
bool MakeWordedFrontArt(const std::string& textsDir, const std::string& dataDir);
// The paths, under the data folder, of the pictures MakeWordedFrontArt writes.
std::vector<std::string> WordedPictures();

bool MakeDataMarker(const std::string& dataDir);
bool MakeFontSheets(const std::string& dataDir);
bool MakeCharacterSelectPictures(const std::string& dataDir);
bool MakeStoryWindowPictures(const std::string& dataDir);
bool MakeTitleBackdrop(const std::string& dataDir);

// The worded pictures.
bool MakeTitleLettering(const std::string& dataDir, const Lettering::Title& words);
bool MakeManual(const std::string& dataDir, const ManualTexts& texts);
bool MakeProfiles(const std::string& dataDir, const ProfileTexts& texts);
bool MakeMenuPictures(const std::string& dataDir, const Lettering& words);
bool MakeResultsPicture(const std::string& dataDir, const Lettering::Results& words);
bool MakeStoryButtons(const std::string& dataDir, const Lettering::Story& words);
bool MakeSongPictures(const std::string& dataDir, const Lettering::Songs& words);
std::vector<std::string> SongPictures();  // their paths, song/...

}  // namespace art
