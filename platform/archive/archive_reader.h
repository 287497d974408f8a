// Reading game files through the asset archives. A request for
// <game>/data/x.bmp is served from <game>/data.dat when that archive exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archive {

enum class Lookup {
  kNotArchived,  // no archive covers the path: read the disk
  kFound,        // the entry's bytes were read
  kMissing,      // an archive covers the path but has no such entry (or is damaged)
};

// hostPath is an absolute host path with '/' separators; archives are the
// files <folder>.<extension> ("" means "DXA") scrambled with the key made
// from keyText (nullptr or "" for none).
Lookup ReadThroughArchives(const std::string& hostPath, const std::string& extension,
                           const char* keyText, std::vector<uint8_t>* bytes);

// Forget the open archives (tests; a rebuilt archive).
void CloseArchives();

}  // namespace archive
