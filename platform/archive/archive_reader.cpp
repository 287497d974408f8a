/*
 * Reads a file through the asset archives: the host path is normalised, a leading part of it is
 * matched to an archive file named after that folder, and the rest is looked up in that archive's
 * directory tables, its bytes read, unscrambled and, when packed, expanded. Opened archives keep
 * their header and unscrambled tables in a shared list of at most kMaxOpenArchives, found again by
 * host file and key text, and the folder that last resolved is tried first. CloseArchives empties
 * both, so later reads reopen their archives.
 */
#include "platform/archive/archive_reader.h"

#include <cstdio>
#include <deque>
#include <memory>

#include "platform/archive/archive_format.h"
#include "platform/archive/host_file.h"

namespace archive {
namespace {

// When the list is full, the oldest opened archive is dropped to make room.
constexpr size_t kMaxOpenArchives = 512;

struct ArchiveFileEntry {
  uint32_t nameOffset;
  uint32_t attributes;
  uint32_t dataOffset;
  uint32_t size;
  uint32_t packedSize;
};

// An archive whose header and tables were read and checked.
struct OpenArchive {
  std::string hostFile;
  std::string keyText;
  std::string folder;  // the host folder it stands for
  ArchiveKey key;
  ArchiveHeader header;
  uint64_t fileSize = 0;
  std::vector<uint8_t> tables;

  bool Has(uint64_t offset, uint64_t size) const { return offset + size <= tables.size(); }

  // An entry is 40 bytes, or 44 from version 2 when it ends with a packed size: name offset at 0,
  // attributes at 4, data offset at 32, size at 36; bytes 8 to 31 are not read. Without a packed
  // size the entry counts as stored uncompressed.
  bool Entry(uint32_t offsetInFileTable, ArchiveFileEntry* entry) const {
    const uint64_t at = uint64_t(header.fileTable) + offsetInFileTable;
    if (!Has(at, ArchiveFileEntrySize(header.version))) return false;
    const uint8_t* p = tables.data() + at;
    entry->nameOffset = Read32(p);
    entry->attributes = Read32(p + 4);
    entry->dataOffset = Read32(p + 32);
    entry->size = Read32(p + 36);
    entry->packedSize = header.version >= 2 ? Read32(p + 40) : kStoredUncompressed;
    return true;
  }

  // A name record is its word count, its parity, then the padded upper-cased bytes; the two 16-bit
  // fields are compared before any bytes.
  bool NameMatches(uint32_t nameOffset, const NameKey& name) const {
    if (!Has(nameOffset, 4)) return false;
    const uint8_t* p = tables.data() + nameOffset;
    if (Read16(p) != name.words() || Read16(p + 2) != name.parity) return false;
    if (!Has(uint64_t(nameOffset) + 4, name.upper.size())) return false;
    return std::equal(name.upper.begin(), name.upper.end(), p + 4);
  }

  // Finds the entry named `name` in the directory record at `directory`
  // among directories or among files.
  bool Find(uint32_t directory, const NameKey& name, bool wantDirectory,
            ArchiveFileEntry* found) const {
    ArchiveDirectoryRecord record;
    if (!Directory(directory, &record)) return false;
    const size_t entrySize = ArchiveFileEntrySize(header.version);
    for (uint32_t k = 0; k < record.entryCount; ++k) {
      ArchiveFileEntry entry;
      // Entries lie end to end from firstEntry: in a version 2 archive the third (k = 2) is at
      // firstEntry + 88. A damaged entry ends the search as not found.
      if (!Entry(uint32_t(record.firstEntry + uint64_t(k) * entrySize), &entry)) return false;
      const bool isDirectory = (entry.attributes & kDirectoryAttribute) != 0;
      if (isDirectory == wantDirectory && NameMatches(entry.nameOffset, name)) {
        *found = entry;
        return true;
      }
    }
    return false;
  }

  bool Directory(uint32_t directory, ArchiveDirectoryRecord* record) const {
    const uint64_t at = uint64_t(header.directoryTable) + directory;
    if (!Has(at, kArchiveDirectoryRecordSize)) return false;
    *record = DecodeArchiveDirectoryRecord(tables.data() + at);
    return true;
  }

