// The archive switches of the kit. They only store what the game asks for;
// the archive reader reads them at every open.
#include "platform/common/data_source.h"
#include "platform/kit.h"

namespace {
constexpr size_t kMaxExtension = 63;
constexpr size_t kMaxKeyText = 12;

ArchiveSettings& Settings() {
  static ArchiveSettings settings;
  return settings;
}
}  // namespace

const ArchiveSettings& CurrentArchiveSettings() { return Settings(); }

void ResetArchiveSettings() { Settings() = ArchiveSettings{}; }

int EnableArchiveAccess(int enable) {
  Settings().enabled = enable != 0;
  return 0;
}

int SetArchiveExtension(const char* extension) {
  std::string text = extension ? extension : "";
  if (text.size() > kMaxExtension) text.resize(kMaxExtension);
  Settings().extension = text;
  return 0;
}

int SetArchiveKey(const char* keyText) {
  Settings().hasKey = keyText != nullptr;
  std::string text = keyText ? keyText : "";
  if (text.size() > kMaxKeyText) text.resize(kMaxKeyText);
  Settings().keyText = text;
  return 0;
}
