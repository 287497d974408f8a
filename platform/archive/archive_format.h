// The asset archive format: one scrambled file per folder (data -> data.dat)
// holding a header, a tables block (names, file entries, directories) and a
// data area. Every byte at file offset p is stored XOR key[p mod 12].
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace archive {

constexpr uint32_t kNoParent = 0xFFFFFFFFu;
constexpr uint32_t kStoredUncompressed = 0xFFFFFFFFu;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr int kMaxVersion = 3;
// Larger entries are refused rather than trusted from a damaged header.
constexpr uint32_t kMaxEntryBytes = 256u << 20;

using ArchiveKey = std::array<uint8_t, 12>;

// The key made from a key text (nullptr or "" for none).
ArchiveKey MakeArchiveKey(const char* keyText);
// The fixed key tried when the configured one does not unscramble "DX".
ArchiveKey AlternativeArchiveKey();
void Unscramble(uint8_t* bytes, size_t size, uint64_t fileOffset, const ArchiveKey& key);

// The header at file offset 0, once unscrambled: the magic "DX", the format
// version, and where the tables block and the data area lie.
constexpr int kArchiveHeaderSize = 24;
struct ArchiveHeader {
  uint16_t version = 0;
  uint32_t tablesSize = 0;
  uint32_t dataArea = 0;        // file offset of the data area
  uint32_t tablesOffset = 0;    // file offset of the tables block
  uint32_t fileTable = 0;       // offset of the file table in the tables block
  uint32_t directoryTable = 0;  // offset of the directory table in the tables block
};
// False when the bytes do not begin with "DX" (a wrong key, or no archive).
bool DecodeArchiveHeader(const uint8_t bytes[kArchiveHeaderSize], ArchiveHeader* header);
void EncodeArchiveHeader(const ArchiveHeader& header, uint8_t bytes[kArchiveHeaderSize]);

// A directory's record in the directory table; the root's is at offset 0.
constexpr int kArchiveDirectoryRecordSize = 16;
struct ArchiveDirectoryRecord {
  uint32_t selfEntry = 0;       // its own entry in the file table (not read)
  uint32_t parent = kNoParent;  // its parent's record; kNoParent for the root
  uint32_t entryCount = 0;
  uint32_t firstEntry = 0;  // offset of its first entry in the file table
};
ArchiveDirectoryRecord DecodeArchiveDirectoryRecord(
    const uint8_t bytes[kArchiveDirectoryRecordSize]);
void EncodeArchiveDirectoryRecord(const ArchiveDirectoryRecord& record,
                                  uint8_t bytes[kArchiveDirectoryRecordSize]);

inline size_t ArchiveFileEntrySize(int version) { return version >= 2 ? 44 : 40; }

// How one path element is compared: upper-cased ASCII, padded to whole
// 4-byte words with at least one zero byte, and its 16-bit byte sum.
struct NameKey {
  std::vector<uint8_t> upper;  // n * 4 bytes
  uint16_t parity = 0;
  uint16_t words() const { return uint16_t(upper.size() / 4); }
};
NameKey MakeNameKey(const std::string& element);

// Expands a compressed entry (9-byte head + code stream). False when the
// stream is damaged: a reference before the start of the output, output
// beyond the declared size, a truncated code, or a size mismatch.
bool DecodeArchiveData(const uint8_t* data, size_t size, std::vector<uint8_t>* out);

inline uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace archive
