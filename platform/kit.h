// The game kit: every window, drawing, sound, input, clock and file service
// the game uses. Declared once here; implemented by the SDL backend (the game)
// and by the headless backend (the tests). Game code never includes SDL.
//
// Conventions: handles are ints, 0 or more when valid; failure is -1.
// Texts are Shift-JIS (code page 932) byte strings. Paths are written with
// backslashes as the game writes them ("data\\jiki.bmp") and are resolved
// relative to the game folder (the folder of the executable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Life cycle and window

int KitInit();  // 0, or -1 when the kit cannot start
void KitEnd();  // shuts everything down; safe to call twice
// Ends the process with this exit code. The headless backend throws
// KitExitRequest (platform/headless/headless_kit.h) instead.
[[noreturn]] void KitExit(int exitCode);
// The game's last word before the process ends, whichever way it ends (Esc,
// the window's close box, a quit item): KitExit runs the hook once, first.
// The hook must not draw; the kit may be shut down already. Returns the hook
// it replaces (nullptr: none), so a scene can put the outer one back.
using ExitHook = void (*)();
ExitHook SetExitHook(ExitHook hook);

int SetWindowTitle(const char* text);
int SetWindowedMode(int windowed);  // 1 window, 0 full screen; may switch after KitInit
int SetWindowResizable(int resizable, int frame);
int SetWindowScale(double scale);
// The window's icon: a picture read through the file layer like any other
// ("data\\icon.bmp"; a 32-bit BMP keeps its alpha). -1 when it cannot be read
// or no window is open; the window then keeps the desktop's default icon.
int SetWindowIcon(const char* path);
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
int SetClipArea(int x1, int y1, int x2, int y2);
// Texture memory: total and free bytes of the fixed budget the kit manages.
int GetVideoMemory(int* totalBytes, int* freeBytes);

enum MessageBoxKind { kMessageOk = 0, kMessageYesNoQuestion = 1 };
enum MessageBoxAnswer { kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7 };
// `defaultAnswer` is the button that Enter takes (0: the first one). The
// answer, or -1 when the program was asked to end (SIGTERM, SIGINT) before
// the box was answered.
int ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind,
                   int defaultAnswer = 0);
// The labels (Shift-JIS) of a question's two buttons from now on, in the
// game's language; "Yes" and "No" until they are set.
void SetQuestionButtonTexts(const char* yes, const char* no);

// Whether the window has the player's attention: 1 focused, 0 shown but
// behind another window, -1 minimised (nothing drawn is seen then).
enum WindowActivity { kWindowMinimised = -1, kWindowUnfocused = 0, kWindowActive = 1 };
int GetWindowActivity();

// ---------------------------------------------------------------------------
// Frame

int PumpMessages();  // negative once the window was closed
int PresentFrame();
int SetDrawTarget(int target);  // -2: the back buffer
int ClearScreen();
int WaitVBlank(int count = 1);  // waits `count` display refreshes

// ---------------------------------------------------------------------------
// Images

int SetImageDivision(int mode);
int LoadImage(const char* path, int flag = 0);
// Cuts `count` cells of w x h, `across` per row, into handles[0..count-1].
// Returns 0, or -1 (handles untouched) when the file cannot be loaded.
int LoadImageGrid(const char* path, int count, int across, int down, int w, int h,
                  int* handles, int flag = 0);
// A view of (x, y, w, h) of an existing image; the sheet must stay loaded.
int CutSubImage(int x, int y, int w, int h, int image);
int GetImageSize(int image, int* w, int* h);
int FreeImage(int image);
int FreeAllImages();

// Blend modes: 0 none, 1 alpha, 2 additive, 3 subtractive, 4 multiply.
// The parameter is the strength 0..255.
enum BlendMode { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2, kBlendSub = 3, kBlendMul = 4 };
int SetBlendMode(int mode, int param);
int SetDrawBrightness(int r, int g, int b);

// Draws centred at (x, y), scaled, rotated by `angle` radians (clockwise on
// screen), mirrored left-right when `mirror` is 1. `transparent` 1 honours the
// picture's transparency (alpha channel or the transparent colour black).
int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                     int mirror = 0);
int DrawImage(int x, int y, int image, int transparent);  // top-left at (x, y)
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);

uint32_t MakeColor(int r, int g, int b);
int DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, int thickness = 1);
int DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int filled);
int DrawPixel(int x, int y, uint32_t colour);

