// Life cycle, window settings, message boxes, frames, input and the clock.
#include <algorithm>

#include "platform/common/bmp_image.h"
#include "platform/common/data_files.h"
#include "platform/common/data_source.h"
#include "platform/common/exit_hook.h"
#include "platform/common/language.h"
#include "platform/common/key_bindings.h"
#include "platform/common/settings_store.h"
#include "platform/headless/headless_state.h"

namespace headless {
namespace detail {

// The one state every headless call reads and writes; Reset replaces it whole.
KitState& State() {
  static KitState state;
  return state;
}

// Any kit call other than GetMilliseconds ends a run of clock reads, so the nudge in
// GetMilliseconds applies only to reads with nothing in between.
void NoteCall() { State().readRun = 0; }

}  // namespace detail

using detail::NoteCall;
using detail::State;

// What the game sees this frame.
const InputFrame& CurrentInput() {
  // An empty queue reads as a default-built InputFrame rather than failing.
  static const InputFrame idle;
  const auto& queue = State().inputQueue;
  return queue.empty() ? idle : queue.front();
}

// Also resets the data files, archive settings, exit hook, language, settings and key bindings, so
// no test sees what a previous one left in these modules.
void Reset() {
  State() = detail::KitState{};
  CloseAllDataFiles();
  ResetArchiveSettings();
  SetExitHook(nullptr);
  ResetLanguage();
  ForgetSettings();
  ForgetKeyBindings();
}

void QueueInput(const InputFrame& frame, int frames) {
  // Each frame is one queue entry and PresentFrame drops the front one, so QueuePad(p, 3) holds p
  // for three presented frames.
  for (int i = 0; i < frames; ++i) State().inputQueue.push_back(frame);
}
void QueuePad(int pad, int frames) { QueueInput(InputFrame{pad, {}, false}, frames); }
void QueueKey(int key, int frames) { QueueInput(InputFrame{0, {key}, false}, frames); }
void QueueIdle(int frames) { QueueInput(InputFrame{}, frames); }
void QueueInactive(int activity, int frames) {
  QueueInput(InputFrame{0, {}, false, activity}, frames);
}
int QueuedFrames() { return int(State().inputQueue.size()); }
void ClearInputQueue() { State().inputQueue.clear(); }
void CloseWindow() { State().windowClosed = true; }
void SetFrameHook(std::function<void(int)> hook) { State().frameHook = std::move(hook); }
int FramesPresented() { return State().framesPresented; }
void SetFrameLimit(int frames) { State().frameLimit = frames; }

void SetClock(int64_t milliseconds) {
  NoteCall();
  State().clock = milliseconds;
}
void AdvanceClock(int64_t milliseconds) {
  NoteCall();
  State().clock += milliseconds;
}
int64_t Clock() { return State().clock; }
void SetLocalDateTime(const LocalDateTime& when) { State().dateTime = when; }

void QueueMessageBoxAnswer(int answer) { State().messageAnswers.push_back(answer); }
const std::vector<MessageBoxShown>& MessageBoxes() { return State().messageBoxes; }

const WindowState& Window() { return State().window; }
void SetInitFails(bool fails) { State().initFails = fails; }
const std::vector<SavedScreen>& SavedScreens() { return State().savedScreens; }

}  // namespace headless

using headless::CurrentInput;
using headless::detail::NoteCall;
using headless::detail::State;

int KitInit() {
  NoteCall();
  if (State().initFails) return -1;
  State().window.initialised = true;
  ++State().window.initCount;
  return 0;
}

void KitEnd() {
  NoteCall();
  State().window.initialised = false;
  ++State().window.endCount;
}

// Runs the exit hook first, then throws instead of ending the process, so a test can catch
// KitExitRequest and read the code.
void KitExit(int exitCode) {
  NoteCall();
  RunExitHook();
  throw KitExitRequest{exitCode};
}

int SetWindowTitle(const char* text) {
  NoteCall();
  State().window.title = text ? text : "";
  return 0;
}

int SetWindowIcon(const char* path) {
  NoteCall();
  std::string bytes;
  RgbaImage icon;
  // An icon is accepted only once the kit is initialised and the file decodes as BMP; the path is
  // kept, the pixels dropped.
  if (!State().window.initialised || !ReadWholeDataFile(path, &bytes) ||
      !DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &icon)) {
    return -1;
  }
  State().window.iconPath = path;
  return 0;
}

int SetWindowedMode(int windowed) {
  NoteCall();
  State().window.windowed = windowed ? 1 : 0;
  return 0;
}

int SetWindowResizable(int resizable, int frame) {
  NoteCall();
  State().window.resizable = resizable;
  State().window.resizeFrame = frame;
  return 0;
}

