// The counts and numbers every layer of the game agrees on: modes, stages,
// characters and the states of a shop item.
#pragma once

#include <cstddef>

// Modes: 0 is the story (every stage in turn), 1..6 the score attack of that
// stage alone; a mode is also the row of its ranking table.
constexpr int kStoryMode = 0;
constexpr int kModeCount = 7;

// Stages are numbered 1..kStageCount.
constexpr int kStageCount = 6;

// Characters are numbered 0..kCharacterCount - 1; the first
// kStoryCharacterCount of them have a story.
constexpr int kCharacterCount = 8;
constexpr int kStoryCharacterCount = 5;

// The value of ShopState(item) for an item that is not a level: hidden,
// offered in the shop, or owned.
enum ShopItemState : int {
  kShopHidden = 0,
  kShopOnSale = 1,
  kShopBought = 2,
};

// The story script a story character plays at a stage position: position 0
// opens the game, 1..6 follow the stages ("data\story\demo_neri_03.txt").
// Returns false (and leaves `path` empty) for a character without a story.
bool StoryScriptPath(int character, int position, char* path, size_t size);