// Writes the screen rectangle [x1, x2) x [y1, y2) of the last presented frame
// as a 24-bit BMP at a game path ("save\\....bmp").
int SaveScreenRect(int x1, int y1, int x2, int y2, const char* path);

// ---------------------------------------------------------------------------
// System font (a Japanese TrueType font)

int SetFontSize(int size);
int DrawText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour = 0);
int GetTextWidth(const char* text, int length);

// ---------------------------------------------------------------------------
// Sound

// 0 decode whole at load, 2 (and 1, 3) stream compressed songs while playing.
int SetSoundDataMode(int mode);
// `buffers` simultaneous plays of one handle. -1 when the file cannot be read.
int LoadSound(const char* path, int buffers, int unused = -1);
enum PlayType { kPlayOnce = 1, kPlayLoop = 3 };
int PlaySound(int sound, int playType, int fromStart);
int StopSound(int sound);
int IsSoundPlaying(int sound);
int SetSoundVolume(int volume, int sound);  // 0..255
int SetSoundLoopStart(int milliseconds, int sound);
int FreeSound(int sound);

// ---------------------------------------------------------------------------
// Input

// Pad bits: 0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 << n button n + 1.
enum PadBit : int {
  kPadDown = 0x1, kPadLeft = 0x2, kPadRight = 0x4, kPadUp = 0x8,
  kPadButton1 = 0x10, kPadButton2 = 0x20, kPadButton3 = 0x40, kPadButton4 = 0x80,
  kPadButton5 = 0x100, kPadButton6 = 0x200, kPadButton7 = 0x400, kPadButton8 = 0x800,
};
constexpr int kPadAndKeyboard = 0x1001;
int ReadPadState(int device);

// Key codes are keyboard scan codes in the classic PC set.
enum KeyCode : int {
  kKeyEsc = 1, kKey1 = 2, kKey2 = 3, kKey3 = 4, kKey4 = 5, kKey5 = 6, kKey6 = 7, kKey7 = 8,
  kKey8 = 9, kKey9 = 10, kKey0 = 11,
  kKeyQ = 16, kKeyW = 17, kKeyE = 18, kKeyR = 19, kKeyT = 20, kKeyY = 21, kKeyU = 22,
  kKeyI = 23, kKeyO = 24, kKeyP = 25, kKeyEnter = 28, kKeyA = 30, kKeyS = 31, kKeyD = 32,
  kKeyF = 33, kKeyG = 34, kKeyH = 35, kKeyJ = 36, kKeyK = 37, kKeyL = 38, kKeyZ = 44,
  kKeyX = 45, kKeyC = 46, kKeyV = 47, kKeyB = 48, kKeyN = 49, kKeyM = 50, kKeySpace = 57,
  kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208,
};
int IsKeyDown(int keyCode);
// The lowest key code held now, 0 for none (the key binding screen).
int GetPressedKey();

// Keyboard bindings: each pad control answers to up to two keys. Control c
// sets the pad bit 1 << c: 0 down, 1 left, 2 right, 3 up, 4..11 buttons 1..8.
// Key code 0 is no key. Changes are kept in the settings of our own.
constexpr int kPadControls = 12;
constexpr int kKeysPerControl = 2;
int GetKeyBinding(int control, int slot);
int SetKeyBinding(int control, int slot, int keyCode);
void ResetKeyBindings();
// A short ASCII name of a key ("Z", "LEFT", "KP8"), "" for an unknown code.
const char* KeyName(int keyCode);

// ---------------------------------------------------------------------------
// Clock

// Milliseconds in 31 bits; wraps to 0 after 0x7FFFFFFF.
int GetMilliseconds();
struct LocalDateTime {
  int year, month, day, hour, minute, second;
};
int GetLocalDateTime(LocalDateTime* out);

// ---------------------------------------------------------------------------
// Files through the kit (loose files or the asset archives)

int EnableArchiveAccess(int enable);
int SetArchiveExtension(const char* extension);
int SetArchiveKey(const char* keyText);  // nullptr: no key

