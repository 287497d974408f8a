// The seam below the kit's file handles. A kit file is a DataSource plus a
// read position kept by the file layer; a source only answers positional
// reads, so a loose file and an entry inside an asset archive look the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual int64_t Size() const = 0;
  // Copies at most `size` bytes starting at `offset` into `buffer`. Returns
  // the number copied: 0 at or past the end, -1 when the source failed.
  virtual int64_t ReadAt(int64_t offset, void* buffer, int64_t size) = 0;
};

// A regular file on the disk (never a folder); nullptr when it cannot be read.
std::unique_ptr<DataSource> OpenDiskSource(const std::string& hostPath);

// A source over bytes held in memory (decompressed archive entries, tests).
std::unique_ptr<DataSource> MakeMemorySource(std::string bytes);

// The archive settings that the kit calls configure.
struct ArchiveSettings {
  bool enabled = false;
  std::string extension;  // at most 63 characters; empty means "DXA"
  bool hasKey = false;
  std::string keyText;  // at most 12 characters
};
const ArchiveSettings& CurrentArchiveSettings();
void ResetArchiveSettings();

// What the archive reader found for a path.
enum class ArchiveLookup {
  kNoArchive,  // no archive covers the path: read it from the disk
  kFound,      // *out holds the entry
  kMissing,    // an archive covers the path but has no such entry: the open fails
};
// The archive reader's entry point, consulted before the disk while archive
// access is enabled. `hostPath` is the full host path of the request.
ArchiveLookup OpenArchivedFile(const std::string& hostPath, const ArchiveSettings& settings,
                               std::unique_ptr<DataSource>* out);
