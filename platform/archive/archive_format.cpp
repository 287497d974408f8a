/*
 * Builds the 12-byte scrambling key and XORs bytes with it by file offset, reads and writes the
 * little-endian header and directory records, turns a path element into its comparable name form,
 * and expands compressed entries. None of it keeps state; the archive reader makes the key,
 * unscrambles each block at its own file offset, then decodes the header, names and entry data.
 */
#include "platform/archive/archive_format.h"

#include <cstring>

namespace archive {
namespace {

uint8_t Rotl(uint8_t b, int n) { return uint8_t((b << n) | (b >> (8 - n))); }
uint8_t SwapNibbles(uint8_t b) { return uint8_t((b << 4) | (b >> 4)); }

// One fixed operation per key position; the packer uses the same table.
uint8_t KeyOperation(int position, uint8_t b) {
  // Positions 0 to 10 have their own cases; the default case serves position 11.
  switch (position) {
    case 0: return uint8_t(~b);
    case 1: return SwapNibbles(b);
    case 2: return Rotl(b, 3);
    case 3: return uint8_t(b ^ 0xA5);
    case 4: return uint8_t(~Rotl(b, 1));
    case 5: return uint8_t(SwapNibbles(b) ^ 0x3C);
    case 6: return Rotl(b, 5);
    case 7: return uint8_t(~b ^ 0x5A);
    case 8: return uint8_t(Rotl(b, 2) ^ 0x69);
    case 9: return SwapNibbles(uint8_t(~b));
    case 10: return uint8_t(Rotl(b, 7) ^ 0xC3);
    default: return uint8_t(Rotl(uint8_t(b ^ 0x96), 4));
  }
}

void Write16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Write32(uint8_t* p, uint32_t v) {
  Write16(p, uint16_t(v));
  Write16(p + 2, uint16_t(v >> 16));
}

constexpr uint8_t kNoKeyFill = 0xAA;
constexpr uint8_t kAlternativeKeyByte = 0x4E;

}  // namespace

// The key text is repeated to fill 12 bytes, so "abc" gives abcabcabcabc, and only its first 12
// characters count; with no text each byte starts as kNoKeyFill. Each byte then goes through its
// position's operation.
ArchiveKey MakeArchiveKey(const char* keyText) {
  ArchiveKey key;
  const size_t length = keyText ? std::strlen(keyText) : 0;
  for (int i = 0; i < 12; ++i) {
    key[i] = length ? uint8_t(keyText[i % length]) : kNoKeyFill;
  }
  for (int i = 0; i < 12; ++i) key[i] = KeyOperation(i, key[i]);
  return key;
}

ArchiveKey AlternativeArchiveKey() {
  ArchiveKey key;
  key.fill(kAlternativeKeyByte);
  return key;
}

// XOR with the key byte of each byte's absolute file offset, so one call both scrambles and
// unscrambles. A block read at file offset 25 starts at key[1], then key[2], wrapping after
// key[11] to key[0].
void Unscramble(uint8_t* bytes, size_t size, uint64_t fileOffset, const ArchiveKey& key) {
  size_t phase = size_t(fileOffset % 12);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] ^= key[phase];
    if (++phase == 12) phase = 0;
  }
}

// Only the magic is checked; the reader checks the version and offsets against the file.
bool DecodeArchiveHeader(const uint8_t bytes[kArchiveHeaderSize], ArchiveHeader* header) {
  if (bytes[0] != 'D' || bytes[1] != 'X') return false;
  header->version = Read16(bytes + 2);
  header->tablesSize = Read32(bytes + 4);
  header->dataArea = Read32(bytes + 8);
  header->tablesOffset = Read32(bytes + 12);
  header->fileTable = Read32(bytes + 16);
  header->directoryTable = Read32(bytes + 20);
  return true;
}

