// Finding the system font through fontconfig: the best face for Japanese
// text, IPA Gothic when it is installed (the face the game's layouts were
// measured with), otherwise whatever the system prefers for the language.
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

constexpr const char* kPreferredFamily = "IPAGothic";
constexpr const char* kLanguage = "ja";

bool CoversLanguage(FcPattern* face) {
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(face, FC_LANG, 0, &languages) != FcResultMatch) return false;
  return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(kLanguage)) == FcLangEqual;
}

// The file of a face that is the first in its file (the font is opened at
// index 0), or "".
std::string FileOf(FcPattern* face) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) return "";
  if (FcPatternGetInteger(face, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return "";
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string FindSystemFontFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return "";
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(kPreferredFamily));
  FcLangSet* language = FcLangSetCreate();
  FcLangSetAdd(language, reinterpret_cast<const FcChar8*>(kLanguage));
  FcPatternAddLangSet(wanted, FC_LANG, language);
  FcLangSetDestroy(language);
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);

  // The faces in order of preference: the family first, then the language.
  std::string found;
  FcResult result = FcResultNoMatch;
  if (FcFontSet* faces = FcFontSort(config, wanted, FcFalse, nullptr, &result)) {
    for (int i = 0; i < faces->nfont && found.empty(); ++i) {
      if (CoversLanguage(faces->fonts[i])) found = FileOf(faces->fonts[i]);
    }
    FcFontSetDestroy(faces);
  }
  FcPatternDestroy(wanted);
  FcConfigDestroy(config);
  return found;
}

}  // namespace sdlkit
