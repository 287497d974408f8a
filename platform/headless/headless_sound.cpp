// Sounds as records of their file, volume, loop start and playing state, and
// the sound-call log.
#include <algorithm>

#include "platform/headless/headless_state.h"

using headless::SoundCall;
using headless::SoundOp;
using headless::detail::NoteCall;
using headless::detail::SoundEntry;
using headless::detail::State;

namespace {

// Handle h maps to sounds[h - 1], so valid handles start at 1; 0, negative, out-of-range or freed
// handles give nullptr. With three sounds loaded, handle 3 is sounds[2] and handle 4 is nullptr.
SoundEntry* Lookup(int sound) {
  auto& sounds = State().sounds;
  if (sound <= 0 || sound > int(sounds.size())) return nullptr;
  SoundEntry& entry = sounds[size_t(sound) - 1];
  return entry.live ? &entry : nullptr;
}

// Logs a call on a handle; returns the kit's result (-1 for a bad handle).
int Record(SoundOp op, int sound, int value, int fromStart) {
  // A bad handle is still logged, with an empty path and result -1, so tests see failed calls too.
  const SoundEntry* entry = Lookup(sound);
  const int result = entry ? 0 : -1;
  if (State().soundLogOn) State().soundLog.push_back({op, sound, entry ? entry->path : "", value, fromStart, result, State().framesPresented});
  return result;
}

}  // namespace

namespace headless {

const std::vector<SoundCall>& SoundLog() { return State().soundLog; }
void ClearSoundLog() { State().soundLog.clear(); }
void KeepSoundLog(bool keep) { State().soundLogOn = keep; }

bool SoundIsPlaying(int sound) {
  const SoundEntry* entry = Lookup(sound);
  return entry && entry->playing;
}

int SoundVolume(int sound) {
  const SoundEntry* entry = Lookup(sound);
  return entry ? entry->volume : -1;
}

int LiveSoundCount() {
  const auto& sounds = State().sounds;
  return int(std::count_if(sounds.begin(), sounds.end(), [](const SoundEntry& e) { return e.live; }));
}

}  // namespace headless

int SetSoundDataMode(int mode) {
  // Like every kit call except the clock read, this ends a poll run of the virtual clock.
  NoteCall();
  State().window.soundDataMode = mode;
  return 0;
}

int LoadSound(const char* path, int buffers, int) {
  NoteCall();
  int handle = -1;
  // The file is opened only to prove it can be read, then closed at once.
  const int file = OpenDataFile(path);
  if (file >= 0) {
    CloseDataFile(file);
    State().sounds.push_back(SoundEntry{true, path, 255, 0, false});
    // The new handle is the vector's size. Since FreeSound never removes entries, handles are
    // never reused.
    handle = int(State().sounds.size());
  }
  State().soundLog.push_back({SoundOp::kLoad, handle, path ? path : "", buffers, 0, handle, State().framesPresented});
  return handle;
}

int PlaySound(int sound, int playType, int fromStart) {
  NoteCall();
  const int result = Record(SoundOp::kPlay, sound, playType, fromStart);
  // Nothing ever ends playback by itself. A once-played sound counts as playing until StopSound or
  // FreeSound.
  if (SoundEntry* entry = Lookup(sound)) entry->playing = true;
  return result;
}

int StopSound(int sound) {
  NoteCall();
  const int result = Record(SoundOp::kStop, sound, 0, 0);
  if (SoundEntry* entry = Lookup(sound)) entry->playing = false;
  return result;
}

int IsSoundPlaying(int sound) {
  NoteCall();
  const SoundEntry* entry = Lookup(sound);
  // -1 for a bad handle keeps it apart from 0, not playing.
  if (!entry) return -1;
  return entry->playing ? 1 : 0;
}

int SetSoundVolume(int volume, int sound) {
  NoteCall();
  const int result = Record(SoundOp::kVolume, sound, volume, 0);
  // The log keeps the volume as asked, and the entry keeps it clamped: 300 is logged as 300 and
  // stored as 255.
  if (SoundEntry* entry = Lookup(sound)) entry->volume = std::clamp(volume, 0, 255);
  return result;
}

int SetSoundLoopStart(int milliseconds, int sound) {
  NoteCall();
  const int result = Record(SoundOp::kLoopStart, sound, milliseconds, 0);
  if (SoundEntry* entry = Lookup(sound)) entry->loopStartMs = milliseconds;
  return result;
}

int FreeSound(int sound) {
  NoteCall();
  const int result = Record(SoundOp::kFree, sound, 0, 0);
  // Resetting the entry clears live, so later calls on this handle fail with -1.
  if (SoundEntry* entry = Lookup(sound)) *entry = SoundEntry{};
  return result;
}