  // False at the root as well as on a damaged record, so ".." above the root fails the lookup.
  bool Parent(uint32_t directory, uint32_t* parent) const {
    ArchiveDirectoryRecord record;
    if (!Directory(directory, &record)) return false;
    *parent = record.parent;
    return *parent != kNoParent;
  }
};

std::deque<std::unique_ptr<OpenArchive>> openArchives;
std::string lastArchiveFolder;

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> elements;
  std::string current;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!current.empty()) elements.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) elements.push_back(current);
  return elements;
}

bool ReadAt(FILE* f, uint64_t offset, uint8_t* out, size_t size) {
  if (std::fseek(f, long(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, size, f) == size;
}

bool ReadArchiveHeader(FILE* f, const ArchiveKey& key, ArchiveHeader* header) {
  uint8_t bytes[kArchiveHeaderSize];
  if (!ReadAt(f, 0, bytes, kArchiveHeaderSize)) return false;
  Unscramble(bytes, kArchiveHeaderSize, 0, key);
  return DecodeArchiveHeader(bytes, header);
}

std::unique_ptr<OpenArchive> LoadArchive(const std::string& hostFile, const std::string& folder,
                                         const std::string& keyText) {
  FILE* f = OpenHostFile(hostFile, "rb");
  if (!f) return nullptr;
  std::unique_ptr<FILE, int (*)(FILE*)> closer(f, std::fclose);
  auto archive = std::make_unique<OpenArchive>();
  archive->hostFile = hostFile;
  archive->keyText = keyText;
  archive->folder = folder;
  if (std::fseek(f, 0, SEEK_END) != 0) return nullptr;
  // The file size bounds every later offset check.
  archive->fileSize = uint64_t(std::ftell(f));

  ArchiveHeader& header = archive->header;
  archive->key = MakeArchiveKey(keyText.c_str());
  // When the configured key does not give "DX" the fixed alternative is tried; whichever works
  // stays with the archive for every later read.
  if (!ReadArchiveHeader(f, archive->key, &header)) {
    archive->key = AlternativeArchiveKey();
    if (!ReadArchiveHeader(f, archive->key, &header)) return nullptr;
  }
  if (header.version > kMaxVersion) return nullptr;
  // Summed in 64 bits so a large offset plus size cannot wrap below the file size.
  if (uint64_t(header.tablesOffset) + header.tablesSize > archive->fileSize) return nullptr;
  if (header.dataArea > archive->fileSize) return nullptr;

  archive->tables.resize(header.tablesSize);
  if (!ReadAt(f, header.tablesOffset, archive->tables.data(), header.tablesSize)) return nullptr;
  // Unscrambled from the tables' own file offset so the key phase matches.
  Unscramble(archive->tables.data(), header.tablesSize, header.tablesOffset, archive->key);
  return archive;
}

// An archive already open for this host file, or a newly opened one.
OpenArchive* FindOrOpen(const std::string& hostFile, const std::string& folder,
                        const std::string& keyText) {
  for (auto& open : openArchives) {
    // Matched by host file and key text, so the same file under another key becomes a separate
    // entry.
    if (open->hostFile == hostFile && open->keyText == keyText) return open.get();
  }
  auto loaded = LoadArchive(hostFile, folder, keyText);
  if (!loaded) return nullptr;
  if (openArchives.size() >= kMaxOpenArchives) openArchives.pop_front();
  openArchives.push_back(std::move(loaded));
  return openArchives.back().get();
}

Lookup ReadEntry(const OpenArchive& archive, const std::vector<std::string>& inside,
                 std::vector<uint8_t>* bytes) {
  if (inside.empty()) return Lookup::kMissing;
  uint32_t directory = 0;
  // Every element but the last names a directory; a directory entry's data offset is its record's
  // offset in the directory table, the root's being 0.
  for (size_t i = 0; i + 1 < inside.size(); ++i) {
    const std::string& element = inside[i];
    if (element == ".") continue;
    if (element == "..") {
      if (!archive.Parent(directory, &directory)) return Lookup::kMissing;
      continue;
    }
    ArchiveFileEntry entry;
    if (!archive.Find(directory, MakeNameKey(element), true, &entry)) return Lookup::kMissing;
    directory = entry.dataOffset;
  }
  ArchiveFileEntry entry;
  // The last element must be a file; a directory of that name counts as missing.
  if (!archive.Find(directory, MakeNameKey(inside.back()), false, &entry)) return Lookup::kMissing;

  const bool compressed = entry.packedSize != kStoredUncompressed;
  const uint64_t stored = compressed ? entry.packedSize : entry.size;
  const uint64_t offset = uint64_t(archive.header.dataArea) + entry.dataOffset;
  // A packed entry occupies packedSize bytes at dataArea + dataOffset, an unpacked one size bytes;
  // both must lie within the file.
  if (offset + stored > archive.fileSize || entry.size > kMaxEntryBytes) return Lookup::kMissing;

  // The host file is opened anew for each read; the open archive keeps only its tables.
  FILE* f = OpenHostFile(archive.hostFile, "rb");
  if (!f) return Lookup::kMissing;
  std::vector<uint8_t> raw(stored);
  const bool read = ReadAt(f, offset, raw.data(), raw.size());
  std::fclose(f);
  if (!read) return Lookup::kMissing;
  // Unscrambled from the entry's absolute file offset so each byte meets its own key byte.
  Unscramble(raw.data(), raw.size(), offset, archive.key);
  if (!compressed) {
    *bytes = std::move(raw);
    return Lookup::kFound;
  }
  // Besides a sound stream, the expanded size must equal the entry's size.
  if (!DecodeArchiveData(raw.data(), raw.size(), bytes) || bytes->size() != entry.size) {
    return Lookup::kMissing;
  }
  return Lookup::kFound;
}

// Whether a path starting with `first` is rooted at a drive ("C:") rather
// than at "/": only Windows paths are.
bool IsDriveRoot(const std::string& first) {
#ifdef _WIN32
  return first.size() == 2 && first[1] == ':';
#else
  (void)first;
  return false;
#endif
}

// On Windows a drive element takes no leading slash: {"C:", "game"} with count 2 gives "C:/game";
// elsewhere {"home", "u"} gives "/home/u".
std::string Join(const std::vector<std::string>& elements, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 || !IsDriveRoot(elements[0])) path += "/";
    path += elements[i];
  }
  return path;
}

