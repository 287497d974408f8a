// The headless kit: the test twin of the SDL backend. It draws nothing and
// plays nothing, but records every draw and sound call, takes its input from
// a script, answers message boxes from a queue and runs on a virtual clock,
// so tests drive whole scenes frame by frame without waiting in real time.
//
// The virtual clock stands still while the game works. It moves on only while
// the game polls it: a GetMilliseconds call that follows two reads of the
// same value, with no other kit call since, first advances the clock by 1 ms.
// A busy-wait therefore ends after exactly the time it waits for, and a test
// simulates a slow frame with AdvanceClock. GetMilliseconds returns the low
// 31 bits of the clock, so SetClock near 0x7FFFFFFF tests the wrap.
//
// Input: a queue of frame states. The front state is what ReadPadState,
// IsKeyDown, GetWindowActivity and PumpMessages see; each PresentFrame drops
// it. When the queue is empty the idle state (nothing held, window focused)
// applies. The keyboard bindings are kept and saved as in the game, but
// ReadPadState answers only the scripted pad bits: tests script the pad.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit.h"

// Thrown by KitExit: the game asked to end the process with this code.
struct KitExitRequest {
  int code;
};

// Thrown by PresentFrame when a test's frame budget is used up, so a scene
// that never ends fails the test instead of hanging it.
struct HeadlessFrameLimit {
  int frames;
};

namespace headless {

// Back to the state before KitInit: logs, queues, images, sounds, window
// settings, open kit files, archive settings and the exit hook; the clock at
// kDefaultClock.
// The game folder is kept.
void Reset();
constexpr int64_t kDefaultClock = 100000;

// --- Input ---------------------------------------------------------------
struct InputFrame {
  int pad = 0;
  std::vector<int> keys;
  bool closeWindow = false;
  int activity = kWindowActive;  // what GetWindowActivity answers this frame
};
void QueueInput(const InputFrame& frame, int frames = 1);
void QueuePad(int pad, int frames = 1);
void QueueKey(int key, int frames = 1);
void QueueIdle(int frames);
// Frames with nothing held while the window is unfocused or minimised.
void QueueInactive(int activity, int frames);
int QueuedFrames();
void ClearInputQueue();
// From now on PumpMessages reports the window as closed.
void CloseWindow();
// Called at the end of every PresentFrame with the number of frames
// presented so far; may queue input or advance the clock.
void SetFrameHook(std::function<void(int)> hook);
int FramesPresented();
// PresentFrame throws HeadlessFrameLimit once this many frames were presented.
void SetFrameLimit(int frames);
constexpr int kDefaultFrameLimit = 1000000;

// --- Clock ---------------------------------------------------------------
void SetClock(int64_t milliseconds);
void AdvanceClock(int64_t milliseconds);
int64_t Clock();
void SetLocalDateTime(const LocalDateTime& when);

// --- Drawing ---------------------------------------------------------------
enum class DrawKind { kImageRotated, kImage, kImageStretched, kLine, kBox, kPixel, kText };
struct DrawCall {
  DrawKind kind = DrawKind::kImage;
  int image = 0;
  int x = 0, y = 0;    // centre (rotated), top-left, first corner or text origin
  int x2 = 0, y2 = 0;  // second corner (stretched images, lines, boxes)
  double scale = 1.0;
  double angle = 0.0;
  int transparent = 0;
  int mirror = 0;
  int blendMode = kBlendNone;
  int blendParam = 255;
  int red = 255, green = 255, blue = 255;  // SetDrawBrightness
  uint32_t colour = 0;
  uint32_t edgeColour = 0;
  int thickness = 1;
  int filled = 0;
  int fontSize = 0;
  std::string text{};  // {}: calls are built with designated initialisers
};
// Calls since the last PresentFrame (or since ClearDraws).
const std::vector<DrawCall>& Draws();
// The calls of the frame presented last.
const std::vector<DrawCall>& LastFrameDraws();
void ClearDraws();
// When set, PresentFrame keeps the calls: Draws() then holds every frame.
void KeepDrawsAcrossFrames(bool keep);

// --- Images ----------------------------------------------------------------
// Images are records of their size and origin. As in the SDL backend, a cut
// (CutSubImage) draws nothing once the picture it was cut from is freed.
struct ImageInfo {
  bool live = false;
  int width = 0, height = 0;
  int x = 0, y = 0;  // position inside the loaded picture (cut images)
  std::string path;  // the game path it was loaded from
};
ImageInfo Image(int handle);
int LiveImageCount();
void SetVideoMemory(int totalBytes, int freeBytes);

// --- Sound -----------------------------------------------------------------
enum class SoundOp { kLoad, kPlay, kStop, kVolume, kLoopStart, kFree };
struct SoundCall {
  SoundOp op;
  int sound;         // the handle (for kLoad: the handle returned, -1 on failure)
  std::string path;  // the sound's game path ("" for an unknown handle)
  int value;         // kLoad: buffers; kPlay: play type; kVolume: volume; kLoopStart: ms
  int fromStart;     // kPlay only
  int result;        // what the kit returned
  int frame;         // frames presented before the call: when it was heard
};
const std::vector<SoundCall>& SoundLog();
void ClearSoundLog();
// Off: sound calls work but are not logged (a log entry copies the path).
void KeepSoundLog(bool keep);
bool SoundIsPlaying(int sound);
int SoundVolume(int sound);
int LiveSoundCount();

// --- Message boxes --------------------------------------------------------
struct MessageBoxShown {
  std::string text;
  std::string caption;
  MessageBoxKind kind;
  int answer;
  int defaultAnswer;
  std::string yesLabel;  // a question's button labels; empty for an OK box
  std::string noLabel;
};
// Answers given in order; afterwards OK boxes answer kAnswerOk and questions kAnswerNo.
void QueueMessageBoxAnswer(int answer);
const std::vector<MessageBoxShown>& MessageBoxes();

// --- Window and life cycle ---------------------------------------------------
struct WindowState {
  bool initialised = false;
  int initCount = 0;
  int endCount = 0;
  std::string title;
  std::string iconPath;  // the last icon set, empty while none
  int windowed = 0;  // the kit's default is full screen
  int resizable = 0;
  int resizeFrame = 0;
  double scale = 1.0;
  int width = 640, height = 480, colourBits = 16, refreshRate = 60;
  int clipX1 = 0, clipY1 = 0, clipX2 = 640, clipY2 = 480;
  int drawTarget = -2;
  int soundDataMode = 0;
  int imageDivision = 0;
  int fontSize = 16;
  int blendMode = kBlendNone, blendParam = 255;
};
const WindowState& Window();
// KitInit returns -1 while this is set.
void SetInitFails(bool fails);
// Screen rectangles saved with SaveScreenRect: path and size.
struct SavedScreen {
  std::string path;
  int width, height;
};
const std::vector<SavedScreen>& SavedScreens();

}  // namespace headless
