// The greetings are generated data like everything else: the same bytes on
// every build, whatever shell or environment the build was started from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "speech.h"

namespace audio {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets environment variables for the life of the object.
class Environment {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) {
        setenv(it->name, it->value.c_str(), 1);
      } else {
        unsetenv(it->name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

TEST(Speech, EachGreetingComesOutTheSameTwiceEvenFromAnotherEnvironment) {
  const fs::path work = fs::temp_directory_path() / ("speech_test_" + std::to_string(getpid()));
  fs::create_directories(work / "first");
  fs::create_directories(work / "second" / "home");
  for (const Greeting& g : Greetings()) {
    SCOPED_TRACE(g.file);
    std::string error;
    ASSERT_TRUE(SpeakGreeting(g, (work / "first" / g.file).string(), error)) << error;
    {
      // What another user's shell may hold: another locale, a home folder
      // of its own, a voice data path that leads nowhere.
      Environment env;
      env.Set("LC_ALL", "C");
      env.Set("LANG", "ja_JP.eucJP");
      env.Set("HOME", (work / "second" / "home").string());
      env.Set("ESPEAK_DATA_PATH", (work / "second" / "nowhere").string());
      ASSERT_TRUE(SpeakGreeting(g, (work / "second" / g.file).string(), error)) << error;
    }
    const std::string first = Bytes(work / "first" / g.file);
    EXPECT_GT(first.size(), 44u * 100);
    EXPECT_TRUE(first == Bytes(work / "second" / g.file)) << "the two files differ";
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace audio
