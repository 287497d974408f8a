// fopen for a host path in UTF-8, on every host (host_file.cpp, and its
// Windows version, which opens names beyond ASCII through _wfopen).
#pragma once

#include <cstdio>
#include <string>

std::FILE* OpenHostFile(const std::string& path, const char* mode);
