#include "frontend/story_script.h"

#include <cstring>

#include "platform/kit.h"

namespace {

// Characters that may hang as the 23rd of a display line: ！「」。、…
constexpr unsigned char kHanging[][2] = {
    {0x81, 0x49}, {0x81, 0x75}, {0x81, 0x76}, {0x81, 0x42}, {0x81, 0x41}, {0x81, 0x63},
};

bool IsHanging(int a, int b) {
  for (const auto& c : kHanging) {
    if (c[0] == a && c[1] == b) return true;
  }
  return false;
}

// Reads a script pair by pair. Text lines are wrapped into display lines as
// they arrive; a tag pair takes the rest of its line as one display line.
class ScriptReader {
 public:
  ScriptReader(int file, StoryScript& script) : file_(file), script_(script) {}

  void Run() {
    while (!done_) {
      const int a = ReadDataChar(file_);
      if (a < 0) break;
      const int b = ReadDataChar(file_);
      if (a == '\r' && b == '\n') {
        EndSourceLine();
      } else if (a == '#') {
        if (pairsInLine_ > 0) FinishTextLine();
        if (!done_) ReadTagLine(b);
      } else if (b < 0) {
        break;  // a single byte left at the end of the file is no character
      } else {
        AddPair(a, b);
      }
    }
    if (!done_ && pairsInLine_ > 0) FinishTextLine();
  }

  // English: whole lines, each wrapped by words.
  void RunWords() {
    char line[kStorySourceLineBytes + 1];
    for (int length; !done_ && (length = ReadSourcePiece(line)) >= 0;) {
      if (line[0] == '#') {
        AddTagLine(line);
      } else {
        WrapWords(line, length);
        if (!done_) FinishTextLine();
      }
    }
  }

 private:
  char* NewDisplayLine() {
    if (script_.lineCount >= kStoryMaxLines) {
      done_ = true;
      return nullptr;
    }
    char* line = script_.lines[script_.lineCount++];
    std::memset(line, 0, kStoryLineBytes);
    return line;
  }

  // A source line (or a 1020-byte piece of one) is complete.
  void FinishTextLine() {
    display_ = nullptr;
    pairsInLine_ = 0;
    pieceBytes_ = 0;
    if (++textLines_ >= kStoryMaxTextLines) done_ = true;
  }

  void EndSourceLine() {
    // An empty line still takes a line of the page.
    if (pairsInLine_ == 0 && NewDisplayLine() == nullptr) return;
    FinishTextLine();
  }

  void AddPair(int a, int b) {
    if (pieceBytes_ >= kStorySourceLineBytes) {
      FinishTextLine();
      if (done_) return;
    }
    ++pairsInLine_;
    pieceBytes_ += 2;
    if (display_ != nullptr && displayBytes_ >= kStoryWrapBytes) {
      const bool hangs = displayBytes_ == kStoryWrapBytes && IsHanging(a, b);
      if (hangs) {
        Append(a, b);
        display_ = nullptr;
        return;
      }
      display_ = nullptr;
    }
    if (display_ == nullptr) {
      display_ = NewDisplayLine();
      displayBytes_ = 0;
      if (display_ == nullptr) return;
    }
    Append(a, b);
  }

  void Append(int a, int b) {
    display_[displayBytes_++] = char(a);
    display_[displayBytes_++] = char(b);
  }

  void ReadTagLine(int name) {
    char tag[kStoryLineBytes] = {'#'};
    int length = 1;
    if (name >= 0 && name != '\n') tag[length++] = char(name);
    if (name != '\n') ReadRestOfLine(tag + length, kStoryLineBytes - length);
    AddTagLine(tag);
  }

  // A tag line is one display line of its own, cut to what the list holds.
  void AddTagLine(const char* tag) {
    char* line = NewDisplayLine();
    if (line == nullptr) return;
    std::memcpy(line, tag, strnlen(tag, kStoryLineBytes - 1));  // the line is zeroed
    const StoryLineKind kind = ClassifyStoryLine(line);
    if (kind == StoryLineKind::kEnd) done_ = true;
    if (kind == StoryLineKind::kPicture && ++pictures_ > kStoryMaxPictures) {
      script_.lineCount -= 1;  // the table has no room for it
      done_ = true;
    }
  }

  // Keeps what fits of the rest of the line and skips the remainder.
  void ReadRestOfLine(char* dest, int capacity) {
    int64_t before = TellData(file_);
    const int kept = ReadDataLine(dest, capacity, file_);
    if (kept < 0) {
      dest[0] = '\0';
      return;
    }
    // ReadDataLine moves past the line end it found: more than it stored.
    if (TellData(file_) - before > kept) return;
    char sink[256];
    while (IsDataEnd(file_) == 0) {
      before = TellData(file_);
      const int skipped = ReadDataLine(sink, sizeof sink, file_);
      if (skipped < 0 || TellData(file_) - before > skipped) return;
    }
  }

  // The next line of the file without its line end (LF or CR LF), or its
  // next 1020 bytes when it is longer; -1 at the end of the file. Zero
  // bytes are dropped: they would end the text early.
  int ReadSourcePiece(char* piece) {
    int c = ReadDataChar(file_);
    if (c < 0) return -1;
    int length = 0;
    while (c >= 0 && c != '\n' && length < kStorySourceLineBytes) {
      if (c != '\0') piece[length++] = char(c);
      c = ReadDataChar(file_);
    }
    if (c >= 0 && c != '\n') PutBackUnlessLineEnd(c);
    if (c == '\n' && length > 0 && piece[length - 1] == '\r') --length;
    piece[length] = '\0';
    return length;
  }

