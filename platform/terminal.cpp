// The terminal backend: raw keyboard input, the presenter's output, window size changes, and
// giving the terminal back on every way out (normal end, exit, fatal signals, suspend).
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/backend.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/printer_internal.h"
#include "platform/video.h"

namespace {

bool gActive = false;
TerminalCaps gCaps;
PresenterState gState;
termios gSavedModes;
termios gRawModes;
KeyAssembler gKeys;
bool gInputEnded = false;
uint64_t gBytesWritten = 0;

bool gCapturing = false;
TerminalCaps gCaptureCaps;
PresenterState gCaptureState;
std::string gCaptureOut;

// What a signal handler writes: plain buffers, filled before the handlers are installed.
char gEnterBytes[256];
size_t gEnterLength = 0;
char gLeaveBytes[256];
size_t gLeaveLength = 0;
int gWakePipe[2] = {-1, -1};
volatile sig_atomic_t gResized = 0;
bool gResizeAsked = false;  // the terminal was asked to resize its window
volatile sig_atomic_t gResumed = 0;
volatile sig_atomic_t gRaw = 0;  // the terminal is in the program's modes (not a command's)

constexpr int kFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS,  SIGFPE, SIGILL};
struct sigaction gOldFatal[std::size(kFatalSignals)];
struct sigaction gOldWinch, gOldTstp;

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void Emit(const std::string& bytes) {
  if (bytes.empty()) return;
  gBytesWritten += bytes.size();
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void CopyInto(char* buffer, size_t capacity, size_t* length, const std::string& text) {
  *length = text.size() < capacity ? text.size() : capacity;
  std::memcpy(buffer, text.data(), *length);
}

// Async-signal-safe: gives the terminal its own modes and screen back.
void LeaveRaw() {
  gRaw = 0;
  size_t left = gLeaveLength;
  const char* p = gLeaveBytes;
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, left);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
}

void EnterRaw() {
  gRaw = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &gRawModes);
  ssize_t n = write(STDOUT_FILENO, gEnterBytes, gEnterLength);
  (void)n;
}

void Wake() {
  int saved = errno;
  if (gWakePipe[1] >= 0) {
    ssize_t n = write(gWakePipe[1], "w", 1);
    (void)n;
  }
  errno = saved;
}

void OnFatalSignal(int sig) {
  if (gActive) LeaveRaw();
  PrinterEndCommandsFromSignal();  // no print command outlives the program
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnWindowChange(int) {
  gResized = 1;
  Wake();
}

void OnSuspend(int sig) {
  int saved = errno;
  const bool raw = gRaw;  // a command running through the shell keeps its own modes
  if (raw) LeaveRaw();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  raise(sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until continued
  struct sigaction sa {};
  sa.sa_handler = OnSuspend;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
  if (raw) {
    EnterRaw();
    gResumed = 1;
  }
  Wake();
  errno = saved;
}

void InstallHandlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &sa, &gOldFatal[i]);
  sa.sa_handler = OnWindowChange;
  sigaction(SIGWINCH, &sa, &gOldWinch);
  sa.sa_handler = OnSuspend;
  sigaction(SIGTSTP, &sa, &gOldTstp);
}

void RemoveHandlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &gOldFatal[i], nullptr);
  sigaction(SIGWINCH, &gOldWinch, nullptr);
  sigaction(SIGTSTP, &gOldTstp, nullptr);
}

void ReadWindowSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    gState.rows = ws.ws_row;
    gState.cols = ws.ws_col;
  } else {
    gState.rows = kScreenRows;
    gState.cols = kScreenCols;
  }
}

// Takes note of a window size change or a resume from suspend; true when the screen must be
// drawn again.
bool HandleSignals() {
  if (!gActive) return false;
  char drain[64];
  while (read(gWakePipe[0], drain, sizeof drain) > 0) {
  }
  bool redraw = false;
  if (gResized) {
    gResized = 0;
    ReadWindowSize();
    redraw = true;
  }
  if (gResumed) {
    gResumed = 0;
    ReadWindowSize();
    redraw = true;
  }
  if (redraw) PresenterInvalidate(gState);
  return redraw;
}

bool TooSmall() {
  return gActive && (gState.rows < kScreenRows || gState.cols < kScreenCols);
}