int SetWindowScale(double scale) {
  NoteCall();
  State().window.scale = scale;
  return 0;
}

int SetScreenMode(int width, int height, int colourBits, int refreshRate) {
  NoteCall();
  auto& w = State().window;
  w.width = width;
  w.height = height;
  w.colourBits = colourBits;
  w.refreshRate = refreshRate;
  return 0;
}

int SetClipArea(int x1, int y1, int x2, int y2) {
  NoteCall();
  auto& w = State().window;
  w.clipX1 = x1;
  w.clipY1 = y1;
  w.clipX2 = x2;
  w.clipY2 = y2;
  return 0;
}

int GetVideoMemory(int* totalBytes, int* freeBytes) {
  NoteCall();
  if (totalBytes) *totalBytes = State().videoTotal;
  if (freeBytes) *freeBytes = State().videoFree;
  return 0;
}

int ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind, int defaultAnswer) {
  NoteCall();
  auto& s = State();
  // With no answer queued, a yes/no question answers No and any other kind OK; queued answers are
  // used in order, one per box.
  int answer = kind == kMessageYesNoQuestion ? kAnswerNo : kAnswerOk;
  if (!s.messageAnswers.empty()) {
    answer = s.messageAnswers.front();
    s.messageAnswers.pop_front();
  }
  const bool question = kind == kMessageYesNoQuestion;
  // Button labels are recorded only for questions; other kinds log empty labels.
  s.messageBoxes.push_back({text ? text : "", caption ? caption : "", kind, answer, defaultAnswer,
                            question ? s.yesLabel : "", question ? s.noLabel : ""});
  return answer;
}

void SetQuestionButtonTexts(const char* yes, const char* no) {
  NoteCall();
  State().yesLabel = yes;
  State().noLabel = no;
}

int PumpMessages() {
  NoteCall();
  // -1 asks the game to close, either after CloseWindow or on a queued frame that closes the
  // window.
  return State().windowClosed || CurrentInput().closeWindow ? -1 : 0;
}

int GetWindowActivity() {
  NoteCall();
  return CurrentInput().activity;
}

int PresentFrame() {
  NoteCall();
  auto& s = State();
  ++s.framesPresented;
  // Unless draws are kept, this frame's log moves to lastFrameDraws and the log starts empty for
  // the next frame.
  if (!s.keepDraws) {
    s.lastFrameDraws.swap(s.draws);
    s.draws.clear();
  }
  // The input advances before the hook runs, and the limit throws only after both, with the count
  // already raised.
  if (!s.inputQueue.empty()) s.inputQueue.pop_front();
  if (s.frameHook) s.frameHook(s.framesPresented);
  if (s.frameLimit > 0 && s.framesPresented >= s.frameLimit) throw HeadlessFrameLimit{s.framesPresented};
  return 0;
}

int SetDrawTarget(int target) {
  NoteCall();
  State().window.drawTarget = target;
  return 0;
}

int ClearScreen() {
  NoteCall();
  return 0;
}

int WaitVBlank(int) {
  NoteCall();
  return 0;
}

int ReadPadState(int device) {
  NoteCall();
  // Pad 1 (0x1) and the keyboard (0x1000) are the devices with input.
  return device & 0x1001 ? CurrentInput().pad : 0;
}

int IsKeyDown(int keyCode) {
  NoteCall();
  const auto& keys = CurrentInput().keys;
  return std::find(keys.begin(), keys.end(), keyCode) != keys.end() ? 1 : 0;
}

int GetPressedKey() {
  NoteCall();
  const auto& keys = CurrentInput().keys;
  // With several keys held, the lowest code is reported, whatever order they were queued in.
  return keys.empty() ? 0 : *std::min_element(keys.begin(), keys.end());
}

int GetMilliseconds() {
  auto& s = State();
  // Every third read in a row with no other call between and no clock change moves the clock on by
  // 1 ms: reads at 100 return 100, 100, 101, 101, 101, 102. A loop that only reads the clock thus
  // still sees time pass.
  if (s.readRun >= 2 && s.clock == s.lastRead) ++s.clock;
  if (s.readRun > 0 && s.clock == s.lastRead) {
    ++s.readRun;
  } else {
    s.readRun = 1;
    s.lastRead = s.clock;
  }
  // Masked to 31 bits, so the value stays non-negative in an int and wraps to 0 past 0x7FFFFFFF
  // ms.
  return int(s.clock & 0x7FFFFFFF);
}

int GetLocalDateTime(LocalDateTime* out) {
  NoteCall();
  if (!out) return -1;
  *out = State().dateTime;
  return 0;
}