  // A full piece stopped at byte c: it starts the next piece, unless it is
  // the CR LF that ends the line right here.
  void PutBackUnlessLineEnd(int c) {
    const int64_t after = TellData(file_);
    if (c == '\r' && ReadDataChar(file_) == '\n') return;
    SeekData(file_, after - 1);
  }

  // Display lines as wide as the window allows, broken at spaces. A word
  // wider than a whole line is broken between two characters.
  void WrapWords(const char* text, int length) {
    if (length == 0) {
      NewDisplayLine();  // an empty line still takes a line of the page
      return;
    }
    int start = 0;
    while (start < length && !done_) {
      int end = start;
      int lastSpace = -1;
      while (end < length) {
        const int next = end + CharBytes(text, end, length);
        if (!FitsOneLine(text + start, next - start)) break;
        if (text[end] == ' ') lastSpace = end;
        end = next;
      }
      int cut = end;
      if (end < length && text[end] != ' ' && lastSpace > start) cut = lastSpace;
      if (cut == start) cut = start + CharBytes(text, start, length);  // too wide even alone
      AddTextLine(text + start, cut - start);
      start = cut;
      while (start < length && text[start] == ' ') ++start;
    }
  }

  static int CharBytes(const char* text, int at, int length) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return lead && at + 1 < length ? 2 : 1;
  }

  static bool FitsOneLine(const char* text, int bytes) {
    return bytes < kStoryLineBytes && GetTextWidth(text, bytes) <= kStoryTextWidth;
  }

  void AddTextLine(const char* text, int bytes) {
    while (bytes > 0 && text[bytes - 1] == ' ') --bytes;
    char* line = NewDisplayLine();
    if (line != nullptr) std::memcpy(line, text, size_t(bytes));
  }

  int file_;
  StoryScript& script_;
  bool done_ = false;
  int textLines_ = 0;
  int pictures_ = 0;
  int pairsInLine_ = 0;
  int pieceBytes_ = 0;
  char* display_ = nullptr;
  int displayBytes_ = 0;
};

// The C library's atoi, without its overflow.
int ParseInt(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  int64_t value = 0;
  while (*s >= '0' && *s <= '9') {
    if (value < 0x7FFFFFFF) value = value * 10 + (*s - '0');
    ++s;
  }
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return int(negative ? -value : value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

void ReadStoryScript(int file, StoryScript& script, StoryWrap wrap) {
  script.lineCount = 0;
  ScriptReader reader(file, script);
  if (wrap == StoryWrap::kWords) {
    reader.RunWords();
  } else {
    reader.Run();
  }
}

StoryLineKind ClassifyStoryLine(const char* line) {
  const char* mark = std::strchr(line, '#');
  if (mark == nullptr) return StoryLineKind::kText;
  switch (mark[1]) {
    case 'e': return StoryLineKind::kEnd;
    case 'w': return StoryLineKind::kPageBreak;
    case 'g': return StoryLineKind::kPicture;
    case 'c': return StoryLineKind::kClear;
    case 'i': return StoryLineKind::kColour;
    default: return StoryLineKind::kSkipped;
  }
}

StoryPictureLine ParseStoryPictureLine(const char* line) {
  char fields[kStoryLineBytes];
  std::strncpy(fields, line, sizeof fields - 1);
  fields[sizeof fields - 1] = '\0';
  if (char* end = std::strchr(fields, ';')) *end = '\0';
  const char* field[5] = {"", "", "", "", ""};
  char* cursor = fields;
  for (int i = 0; i < 5 && cursor != nullptr; ++i) {
    field[i] = cursor;
    cursor = std::strchr(cursor, ',');
    if (cursor != nullptr) *cursor++ = '\0';
  }
  StoryPictureLine picture = {};
  std::strncpy(picture.name, field[1], sizeof picture.name - 1);
  picture.x = ParseInt(field[2]);
  picture.y = ParseInt(field[3]);
  picture.mirror = ParseInt(field[4]);
  return picture;
}

StoryColour ParseStoryColourLine(const char* line) {
  int digits[6] = {};
  const size_t length = std::strlen(line);
  for (size_t i = 0; i < 6 && 3 + i < length; ++i) digits[i] = HexDigit(line[3 + i]);
  return {digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
}

StoryPage ScanStoryPage(const StoryScript& script, StoryCursor& cursor) {
  StoryPage page;
  int i = cursor.pageStart;
  for (; i < script.lineCount; ++i) {
    const char* line = script.lines[i];
    switch (ClassifyStoryLine(line)) {
      case StoryLineKind::kText:
        page.lines[page.lineCount++] = line;
        if (page.lineCount == kStoryPageLines) {
          page.next = i + 1;
          return page;
        }
        break;
      case StoryLineKind::kEnd:
        page.sceneEnds = true;
        page.next = i + 1;
        return page;
      case StoryLineKind::kPageBreak:
        page.next = i + 1;
        return page;
      case StoryLineKind::kPicture:
        if (cursor.picturesReached < kStoryMaxReached) cursor.picturesReached += 1;
        break;
      case StoryLineKind::kClear:
        cursor.firstVisible = cursor.picturesReached;
        break;
      case StoryLineKind::kColour:
        cursor.colour = ParseStoryColourLine(line);
        break;
      case StoryLineKind::kSkipped:
        break;
    }
  }
  // A script without "#e" ends where its lines end.
  page.sceneEnds = true;
  page.next = i;
  return page;
}
