/*
 * Backs the fuzz helpers with one temporary game folder per process, made on first use by
 * TheFolder and removed by its static destructor. The folder gets data and sound entries linked
 * from a generated folder when one is found. LoadSharedAssetsOnce does the slow kit start and
 * asset loading once. StartKit resets the kit's logs, input and game state before each input.
 * RunScene runs a scene against queued pad bytes under a frame limit and keeps pressing button 2
 * once the bytes run out.
 */
#include "tests/fuzz/fuzz_game.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/music.h"
#include "frontend/shop_catalogue.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "records/player_name.h"
#include "stage/world_state.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

fs::path GeneratedGameFolder() {
  // A non-empty environment variable wins; otherwise the default path built into the target is
  // used.
  if (const char* named = std::getenv("PELLUNATO_FUZZ_GAME_DIR"); named && *named) return named;
  return PELLUNATO_FUZZ_DEFAULT_GAME_DIR;
}

bool LooksGenerated(const fs::path& folder) {
  std::error_code ignored;
  // The error_code overload turns a missing or unreadable folder into false rather than an
  // exception.
  return !folder.empty() && fs::exists(folder / "data" / "pellunato.dat", ignored);
}

// Links every entry of `from` into `to`, so that a target can replace one
// file of the folder without touching the generated one.
void LinkEntries(const fs::path& from, const fs::path& to) {
  // Only the top-level entries are linked, so a file there can be removed and replaced while the
  // generated file stays untouched.
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    fs::create_symlink(entry.path(), to / entry.path().filename());
  }
}

struct Folder {
  fs::path root;
  bool haveData = false;

  Folder() {
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array.
    char pattern[] = "/tmp/pellunato_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    root = pattern;
    for (const char* sub : {"data", "sound", "save"}) fs::create_directories(root / sub);
    const fs::path generated = GeneratedGameFolder();
    haveData = LooksGenerated(generated);
    if (haveData) {
      LinkEntries(generated / "data", root / "data");
      LinkEntries(generated / "sound", root / "sound");
    } else {
      std::fprintf(stderr, "fuzz: no generated game data (set PELLUNATO_FUZZ_GAME_DIR); "
                           "scenes are left out\n");
    }
    SetGameFolder(root.string());
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);  // removes the links, never what they point at
  }
};

Folder& TheFolder() {
  // Function-local static: built on first call and destroyed at process exit, which removes the
  // folder.
  static Folder folder;
  return folder;
}

void LoadSharedAssetsOnce() {
  static bool loaded = false;
  if (loaded) return;
  // Set before the loads, so a failure part way through is not retried on the next input.
  loaded = true;
  headless::Reset();
  // GameFolder() makes the folder exist and points the kit at it again after the reset.
  SetGameFolder(GameFolder());
  KitInit();
  ShuffleRandomTable();
  BuildMusicTable();
  BuildTrigTables();
  if (HaveGameData()) {
    LoadGameImages();
    LoadSoundEffects();
    LoadBitmapFonts();
  }
}

// The kit counts frames from its start, and one process presents millions.
void NoFrameLimit() {
  // The limit is relative to the frames presented so far, because the count never restarts within
  // the process.
  headless::SetFrameLimit(headless::FramesPresented() + headless::kDefaultFrameLimit);
}

}  // namespace

const std::string& GameFolder() {
  static const std::string path = TheFolder().root.string();
  return path;
}

bool HaveGameData() { return TheFolder().haveData; }

std::string HostFile(const std::string& relative) { return (TheFolder().root / relative).string(); }

void RemoveGameFile(const std::string& relative) {
  std::error_code ignored;
  fs::remove(TheFolder().root / relative, ignored);
}

void WriteGameFile(const std::string& relative, const uint8_t* bytes, size_t size) {
  // Removing first replaces a link with a real file instead of writing into the generated data it
  // points at.
  RemoveGameFile(relative);
  const fs::path path = TheFolder().root / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
}

void WriteGameFile(const std::string& relative, const std::string& bytes) {
  WriteGameFile(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void StartKit() {
  LoadSharedAssetsOnce();
  headless::ClearDraws();
  headless::ClearSoundLog();
  headless::ClearInputQueue();
  headless::SetFrameHook({});
  NoFrameLimit();
  SetDefaultConfig();
  BuildShopCatalogue();
  ResetWorld();
  SetDefaultButtonMap();
  // No target may reach a ranking server, whatever a fuzzed file names.
  RankingServerAddress.clear();
}

void RunScene(const std::function<void()>& scene, const uint8_t* pads, size_t padCount,
              int frames) {
  headless::ClearInputQueue();
  for (size_t i = 0; i < padCount; ++i) headless::QueuePad(pads[i]);
  // Once the queued frames are used up, each hook call queues a button 2 press followed by one
  // idle frame, so menus see repeated presses and releases.
  headless::SetFrameHook([](int) {
    if (headless::QueuedFrames() > 0) return;
    headless::QueuePad(kPadButton2);
    headless::QueueIdle(1);
  });
  // Reaching this limit raises HeadlessFrameLimit, which is caught below like an exit request.
  headless::SetFrameLimit(headless::FramesPresented() + frames);
  try {
    scene();
  } catch (const KitExitRequest&) {
  } catch (const HeadlessFrameLimit&) {
  }
  headless::SetFrameHook({});
  NoFrameLimit();
  headless::ClearInputQueue();
}

void Fail(const char* file, int line, const char* what) {
  // Flushed before abort so the message is not lost.
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
