// Turns a parsed song into timed note events: the intro's events from the
// start of the song, the body's from the start of the body.
#pragma once
#include <cstdint>
#include <vector>

#include "song.h"

namespace audio {

struct NoteEvent {
  int instrument = 0;  // index into Song::instruments
  double start = 0;    // seconds from the start of its part
  double length = 0;   // seconds the note is held (drums: unused)
  int midi = 0;
  bool drum = false;
  DrumKind drumKind = DrumKind::Kick;
  float velocity = 0.8f;
  uint32_t seed = 0;   // the same in every pass of a loop
};

struct Arrangement {
  std::vector<NoteEvent> intro, body;
  double introSeconds = 0, bodySeconds = 0;
};

Arrangement Sequence(const Song& song);

}  // namespace audio
