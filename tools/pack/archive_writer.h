// Builds asset archives: a folder packed into one scrambled file that the
// game's file layer reads as if the folder were still there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archive {

struct PackOptions {
  std::string keyText;  // "" for no key
  bool compress = false;
};

// Packs every file under `folder` into `archivePath`. False with a message
// in *error when something cannot be read or written.
bool PackFolder(const std::string& folder, const std::string& archivePath,
                const PackOptions& options, std::string* error);

// The compressed form of `input` (9-byte head + code stream).
std::vector<uint8_t> EncodeArchiveData(const std::vector<uint8_t>& input);

}  // namespace archive