// Reads whatever the keyboard has sent, without waiting.
void ReadInput() {
  if (gInputEnded) return;
  for (;;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    uint8_t buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      gInputEnded = true;
      return;
    }
    gKeys.Feed(buffer, static_cast<size_t>(n), NowMs());
    // Keys typed while the screen cannot be seen whole are dropped, not acted on later: a
    // blind F2 would program a pager.
    if (TooSmall()) gKeys.Clear();
    if (n < static_cast<ssize_t>(sizeof buffer)) return;
  }
}

bool IsUtf8Locale() {
  const char* before = setlocale(LC_CTYPE, nullptr);
  std::string saved = before ? before : "C";
  bool utf8 = false;
  if (setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
  }
  // The program classifies characters in the C locale (bytes of 80h and up are in no class).
  setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

}  // namespace

bool PlatformStartTerminal() {
  if (gActive) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "VANTIC runs on a terminal: standard input and output must be one.\n");
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &gSavedModes) != 0) {
    std::fprintf(stderr, "VANTIC cannot read the terminal's settings: %s\n", strerror(errno));
    return false;
  }
  if (!TerminalCapsFromTerminfo(nullptr, &gCaps)) gCaps = AnsiTerminalCaps(8);
  gCaps.utf8 = IsUtf8Locale();
  gKeys.SetUtf8(gCaps.utf8);
  gKeys.Clear();
  gInputEnded = false;

  gRawModes = gSavedModes;
  gRawModes.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  gRawModes.c_oflag &= ~OPOST;
  gRawModes.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  gRawModes.c_cflag &= ~(CSIZE | PARENB);
  gRawModes.c_cflag |= CS8;
  gRawModes.c_cc[VMIN] = 1;
  gRawModes.c_cc[VTIME] = 0;

  bool noMargins = gCaps.autoMargins && !gCaps.eatNewlineGlitch && !gCaps.rmam.empty();
  CopyInto(gEnterBytes, sizeof gEnterBytes, &gEnterLength,
           gCaps.smcup + (noMargins ? gCaps.rmam : std::string()));
  CopyInto(gLeaveBytes, sizeof gLeaveBytes, &gLeaveLength,
           gCaps.rmacs + gCaps.sgr0 + gCaps.cnorm + (gCaps.rmcup.empty() ? gCaps.clear : "") +
               (noMargins ? gCaps.smam : std::string()) + gCaps.rmcup);

  if (pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) gWakePipe[0] = gWakePipe[1] = -1;
  static bool atExitSet = false;
  if (!atExitSet) {
    std::atexit(PlatformEndTerminal);
    atExitSet = true;
  }
  ReadWindowSize();
  InstallHandlers();
  gActive = true;
  SelectBackend(&TerminalBackend());
  BiosSetVideoMode(ColorStyleOf(gCaps) == ColorStyle::kMonochrome ? 7 : 3);
  EnterRaw();
  gBytesWritten += gEnterLength;
  // The whole screen is drawn by the first present, once the program has put its first frame
  // in the cells: a blank frame drawn now would only be drawn over.
  PresenterInvalidate(gState);
  return true;
}

