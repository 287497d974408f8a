#include "core/save_file.h"

#include "core/notice.h"
#include "platform/kit.h"

namespace {

constexpr int kNoticeFont = 1;
constexpr int kNoticeFrames = 120;
// ｾｰﾌﾞﾃﾞｷﾏｾﾝ (cannot save), then the file's name.
constexpr const char* kCannotSave = "\xBE\xB0\xCC\xDE\xC3\xDE\xB7\xCF\xBE\xDD";

// Once a run: a disk that is full stays full, and every later save would
// stop the game for the same news.
bool noticeDue = true;

}  // namespace

int SaveGameFile(const char* gamePath, const void* data, size_t size) {
  if (WriteSaveFileAtomically(gamePath, data, size) == 0) return 0;
  if (noticeDue) {
    noticeDue = false;
    ShowNotice(kNoticeFont, kCannotSave, gamePath, kNoticeFrames);
  }
  return -1;
}

void SetSaveNoticeDue(bool due) { noticeDue = due; }
