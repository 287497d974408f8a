// Until the archive reader lands, no path is covered by an archive and every
// file comes from the disk. The reader replaces this file.
#include "platform/common/data_source.h"

ArchiveLookup OpenArchivedFile(const std::string&, const ArchiveSettings&,
                               std::unique_ptr<DataSource>*) {
  return ArchiveLookup::kNoArchive;
}