void PlatformEndTerminal() {
  if (!gActive) return;
  RemoveHandlers();
  LeaveRaw();
  gBytesWritten += gLeaveLength;
  gActive = false;
  for (int& fd : gWakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

uint64_t PlatformTerminalBytesWritten() {
  return gBytesWritten;
}

void PlatformCaptureTerminal(const char* term, int rows, int cols) {
  if (term == nullptr || !TerminalCapsFromTerminfo(term, &gCaptureCaps))
    gCaptureCaps = AnsiTerminalCaps(16);
  gCaptureState = PresenterState{};
  gCaptureState.rows = rows;
  gCaptureState.cols = cols;
  PresenterInvalidate(gCaptureState);
  gCaptureOut.clear();
  gCapturing = true;
}

std::string PlatformTakeCapturedOutput() {
  std::string out;
  out.swap(gCaptureOut);
  return out;
}

void PlatformEndCapture() {
  gCapturing = false;
  gCaptureOut.clear();
}

void TerminalPresent() {
  int row, col;
  bool visible;
  VideoCursor(&row, &col, &visible);
  if (gCapturing) {
    std::string out;
    PresentScreen(gCaptureCaps, gCaptureState, VideoMemory(), row, col, visible, out,
                  &ScreenCellScripts());
    gBytesWritten += out.size();
    gCaptureOut += out;
  }
  if (!gActive) return;
  HandleSignals();
  std::string out;
  // A window too small for the screen: a terminal that can resize itself is asked to, once a
  // run; the request to enlarge it shows until the window is big enough.
  if (TooSmall() && gCaps.resizesWindow && !gResizeAsked) {
    gResizeAsked = true;
    out = ResizeRequest(gState.rows, gState.cols);
  }
  PresentScreen(gCaps, gState, VideoMemory(), row, col, visible, out, &ScreenCellScripts());
  Emit(out);
}

int PlatformRunCommand(const char* command) {
  if (command == nullptr) return -1;
  if (gActive) LeaveRaw();
  int status = std::system(command);
  if (gActive) {
    EnterRaw();
    ReadWindowSize();
    PresenterInvalidate(gState);
    TerminalPresent();
  }
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

namespace {

// A decoded key is waiting (and the screen fits).
bool KeyIsReady() {
  if (HandleSignals()) TerminalPresent();
  ReadInput();
  gKeys.Tick(NowMs());
  return !TooSmall() && gKeys.HasKey();
}

// Draws the screen, then waits up to ms (ms < 0: without end) for a key or for fd to be
// readable.
bool WaitMs(int ms, int fd) {
  TerminalPresent();
  int64_t deadline = ms < 0 ? -1 : NowMs() + ms;
  for (;;) {
    if (KeyIsReady()) return true;
    int64_t now = NowMs();
    int timeout = deadline < 0 ? -1 : static_cast<int>(deadline > now ? deadline - now : 0);
    int escape = gKeys.MsUntilDeadline(now);
    if (escape >= 0 && (timeout < 0 || escape < timeout)) timeout = escape;
    pollfd fds[3];
    int n = 0, inputAt = -1, wakeAt = -1, fdAt = -1;
    if (!gInputEnded) {
      inputAt = n;
      fds[n++] = {STDIN_FILENO, POLLIN, 0};
    }
    if (gActive && gWakePipe[0] >= 0) {
      wakeAt = n;
      fds[n++] = {gWakePipe[0], POLLIN, 0};
    }
    if (fd >= 0) {
      fdAt = n;
      fds[n++] = {fd, POLLIN, 0};
    }
    if (n == 0 && timeout < 0) return false;  // nothing could ever become ready
    int r = poll(fds, static_cast<nfds_t>(n), timeout);
    if (r < 0 && errno != EINTR) return false;
    if (r > 0) {
      if (inputAt >= 0 && fds[inputAt].revents) ReadInput();
      if (wakeAt >= 0 && fds[wakeAt].revents) {
        HandleSignals();
        TerminalPresent();
      }
      if (fdAt >= 0 && (fds[fdAt].revents & POLLIN)) return true;
      if (fdAt >= 0 && fds[fdAt].revents) fd = -1;  // hung up: nothing will come; sleep on
    }
    gKeys.Tick(NowMs());
    if (!TooSmall() && gKeys.HasKey()) return true;
    if (deadline >= 0 && NowMs() >= deadline) return false;
  }
}

// Blocks until a key comes; ends the program when the keyboard has closed.
int NextKey() {
  TerminalPresent();
  for (;;) {
    if (KeyIsReady()) return gKeys.PopKey();
    if (gInputEnded && !gKeys.HasKey() && gKeys.MsUntilDeadline(NowMs()) < 0) {
      PlatformEndTerminal();
      std::fprintf(stderr, "VANTIC: the keyboard (standard input) has closed.\n");
      std::exit(1);
    }
    WaitMs(-1, -1);
  }
}

class TerminalBackendImpl final : public Backend {
 public:
  uint32_t TimeOfDay() override { return HostTimeOfDay(); }
  DosDateTime DateTime() override { return HostDateTime(); }
  int64_t Micros() override { return HostMicros(); }
  bool Wait(int hundredths, int fd) override { return WaitMs(hundredths * 10, fd); }
  void WaitMicros(int64_t micros, int fd) override { HostWaitMicros(micros, fd); }
  void SleepPastInput(int hundredths) override {
    TerminalPresent();
    poll(nullptr, 0, hundredths * 10);
  }
  int TakeKey() override { return NextKey(); }
  bool KeyReady() override {
    TerminalPresent();
    return KeyIsReady();
  }
};

}  // namespace

Backend& TerminalBackend() {
  static TerminalBackendImpl backend;
  return backend;
}

void TerminalBell() {
  if (gCapturing) {
    gCaptureOut += gCaptureCaps.bel;
    gBytesWritten += gCaptureCaps.bel.size();
  }
  if (gActive) Emit(gCaps.bel.empty() ? std::string("\a") : gCaps.bel);
}
