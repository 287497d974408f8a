#include "core/save_file.h"

#include "core/notice.h"
#include "core/text.h"
#include "platform/kit.h"

namespace {

constexpr int kNoticeFont = 1;
constexpr int kNoticeFrames = 120;

// Once a run: a disk that is full stays full, and every later save would
// stop the game for the same news.
bool noticeDue = true;

}  // namespace

int SaveGameFile(const char* gamePath, const void* data, size_t size) {
  if (WriteSaveFileAtomically(gamePath, data, size) == 0) return 0;
  if (noticeDue) {
    noticeDue = false;
    const std::string file = ShownPath(HostPath(gamePath));
    ShowNotice(kNoticeFont, Text("save.failed"), file.c_str(), kNoticeFrames);
  }
  return -1;
}

void SetSaveNoticeDue(bool due) { noticeDue = due; }
