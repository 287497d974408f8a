#include "tools/common/cli_args.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/windows/wide_path.h"
#endif

namespace cli {
namespace {

// Windows hands main() its words in the ANSI code page, where a folder named
// in Japanese on a Western system loses its letters; the wide command line
// keeps them, and the game's paths are UTF-8.
std::vector<std::string> WordsOf(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back(Utf8Path(wide[i]));
    LocalFree(wide);
    return words;
  }
#endif
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace

Arguments::Arguments(int argc, char** argv, const char* usage)
    : words_(WordsOf(argc, argv)), usage_(usage), program_(usage_.substr(0, usage_.find(' '))) {}

void Arguments::Fail(const std::string& why) const {
  std::fprintf(stderr, "%s: %s\nusage: %s\n", program_.c_str(), why.c_str(), usage_.c_str());
  std::exit(kExitBadArguments);
}

void Arguments::ExpectCount(int min, int max) const {
  if (Count() < min) Fail("missing arguments");
  if (Count() > max) Fail(std::string("unexpected argument \"") + (*this)[max] + "\"");
}

long Arguments::Integer(const char* word, long lo, long hi, const char* what) const {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(word, &end, 0);
  if (end == word || *end != '\0' || errno == ERANGE || value < lo || value > hi) {
    Fail(std::string(what) + " must be a number from " + std::to_string(lo) + " to " +
         std::to_string(hi) + ", not \"" + word + "\"");
  }
  return value;
}

}  // namespace cli
