// The system font on Windows: MS Gothic, the fixed-pitch face closest to the
// IPA Gothic the game's layouts were measured with, or Meiryo, from the
// Windows fonts folder; without either (a Windows without the Japanese
// fonts) IPA Gothic shipped in the game's own folder.
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "platform/sdl/backend.h"
#include "platform/windows/wide_path.h"

namespace sdlkit {
namespace {

constexpr const char* kSystemFaces[] = {"msgothic.ttc", "meiryo.ttc"};
constexpr const char* kBundledFace = "fonts/ipag.ttf";

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FontsFolder() {
  PWSTR fonts = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Fonts, KF_FLAG_DEFAULT, nullptr, &fonts) == S_OK) {
    folder = Utf8Path(fonts);
  }
  CoTaskMemFree(fonts);
  return folder;
}

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base != nullptr ? base : "";
  SDL_free(base);
  return folder;
}

}  // namespace

std::string FindSystemFontFile() {
  const std::string fonts = FontsFolder();
  if (!fonts.empty()) {
    for (const char* face : kSystemFaces) {
      if (IsFile(fonts + "\\" + face)) return fonts + "\\" + face;
    }
  }
  const std::string bundled = ExecutableFolder() + kBundledFace;
  return IsFile(bundled) ? bundled : "";
}

}  // namespace sdlkit
