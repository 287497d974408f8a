// The kit's file handles: a fixed table of open files, each a DataSource and
// a read position. Every call checks its handle first, so a stale or invented
// handle reads nothing and breaks nothing.
#include "platform/common/data_files.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "platform/common/data_source.h"
#include "platform/common/game_folder.h"
#include "platform/kit.h"

namespace {

// A slot is free exactly when source is null; position is the offset of the next byte ReadData
// returns.
struct OpenFile {
  std::unique_ptr<DataSource> source;
  int64_t position = 0;
};

std::array<OpenFile, kMaxDataFiles>& Files() {
  static std::array<OpenFile, kMaxDataFiles> files;
  return files;
}

// Returns null for a handle out of range or a closed slot; every call below rejects stale handles
// this way.
OpenFile* Lookup(int file) {
  if (file < 0 || file >= kMaxDataFiles) return nullptr;
  OpenFile& entry = Files()[file];
  return entry.source ? &entry : nullptr;
}

constexpr std::string_view kSaveFolderPrefix = "save/";

// These are the lead bytes of two-byte Shift-JIS characters. The byte after one can have a
// backslash's value.
bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Archives are tried before the disk. When an archive covers a path but lacks the entry, the open
// fails without looking on the disk.
std::unique_ptr<DataSource> OpenSource(const char* gamePath) {
  if (!gamePath || !*gamePath) return nullptr;
  const std::string host = HostPath(gamePath);
  const ArchiveSettings& settings = CurrentArchiveSettings();
  if (settings.enabled) {
    std::unique_ptr<DataSource> entry;
    switch (OpenArchivedFile(host, settings, &entry)) {
      case ArchiveLookup::kFound:
        return entry;
      case ArchiveLookup::kMissing:
        return nullptr;
      case ArchiveLookup::kNoArchive:
        break;
    }
  }
  return OpenDiskSource(host);
}

// Reads at the file's position and moves it on.
int64_t ReadAtPosition(OpenFile& file, void* buffer, int64_t size) {
  const int64_t got = file.source->ReadAt(file.position, buffer, size);
  // A failure (-1) or the end (0) leaves the position unchanged.
  if (got > 0) file.position += got;
  return got;
}

}  // namespace

std::string HostPath(const char* gamePath) {
  std::string path = gamePath ? gamePath : "";
  // A backslash byte can be the second half of a Shift-JIS character, so
  // only a backslash that stands alone is a separator.
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    // Skips the trail byte so that it is never turned into a separator.
    if (IsShiftJisLead(c)) {
      ++i;
    } else if (c == '\\') {
      path[i] = '/';
    }
  }
  // Absolute paths are used as given. Otherwise "data\x.bmp" with game folder "/g" becomes
  // "/g/data/x.bmp".
  if (!path.empty() && path.front() == '/') return path;
  // The prefix test runs after the backslashes have become slashes, so "save\a.dat" also matches.
  // substr keeps the slash, giving SaveFolder() + "/a.dat".
  if (path.rfind(kSaveFolderPrefix, 0) == 0) {
    return SaveFolder() + path.substr(kSaveFolderPrefix.size() - 1);
  }
  const std::string& folder = GameFolder();
  if (folder.empty()) return path;
  if (path.empty()) return folder;
  return folder.back() == '/' ? folder + path : folder + "/" + path;
}

int OpenDataFile(const char* path) {
  auto& files = Files();
  const auto freeSlot = std::find_if(files.begin(), files.end(),
                                     [](const OpenFile& f) { return !f.source; });
  // The free slot is found before anything is opened, so a full table never opens and drops a
  // source. The handle is the slot's index.
  if (freeSlot == files.end()) return -1;
  std::unique_ptr<DataSource> source = OpenSource(path);
  if (!source) return -1;
  freeSlot->source = std::move(source);
  freeSlot->position = 0;
  return int(freeSlot - files.begin());
}

int CloseDataFile(int file) {
  OpenFile* entry = Lookup(file);
  if (!entry) return -1;
  entry->source.reset();
  entry->position = 0;
  return 0;
}

int ReadData(void* buffer, int size, int file) {
  OpenFile* entry = Lookup(file);
  if (!entry || !buffer || size < 0) return -1;
  return int(ReadAtPosition(*entry, buffer, size));
}

int ReadDataChar(int file) {
  OpenFile* entry = Lookup(file);
  if (!entry) return -1;
  unsigned char c = 0;
  return ReadAtPosition(*entry, &c, 1) == 1 ? c : -1;
}

int ReadDataLine(char* buffer, int size, int file) {
  OpenFile* entry = Lookup(file);
  if (!entry || !buffer || size <= 0) return -1;
  // Only a read that starts at the end reports -1; an empty line elsewhere returns 0.
  if (entry->position >= entry->source->Size()) {
    buffer[0] = '\0';
    return -1;
  }
  int length = 0;
  // Stores at most size-1 bytes, leaving room for the terminator. The rest of a longer line comes
  // with the next call: size 4 on "abcdef\n" gives "abc".
  while (length < size - 1) {
    unsigned char c = 0;
    if (ReadAtPosition(*entry, &c, 1) != 1) break;
    // The ending NUL or LF is consumed but not stored.
    if (c == '\0' || c == '\n') break;
    if (c == '\r') {
      // Only CR LF ends a line; a lone CR is part of it.
      unsigned char next = 0;
      // Peeks with ReadAt so that a CR not followed by LF leaves the next byte unread.
      if (entry->source->ReadAt(entry->position, &next, 1) == 1 && next == '\n') {
        ++entry->position;
        break;
      }
    }
    buffer[length++] = char(c);
  }
  buffer[length] = '\0';
  return length;
}

int SeekData(int file, int64_t position) {
  OpenFile* entry = Lookup(file);
  // Seeking to exactly Size() is allowed, and IsDataEnd then reports 1.
  if (!entry || position < 0 || position > entry->source->Size()) return -1;
  entry->position = position;
  return 0;
}

int64_t TellData(int file) {
  OpenFile* entry = Lookup(file);
  return entry ? entry->position : -1;
}

int IsDataEnd(int file) {
  OpenFile* entry = Lookup(file);
  if (!entry) return -1;
  return entry->position >= entry->source->Size() ? 1 : 0;
}

int64_t DataFileSize(int file) {
  OpenFile* entry = Lookup(file);
  return entry ? entry->source->Size() : -1;
}

bool ReadWholeDataFile(const char* gamePath, std::string* bytes) {
  const int file = OpenDataFile(gamePath);
  if (file < 0) return false;
  const int64_t size = DataFileSize(file);
  bytes->assign(size_t(std::max<int64_t>(size, 0)), '\0');
  // Reads the source directly from offset 0, whatever the handle's position. A short or failed
  // read empties bytes and returns false.
  const int64_t got = Files()[file].source->ReadAt(0, bytes->data(), int64_t(bytes->size()));
  CloseDataFile(file);
  if (got != int64_t(bytes->size())) {
    bytes->clear();
    return false;
  }
  return true;
}

void CloseAllDataFiles() {
  for (OpenFile& file : Files()) {
    file.source.reset();
    file.position = 0;
  }
}

int OpenDataFileCount() {
  const auto& files = Files();
  return int(std::count_if(files.begin(), files.end(), [](const OpenFile& f) { return bool(f.source); }));
}