// The path's elements with "." dropped and ".." removing the one before.
std::vector<std::string> NormalisePath(const std::string& path) {
  // Example: "a/./b/../c" gives {a, c}; a ".." with nothing before it is dropped.
  std::vector<std::string> elements;
  for (const std::string& element : SplitPath(path)) {
    if (element == ".") continue;
    if (element == "..") {
      if (!elements.empty()) elements.pop_back();
      continue;
    }
    elements.push_back(element);
  }
  return elements;
}

// Finds the archive that covers `elements` (a normalised path): the one
// found last time, or else the first leading part, from the shortest, that
// opens as <part><suffix>. The rest of the path is the path inside it.
OpenArchive* ResolveArchivePath(const std::vector<std::string>& elements, const std::string& suffix,
                                const std::string& key, std::vector<std::string>* inside) {
  // Pass 0 tries only the folder that resolved last; pass 1 tries each leading part from the
  // shortest. n stops before the last element, so at least one element is left inside. Example:
  // for {g, data, img, a.png} and ".DXA", pass 1 tries "/g.DXA", then "/g/data.DXA"; if that
  // opens, inside is {img, a.png}.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t n = 1; n < elements.size(); ++n) {
      const std::string folder = Join(elements, n);
      if (pass == 0 && folder != lastArchiveFolder) continue;
      OpenArchive* archive = FindOrOpen(folder + suffix, folder, key);
      if (!archive) continue;
      lastArchiveFolder = folder;
      inside->assign(elements.begin() + long(n), elements.end());
      return archive;
    }
  }
  return nullptr;
}

}  // namespace

void CloseArchives() {
  openArchives.clear();
  lastArchiveFolder.clear();
}

Lookup ReadThroughArchives(const std::string& hostPath, const std::string& extension,
                           const char* keyText, std::vector<uint8_t>* bytes) {
  // An empty extension means ".DXA"; the key text is cut to 12 characters, and a null key becomes
  // empty, which MakeArchiveKey treats as no key.
  const std::string suffix = "." + (extension.empty() ? std::string("DXA") : extension);
  const std::string key = keyText ? std::string(keyText).substr(0, 12) : std::string();
  std::vector<std::string> inside;
  OpenArchive* archive = ResolveArchivePath(NormalisePath(hostPath), suffix, key, &inside);
  // kNotArchived when no leading part opens as an archive; once one does, any failure inside it is
  // kMissing.
  return archive ? ReadEntry(*archive, inside, bytes) : Lookup::kNotArchived;
}

}  // namespace archive
