// The save folder and the one way files are written into it. The game calls
// SaveFolder and WriteSaveFileAtomically through platform/kit.h; this header
// adds what the backends and the tests need besides.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/kit.h"

// The per-user save folder the XDG way, as SDL's pref path gives it for this
// game: $XDG_DATA_HOME/pellunato/save, or ~/.local/share/pellunato/save when
// XDG_DATA_HOME is unset or not absolute. Empty when there is no home either.
std::string PerUserSaveFolder();

// The host's folder operations (save_file.cpp), on UTF-8 paths.
bool IsDirectory(const std::string& path);
bool IsWritableDirectory(const std::string& path);
// mkdir -p; the per-user data folders are private to their user.
bool MakeDirectories(const std::string& path);
// One folder that every user may write, as the game's own save/.
bool MakeSharedFolder(const std::string& path);

// The names of the regular files in a folder, hidden ones (".name") left
// out; none when the folder cannot be read.
std::vector<std::string> RegularFileNames(const std::string& folder);
// WriteSaveFileAtomically for a host path.
int WriteFileAtomically(const std::string& hostPath, const void* data, size_t size);

// The write(2) that WriteSaveFileAtomically uses for the file's bytes.
// Tests install one that fails (a full disk) to check that a failed save
// keeps the old file; nullptr puts write(2) back. Returns the one replaced.
using SaveWriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
SaveWriteFunction SetSaveWriteFunction(SaveWriteFunction write);
// The host's own write (write(2), or _write on Windows), and all of `size`
// bytes written through the current write function; false with errno set.
ssize_t HostWrite(int fd, const void* data, size_t size);
bool WriteAllBytes(int fd, const void* data, size_t size);