// The language of the worded files. In English, a file under data\ is read
// from data\en\ when that file exists there (in the folder or its archive),
// and from data\ otherwise; files without words exist only once.
enum KitLanguage { kLanguageJapanese = 0, kLanguageEnglish = 1 };
int SetLanguage(KitLanguage language);
KitLanguage GetLanguage();
// The language the environment asks for: Japanese when the first of
// LC_ALL, LC_MESSAGES and LANG that is set names a Japanese locale.
KitLanguage SystemLanguage();
// The language the player chose last (setting::kLanguage), or
// SystemLanguage() when none was chosen or the stored value is unreadable.
KitLanguage ChosenLanguage();
// Switches to `language` and stores it as the player's choice, writing the
// settings file at once. 0, or -1 when the language is unknown or the file
// could not be written (the switch holds either way for a known language).
int ChooseLanguage(KitLanguage language);

int OpenDataFile(const char* path);  // -1 when it cannot be opened
int CloseDataFile(int file);
int ReadData(void* buffer, int size, int file);  // bytes read, -1 on error
// Reads one line into buffer (at most size - 1 bytes, zero-terminated). The
// line ends before CR LF, LF, a zero byte or the end of the file. Returns the
// length, or -1 at the end of the file.
int ReadDataLine(char* buffer, int size, int file);
int ReadDataChar(int file);  // the next byte 0..255, or -1 at the end
int SeekData(int file, int64_t position);
int64_t TellData(int file);
int IsDataEnd(int file);
int64_t DataFileSize(int file);

// The host path of a game path such as "data\\jiki.bmp": backslashes become
// the host separator, relative paths start at the game folder, and paths
// under save\ start at the save folder.
std::string HostPath(const char* gamePath);

// ---------------------------------------------------------------------------
// Save folder: where the game paths under save\ lie on the host

// save/ in the game folder when it is there or can be made there, and can be
// written; otherwise the per-user data folder ($XDG_DATA_HOME or
// ~/.local/share, then pellunato/save). Created when missing; which one is
// used is said once on stderr. When save/ in a portable game folder cannot
// be written, the files in it that the per-user folder lacks are copied
// there (none already there is replaced).
const std::string& SaveFolder();
// True once, when the save folder is the per-user one because save/ in the
// game folder cannot be written and it was made or given the files of save/
// just now: the time to tell the player where the files are kept.
bool TakeSaveFolderNews();
// A host path as the player reads it: "/" between names.
std::string ShownPath(const std::string& hostPath);
// Replaces the file at a game path under save\ whole or not at all: a
// temporary file in the same folder is written, synced and renamed over the
// old one. Returns 0, or -1 when the file could not be replaced: the old file
// stays as it was and the reason is on stderr.
int WriteSaveFileAtomically(const char* gamePath, const void* data, size_t size);

// Reads the first maxBytes bytes of a file at a host path (all of a shorter
// one) when it is a regular file. Anything else, a FIFO, a device or a
// folder, is refused at once without waiting on it.
enum class FileRead { kDone, kMissing, kRefused };
FileRead ReadRegularFile(const std::string& hostPath, size_t maxBytes, std::string* bytes);

// ---------------------------------------------------------------------------
// HTTP (the net ranking)

struct HttpRequest {
  const char* url;
  const char* agent;
  int connectTimeoutMs;
  int transferTimeoutMs;
};
// GET without cache, through the proxy named by the environment
// (http_proxy, https_proxy, no_proxy) when there is one. Writes at most capacity bytes of the body into
// buffer. Returns the number of bytes stored, or -1 when the request failed.
int HttpGet(const HttpRequest& request, char* buffer, int capacity);

// ---------------------------------------------------------------------------
// Settings of our own (save\\settings.txt: window, start-up default, keys)

// The names of the settings: adding a setting is adding its name here.
namespace setting {
constexpr const char* kFullScreen = "fullscreen";        // last start-up answer, 1 or 0
constexpr const char* kWindowWidth = "window_width";     // last window size and place
constexpr const char* kWindowHeight = "window_height";
constexpr const char* kWindowX = "window_x";
constexpr const char* kWindowY = "window_y";
constexpr const char* kKeyBindings = "key_";             // + control name: "key_shot"
constexpr const char* kPadBindings = "pad_";             // + control name: "pad_button5"
constexpr const char* kLanguage = "language";            // "ja" or "en"; absent: the locale
}  // namespace setting

// The value of a setting, or `fallback` when it is missing or unreadable.
std::string GetSetting(const char* key, const char* fallback = "");
int GetSettingInt(const char* key, int fallback);
void SetSetting(const char* key, const std::string& value);
void SetSettingInt(const char* key, int value);
// Writes the file when a setting changed since it was read. 0, or -1.
int SaveSettings();
