// Reads a song's text source (see assets/songs/README.md for the notation).
#pragma once
#include <string>

#include "song.h"

namespace audio {

struct SongParseResult {
  bool ok = false;
  std::string error;  // "line N: what is wrong" when not ok
  Song song;
};

SongParseResult ParseSong(const std::string& text);
SongParseResult ParseSongFile(const std::string& path);

}  // namespace audio
