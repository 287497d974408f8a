// How every command-line program of ours reads its arguments: a program that
// is given arguments it cannot use says why and shows its usage line on
// stderr, and ends with exit code 2 (0 is success, 1 a failure of the work).
#pragma once

#include <string>
#include <vector>

namespace cli {

constexpr int kExitBadArguments = 2;

class Arguments {
 public:
  // usage: the program's usage line without "usage: "; its first word is
  // the program's name.
  Arguments(int argc, char** argv, const char* usage);

  // "<program>: <why>", then the usage line; exit code 2.
  [[noreturn]] void Fail(const std::string& why) const;

  // The words after the program's name, in UTF-8 on every host.
  int Count() const { return int(words_.size()) - 1; }
  const char* operator[](int i) const { return words_[size_t(i) + 1].c_str(); }
  // Fails unless there are between min and max words.
  void ExpectCount(int min, int max) const;

  // The whole word as a number in [lo, hi], or Fail naming `what`.
  long Integer(const char* word, long lo, long hi, const char* what) const;

 private:
  std::vector<std::string> words_;
  std::string usage_;
  std::string program_;
};

}  // namespace cli
