#include "tools/common/cli_args.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace cli {

Arguments::Arguments(int argc, char** argv, const char* usage)
    : argc_(argc), argv_(argv), usage_(usage), program_(usage_.substr(0, usage_.find(' '))) {}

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
