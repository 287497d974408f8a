// Reading game files through the asset archives. A request for
// <game>/data/x.bmp is served from <game>/data.dat when that archive exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archive {

void SetEnabled(bool enabled);
void SetExtension(const std::string& extension);  // "" means "DXA"
void SetKeyText(const char* keyText);             // nullptr: no key

enum class Lookup {
  kNotArchived,  // no archive covers the path: read the disk
  kFound,        // the entry's bytes were read
  kMissing,      // an archive covers the path but has no such entry (or is damaged)
};

// hostPath is an absolute host path with '/' separators.
Lookup ReadThroughArchives(const std::string& hostPath, std::vector<uint8_t>* bytes);

// Forget the open archives (tests; a rebuilt archive).
void CloseArchives();

}  // namespace archive
