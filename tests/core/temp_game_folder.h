// A game folder of its own for each test, with the headless kit reset and
// pointed at it. Tests write the few files they need into it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/bmp_image.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"

class TempGameFolder {
 public:
  TempGameFolder() {
    char pattern[] = "/tmp/pellunato_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    root_ = made ? made : "/tmp";
    for (const char* sub : {"data", "sound", "save"}) std::filesystem::create_directories(root_ / sub);
    headless::Reset();
    SetGameFolder(root_.string());
    // A test that takes the save folder away must not reach the real
    // per-user folder of whoever runs the tests.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr) savedDataHome_ = dataHome;
    setenv("XDG_DATA_HOME", Path("user-data").c_str(), 1);
  }
  ~TempGameFolder() {
    if (savedDataHome_) {
      setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  // `relative` is written with slashes ("data/x.bmp").
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream out(Path(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(root_ / relative); }

  void Remove(const std::string& relative) const { std::filesystem::remove(root_ / relative); }

  // The shared sprite sheets, each just large enough for every cell cut from it.
  void WriteSharedSheets() const {
    struct Sheet {
      const char* file;
      int w, h;
    };
    const Sheet sheets[] = {
        {"waku", 240, 480},      {"jiki", 512, 512},    {"item", 512, 320},
        {"bonus", 512, 512},     {"teki_00", 512, 384}, {"mes_sys", 512, 128},
        {"tama_01", 768, 512},   {"tama_02", 256, 512}, {"bakuhatu", 512, 1024},
        {"baria", 512, 256},     {"geji", 192, 248},
    };
    for (const Sheet& s : sheets) WriteBmp(std::string("data/") + s.file + ".bmp", s.w, s.h);
  }

  // A grey 24-bit picture of the given size.
  void WriteBmp(const std::string& relative, int width, int height) const {
    std::vector<uint32_t> pixels(size_t(width) * height, 0x808080);
    const std::vector<uint8_t> bytes = EncodeBmp24(width, height, pixels.data());
    Write(relative, std::string(bytes.begin(), bytes.end()));
  }

 private:
  std::filesystem::path root_;
  std::optional<std::string> savedDataHome_;
};
