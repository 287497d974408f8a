/*
 * Packs a folder into one archive file. Scan builds a name-sorted tree of the folder; Builder
 * walks it depth-first, filling a name table, a file-entry table, a directory-record table and a
 * data area. PackFolder then lays out the header, the data and the three tables, and scrambles the
 * whole file with the key before writing it. Files of 64 bytes or more may be compressed by
 * EncodeArchiveData, an escape-byte LZ77 coder, and the result is kept only when it is smaller.
 */
#include "archive_writer.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/archive/archive_format.h"

namespace fs = std::filesystem;

namespace archive {
namespace {

// Overwrites four bytes at `at`, so `b` must already extend past at + 3.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Append16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// The rarest byte becomes the escape, so the fewest literals need doubling; ties go to the lowest
// value, and empty input gives 0.
uint8_t LeastUsedByte(const std::vector<uint8_t>& input) {
  std::array<size_t, 256> counts{};
  for (uint8_t b : input) ++counts[b];
  return uint8_t(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

constexpr size_t kMinMatch = 4;
// Thirteen bits of length code (five in the token, eight in an extra byte) allow 0x1FFF above the
// minimum.
constexpr size_t kMaxMatch = 4 + 0x1FFF;
// Three distance bytes hold distance - 1 up to 2^24 - 1.
constexpr size_t kMaxDistance = 1u << 24;
constexpr int kHashBits = 16;
// Caps how many earlier positions are tried per position.
constexpr int kChainSteps = 32;

uint32_t Hash4(const uint8_t* p) {
  const uint32_t v =
      uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  // Multiplicative hash keeping the top 16 bits, an index into the 65536-slot head table.
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Token layout: bits 3 to 7 hold the low five bits of the length code, bit 2 says an extra length
// byte follows, and bits 0 and 1 hold the number of distance bytes minus one. A token at or above
// the escape is stored one higher, so escape followed by escape stays a literal. Length 40 at
// distance 300 gives length code 36 and distance code 299 (two bytes), token 4 << 3 | 1 | 4 = 37,
// extra byte 1, then 0x2B 0x01.
void EmitReference(std::vector<uint8_t>& out, uint8_t escape, size_t length, size_t distance) {
  const uint32_t lengthCode = uint32_t(length - kMinMatch);
  const uint32_t distanceCode = uint32_t(distance - 1);
  const int distanceBytes = distanceCode < 0x100 ? 1 : distanceCode < 0x10000 ? 2 : 3;
  uint32_t v = (lengthCode & 31) << 3 | uint32_t(distanceBytes - 1);
  if (lengthCode > 31) v |= 4;
  out.push_back(escape);
  out.push_back(uint8_t(v >= escape ? v + 1 : v));
  if (lengthCode > 31) out.push_back(uint8_t(lengthCode >> 5));
  for (int i = 0; i < distanceBytes; ++i) out.push_back(uint8_t(distanceCode >> (8 * i)));
}

struct Node {
  std::string name;
  fs::path path;
  bool directory;
  std::vector<Node> children;
};

// Entries are sorted by path, so the archive does not depend on the order the file system lists
// them in.
Node Scan(const fs::path& path, const std::string& name) {
  Node node{name, path, fs::is_directory(path), {}};
  if (!node.directory) return node;
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(path)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries) node.children.push_back(Scan(entry, entry.filename().string()));
  return node;
}

// Lays out the three tables and the data area.
struct Builder {
  const PackOptions& options;
  std::vector<uint8_t> names, files, directories, data;
  // Picks the size of a file entry through ArchiveFileEntrySize.
  int version = 2;

  // Each name record holds the key's word count and parity, the key's upper bytes, then the name
  // as given, zero-padded to the same length; the result is the record's offset in the name table.
  uint32_t AddName(const std::string& name) {
    const uint32_t offset = uint32_t(names.size());
    const NameKey key = MakeNameKey(name);
    std::vector<uint8_t> asWritten(name.begin(), name.end());
    asWritten.resize(key.upper.size(), 0);
    Append16(names, key.words());
    Append16(names, key.parity);
    names.insert(names.end(), key.upper.begin(), key.upper.end());
    names.insert(names.end(), asWritten.begin(), asWritten.end());
    return offset;
  }

  bool AddFileData(const Node& node, uint32_t* dataOffset, uint32_t* size, uint32_t* packed,
                   std::string* error) {
    std::ifstream in(node.path, std::ios::binary);
    if (!in) {
      *error = "cannot read " + node.path.string();
      return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    *dataOffset = uint32_t(data.size());
    *size = uint32_t(bytes.size());
    *packed = kStoredUncompressed;
    // Files under 64 bytes are always stored as they are.
    if (options.compress && bytes.size() >= 64) {
      std::vector<uint8_t> encoded = EncodeArchiveData(bytes);
      if (encoded.size() < bytes.size()) {
        *packed = uint32_t(encoded.size());
        bytes = std::move(encoded);
      }
    }
    data.insert(data.end(), bytes.begin(), bytes.end());
    return true;
  }

  // Writes the directory record of `dir` at `recordOffset` and its entries.
  bool AddDirectory(const Node& dir, uint32_t recordOffset, uint32_t parentRecord,
                    uint32_t selfEntry, std::string* error) {
    const size_t entrySize = ArchiveFileEntrySize(version);
    const uint32_t first = uint32_t(files.size());
    // All of this directory's entries are reserved together before any recursion, so they stay
    // contiguous from `first` while grandchildren are appended after them.
    files.resize(files.size() + dir.children.size() * entrySize, 0);
    const ArchiveDirectoryRecord record{selfEntry, parentRecord, uint32_t(dir.children.size()),
                                        first};
    // Fills the record slot the caller reserved at recordOffset.
    EncodeArchiveDirectoryRecord(record, directories.data() + recordOffset);
    for (size_t k = 0; k < dir.children.size(); ++k) {
      const Node& child = dir.children[k];
      const size_t at = first + k * entrySize;
      Put32(files, at, AddName(child.name));
      Put32(files, at + 4, child.directory ? kDirectoryAttribute : 0x20);
      if (child.directory) {
        // The child's record slot is reserved before recursing, so its offset can be stored in the
        // entry now; offset 32 holds a record offset for directories and a data offset for files.
        const uint32_t childRecord = uint32_t(directories.size());
        directories.resize(directories.size() + kArchiveDirectoryRecordSize, 0);
        Put32(files, at + 32, childRecord);
        Put32(files, at + 40, kStoredUncompressed);
        // The child's parent is this record, and its self entry is its own offset in the file
        // table.
        if (!AddDirectory(child, childRecord, recordOffset, uint32_t(at), error)) return false;
      } else {
        uint32_t dataOffset, size, packed;
        if (!AddFileData(child, &dataOffset, &size, &packed, error)) return false;
        Put32(files, at + 32, dataOffset);
        Put32(files, at + 36, size);
        Put32(files, at + 40, packed);
      }
    }
    return true;
  }
};

}  // namespace

// Greedy parse: at each position, up to kChainSteps earlier positions with the same hash are
// compared and the longest match of at least kMinMatch bytes is emitted; otherwise one literal is
// emitted, doubled when it equals the escape. The 9-byte head (input size, total encoded size
// including the head, escape byte) is filled at the end, once the size is known.
std::vector<uint8_t> EncodeArchiveData(const std::vector<uint8_t>& input) {
  const uint8_t escape = LeastUsedByte(input);
  std::vector<uint8_t> out(9, 0);
  // head holds the latest position for each hash; previous links each position to the one before
  // it with the same hash, with -1 ending the chain.
  std::vector<int64_t> head(size_t(1) << kHashBits, -1);
  std::vector<int64_t> previous(input.size(), -1);
  const size_t n = input.size();
  size_t i = 0;
  auto insert = [&](size_t at) {
    // The last three positions are never inserted, because the hash reads four bytes.
    if (at + kMinMatch > n) return;
    const uint32_t h = Hash4(&input[at]);
    previous[at] = head[h];
    head[h] = int64_t(at);
  };
  while (i < n) {
    size_t bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= n) {
      int64_t candidate = head[Hash4(&input[i])];
      for (int step = 0; candidate >= 0 && step < kChainSteps; ++step) {
        const size_t distance = i - size_t(candidate);
        if (distance > kMaxDistance) break;
        size_t length = 0;
        const size_t limit = std::min(kMaxMatch, n - i);
        while (length < limit && input[size_t(candidate) + length] == input[i + length]) ++length;
        // The chain runs newest first, so the strict comparison keeps the nearest of equally long
        // matches.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
        }
        candidate = previous[size_t(candidate)];
      }
    }
    if (bestLength >= kMinMatch) {
      EmitReference(out, escape, bestLength, bestDistance);
      // Each position inside the match is inserted so later matches can refer to it.
      for (size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
      continue;
    }
    out.push_back(input[i]);
    if (input[i] == escape) out.push_back(escape);
    insert(i);
    ++i;
  }
  Put32(out, 0, uint32_t(n));
  Put32(out, 4, uint32_t(out.size()));
  out[8] = escape;
  return out;
}

// File layout: header, then the data area, then the name, file and directory tables; the table
// offsets stored in the header are relative to the start of the tables.
bool PackFolder(const std::string& folder, const std::string& archivePath,
                const PackOptions& options, std::string* error) {
  if (!fs::is_directory(folder)) {
    *error = folder + " is not a folder";
    return false;
  }
  Builder builder{options, {}, {}, {}, {}};
  // Record 0 is reserved for the root before the walk, which writes into it.
  builder.directories.resize(kArchiveDirectoryRecordSize, 0);
  const Node root = Scan(folder, "");
  if (!builder.AddDirectory(root, 0, kNoParent, 0, error)) return false;

  ArchiveHeader header;
  header.version = uint16_t(builder.version);
  header.dataArea = kArchiveHeaderSize;
  header.tablesOffset = header.dataArea + uint32_t(builder.data.size());
  std::vector<uint8_t> tables = builder.names;
  header.fileTable = uint32_t(tables.size());
  tables.insert(tables.end(), builder.files.begin(), builder.files.end());
  header.directoryTable = uint32_t(tables.size());
  tables.insert(tables.end(), builder.directories.begin(), builder.directories.end());
  header.tablesSize = uint32_t(tables.size());

  std::vector<uint8_t> file(kArchiveHeaderSize, 0);
  EncodeArchiveHeader(header, file.data());
  file.insert(file.end(), builder.data.begin(), builder.data.end());
  file.insert(file.end(), tables.begin(), tables.end());

  // Scrambling is its own inverse.
  Unscramble(file.data(), file.size(), 0,
             MakeArchiveKey(options.keyText.empty() ? nullptr : options.keyText.c_str()));
  // A failure to open or to write leaves the stream failed and is reported below.
  std::ofstream out(archivePath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  if (!out) {
    *error = "cannot write " + archivePath;
    return false;
  }
  return true;
}

}  // namespace archive
