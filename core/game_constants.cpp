/*
 * Builds the path of a story character's script, refusing characters outside the story.
 */
#include "core/game_constants.h"

#include <cstdio>

namespace {

const char* const kStoryNames[kStoryCharacterCount] = {"neri", "solnar", "garbel", "ivra", "zuv"};

}  // namespace

bool StoryScriptPath(int character, int position, char* path, size_t size) {
  // The path is cleared first, so a refused character leaves it empty.
  if (size > 0) path[0] = '\0';
  if (character < 0 || character >= kStoryCharacterCount) return false;
  std::snprintf(path, size, "data\\story\\demo_%s_%02d.txt", kStoryNames[character], position);
  return true;
}
