// gen_maps: compiles the stage map sources into the game's map files.
//   gen_maps <data dir> <stage map source>...   writes <data dir>/map_0N.fmf
//   gen_maps --check <stage map source>...      only reports faults
// Faults are printed as file:line: message; the exit code is 1 when any
// source has one, and nothing is written for a faulty source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "stage_map.h"
#include "tools/common/cli_args.h"

namespace {

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// Parses and checks one source; prints its faults.
bool Load(const std::string& path, maps::StageMap* map) {
  std::string text;
  if (!ReadFile(path, &text)) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::vector<maps::Diagnostic> errors = maps::ParseAndCheck(text, map);
  for (const maps::Diagnostic& e : errors) {
    std::cerr << path << ":" << (e.line > 0 ? std::to_string(e.line) + ":" : "") << " " << e.text
              << "\n";
  }
  return errors.empty();
}

bool Write(const std::string& dir, const maps::StageMap& map) {
  char name[32];
  std::snprintf(name, sizeof name, "map_%02d.fmf", map.stage);
  const std::string path = dir + "/" + name;
  std::vector<uint8_t> bytes = maps::CompileFmf(map);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << path << ": cannot be written\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "gen_maps <data folder> <map source>... | --check <map source>...");
  args.ExpectCount(2, argc);
  const std::string first = args[0];
  const bool checkOnly = first == "--check";
  bool ok = true;
  for (int i = 2; i < argc; ++i) {
    maps::StageMap map;
    if (!Load(argv[i], &map)) {
      ok = false;
      continue;
    }
    if (!checkOnly) ok = Write(first, map) && ok;
  }
  return ok ? 0 : 1;
}
