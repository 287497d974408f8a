// Story scripts: the input is a scene's script file. The reader turns it
// into display lines (read as Japanese and as English), the pages are walked with their tags as the story
// player walks them, and with generated data the story player shows the
// scene, its pictures loaded from the "#g" lines, page after page.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frontend/scenes.h"
#include "frontend/story_script.h"
#include "platform/kit.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr const char* kScriptPath = "data\\fuzz_story.txt";
constexpr int kSceneFrames = 400;

StoryScript Script;

bool Terminated(const char* line) { return std::memchr(line, '\0', kStoryLineBytes) != nullptr; }

void CheckLines() {
  FUZZ_CHECK(Script.lineCount >= 0 && Script.lineCount <= kStoryMaxLines);
  for (int i = 0; i < Script.lineCount; ++i) {
    const char* line = Script.lines[i];
    FUZZ_CHECK(Terminated(line));
    if (ClassifyStoryLine(line) == StoryLineKind::kPicture) {
      FUZZ_CHECK(Terminated(ParseStoryPictureLine(line).name));
    }
  }
}

void WalkPages() {
  StoryCursor cursor;
  for (;;) {
    const StoryPage page = ScanStoryPage(Script, cursor);
    FUZZ_CHECK(page.lineCount >= 0 && page.lineCount <= kStoryPageLines);
    for (int i = 0; i < page.lineCount; ++i) FUZZ_CHECK(Terminated(page.lines[i]));
    FUZZ_CHECK(cursor.picturesReached <= kStoryMaxReached);
    FUZZ_CHECK(cursor.firstVisible <= cursor.picturesReached);
    for (int c : {cursor.colour.red, cursor.colour.green, cursor.colour.blue}) FUZZ_CHECK(c >= 0 && c <= 255);
    if (page.sceneEnds) return;
    // Every page that does not end the scene moves the reader on.
    FUZZ_CHECK(page.next > cursor.pageStart && page.next <= Script.lineCount);
    cursor.pageStart = page.next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("data/fuzz_story.txt", data, size);
  fuzz::StartKit();
  for (const StoryWrap wrap : {StoryWrap::kFullWidth, StoryWrap::kWords}) {
    const int file = OpenDataFile(kScriptPath);
    FUZZ_CHECK(file >= 0);
    SetFontSize(24);
    ReadStoryScript(file, Script, wrap);
    CloseDataFile(file);
    CheckLines();
    WalkPages();
  }

  if (!fuzz::HaveGameData()) return 0;
  // Confirm and release in turn: one page a press.
  uint8_t pads[2 * 60];
  for (size_t i = 0; i < sizeof pads; ++i) pads[i] = i % 2 == 0 ? kPadButton1 : 0;
  fuzz::RunScene([] { StoryPlayer(kScriptPath); }, pads, sizeof pads, kSceneFrames);
  return 0;
}
