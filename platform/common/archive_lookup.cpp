// The file layer's way into the asset archives: a path covered by an
// archive is served from the archive's entry, held in memory.
#include "platform/archive/archive_reader.h"
#include "platform/common/data_source.h"

ArchiveLookup OpenArchivedFile(const std::string& hostPath, const ArchiveSettings& settings,
                               std::unique_ptr<DataSource>* out) {
  if (!settings.enabled) return ArchiveLookup::kNoArchive;
  std::vector<uint8_t> bytes;
  const char* key = settings.hasKey ? settings.keyText.c_str() : nullptr;
  switch (archive::ReadThroughArchives(hostPath, settings.extension, key, &bytes)) {
    case archive::Lookup::kNotArchived:
      return ArchiveLookup::kNoArchive;
    case archive::Lookup::kMissing:
      return ArchiveLookup::kMissing;
    case archive::Lookup::kFound:
      break;
  }
  *out = MakeMemorySource(std::string(bytes.begin(), bytes.end()));
  return ArchiveLookup::kFound;
}