void EncodeArchiveHeader(const ArchiveHeader& header, uint8_t bytes[kArchiveHeaderSize]) {
  bytes[0] = 'D';
  bytes[1] = 'X';
  Write16(bytes + 2, header.version);
  Write32(bytes + 4, header.tablesSize);
  Write32(bytes + 8, header.dataArea);
  Write32(bytes + 12, header.tablesOffset);
  Write32(bytes + 16, header.fileTable);
  Write32(bytes + 20, header.directoryTable);
}

ArchiveDirectoryRecord DecodeArchiveDirectoryRecord(
    const uint8_t bytes[kArchiveDirectoryRecordSize]) {
  return {Read32(bytes), Read32(bytes + 4), Read32(bytes + 8), Read32(bytes + 12)};
}

void EncodeArchiveDirectoryRecord(const ArchiveDirectoryRecord& record,
                                  uint8_t bytes[kArchiveDirectoryRecordSize]) {
  Write32(bytes, record.selfEntry);
  Write32(bytes + 4, record.parent);
  Write32(bytes + 8, record.entryCount);
  Write32(bytes + 12, record.firstEntry);
}

// A byte in the lead-byte ranges takes the next byte with it unchanged, so that byte is never
// upper-cased. Example: "ab" gives 41 42 with parity 0x83, then a zero and padding to 41 42 00 00,
// one word; "abcd" needs eight bytes, two words, as the terminating zero is always added.
NameKey MakeNameKey(const std::string& element) {
  NameKey name;
  for (size_t i = 0; i < element.size(); ++i) {
    uint8_t c = uint8_t(element[i]);
    const bool leadByte = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (leadByte && i + 1 < element.size()) {
      name.upper.push_back(c);
      name.upper.push_back(uint8_t(element[++i]));
      continue;
    }
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
    name.upper.push_back(c);
  }
  for (uint8_t c : name.upper) name.parity = uint16_t(name.parity + c);
  name.upper.push_back(0);
  while (name.upper.size() % 4) name.upper.push_back(0);
  return name;
}

// The head holds the output size, the packed size (which counts the head itself) and the escape
// byte. Any other byte is copied out, and the escape twice stands for one escape byte.
bool DecodeArchiveData(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  if (size < 9) return false;
  const uint32_t outSize = Read32(data);
  const uint32_t packedSize = Read32(data + 4);
  const uint8_t escape = data[8];
  if (packedSize < 9 || packedSize > size || outSize > kMaxEntryBytes) return false;
  out->clear();
  out->reserve(outSize);
  size_t p = 9;
  const size_t end = packedSize;
  while (p < end) {
    const uint8_t b = data[p++];
    if (b != escape) {
      if (out->size() >= outSize) return false;
      out->push_back(b);
      continue;
    }
    if (p >= end) return false;
    uint8_t code = data[p++];
    if (code == escape) {
      if (out->size() >= outSize) return false;
      out->push_back(escape);
      continue;
    }
    // Code values above the escape are one higher than they stand for. Bits 3 up give the length's
    // low five bits, bit 2 says a byte of higher length bits follows, bits 0-1 give one to three
    // distance bytes. Example, escape 0x10 and code 0x21: v is 0x20, length 4 + 4 = 8, one
    // distance byte; a byte of 2 makes distance 3.
    const uint32_t v = code > escape ? uint32_t(code) - 1 : code;
    uint32_t length = v >> 3;
    if (v & 4) {
      if (p >= end) return false;
      length |= uint32_t(data[p++]) << 5;
    }
    length += 4;
    const int distanceBytes = int(v & 3) + 1;
    if (distanceBytes > 3 || p + distanceBytes > end) return false;
    uint32_t distance = 0;
    for (int i = 0; i < distanceBytes; ++i) distance |= uint32_t(data[p++]) << (8 * i);
    distance += 1;
    if (distance > out->size() || out->size() + length > outSize) return false;
    const size_t from = out->size() - distance;
    // Copied a byte at a time, so an overlapping copy repeats: distance 3 and length 8 repeat the
    // last three bytes until eight more are out.
    for (uint32_t i = 0; i < length; ++i) out->push_back((*out)[from + i]);
  }
  return out->size() == outSize;
}

}  // namespace archive
