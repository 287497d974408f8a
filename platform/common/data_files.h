// Helpers of the file layer for the backends.
#pragma once

#include <string>

// Reads a whole file through the kit's file layer (archives first, then the
// disk). False when it cannot be opened or read.
bool ReadWholeDataFile(const char* gamePath, std::string* bytes);

// Closes every open kit file (kit shutdown, test reset).
void CloseAllDataFiles();

// Kit files open now.
int OpenDataFileCount();

constexpr int kMaxDataFiles = 512;
