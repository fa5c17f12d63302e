#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

void OnStopSignal(int) {
  g_stop = 1;
}

bool Raw(int fd) {
  termios t;
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

struct Speed {
  speed_t code;
  long bitRate;
};
constexpr Speed kSpeeds[] = {
    {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
    {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
    {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
    {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

}  // namespace

bool PtyLineSettings(const PtyServer* pty, SimLineSettings* line) {
  termios t;
  if (pty->slave < 0 || tcgetattr(pty->slave, &t) != 0) return false;
  const speed_t speed = cfgetospeed(&t);
  line->bitRate = 0;
  for (const Speed& s : kSpeeds) {
    if (s.code == speed) line->bitRate = s.bitRate;
  }
  switch (t.c_cflag & CSIZE) {
    case CS5:
      line->dataBits = 5;
      break;
    case CS6:
      line->dataBits = 6;
      break;
    case CS7:
      line->dataBits = 7;
      break;
    default:
      line->dataBits = 8;
      break;
  }
  line->parity = (t.c_cflag & PARENB) == 0 ? 'N' : (t.c_cflag & PARODD) != 0 ? 'O' : 'E';
  line->stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
  return true;
}

SimTime PtyNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<SimTime>(ts.tv_sec) * kSimSecond + ts.tv_nsec / 1000;
}

bool PtyOpen(PtyServer* pty, std::string* error) {
  pty->master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty->master < 0 || grantpt(pty->master) != 0 || unlockpt(pty->master) != 0) {
    *error = std::string("cannot create a pseudo-terminal: ") + strerror(errno);
    PtyClose(pty);
    return false;
  }
  const char* name = ptsname(pty->master);
  if (name == nullptr) {
    *error = std::string("cannot name the pseudo-terminal: ") + strerror(errno);
    PtyClose(pty);
    return false;
  }
  pty->path = name;
  pty->slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty->slave < 0 || !Raw(pty->slave)) {
    *error = "cannot set up " + pty->path + ": " + strerror(errno);
    PtyClose(pty);
    return false;
  }
  int flags = fcntl(pty->master, F_GETFL);
  fcntl(pty->master, F_SETFL, flags | O_NONBLOCK);
  return true;
}

void PtyClose(PtyServer* pty) {
  if (pty->slave >= 0) ::close(pty->slave);
  if (pty->master >= 0) ::close(pty->master);
  pty->slave = pty->master = -1;
}

int PtyServe(PtyServer* pty, PagerSim* sim, bool exitOnEof) {
  sigset_t stopSignals, waitMask;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
  sigdelset(&waitMask, SIGTERM);
  sigdelset(&waitMask, SIGINT);
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);

  // Wake up on time: the default timer slack (50 us) is a tenth of a byte time at 19200 bit/s.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

  // The poll wakes up a little after the time asked for (tens of microseconds, more when the
  // machine idles). The loop learns by how much and asks that much earlier; a byte due within a
  // tenth of a byte time (at most 50 us) is written at once.
  const SimTime tolerance = std::min<SimTime>(sim->byteTime() / 10, 50);
  SimTime lateness = 0;

  std::vector<uint8_t> pending;  // due bytes the pseudo-terminal has not taken yet
  bool watchStdin = exitOnEof;
  // The box keeps its end of the line open, so a program that claimed the line for itself
  // (TIOCEXCL) and died without giving it back would keep every later program but root out.
  // A line quiet this long is given back, as a real port is once its last user is gone; the
  // programs' own locks still keep a second program off a port in use.
  constexpr SimTime kQuietLine = kSimSecond;
  SimTime lastInput = PtyNow();
  bool lineGivenBack = true;
  int status = 0;
  while (!g_stop) {
    SimTime now = PtyNow();
    for (int b; (b = sim->Read(now + tolerance)) >= 0;) pending.push_back(static_cast<uint8_t>(b));
    while (!pending.empty()) {
      ssize_t w = ::write(pty->master, pending.data(), pending.size());
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;  // full: wait until it takes more
      pending.erase(pending.begin(), pending.begin() + w);
    }

    pollfd fds[2];
    int n = 0;
    fds[n++] = {pty->master, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
    if (watchStdin) fds[n++] = {STDIN_FILENO, POLLIN, 0};
    timespec timeout{};
    timespec* wait = nullptr;
    SimTime next = sim->NextEvent();
    SimTime asked = kSimNever;  // when a sleep that was shortened by the lateness should end
    if (next != kSimNever) {
      SimTime now2 = PtyNow();
      SimTime delay = std::max<SimTime>(next - now2, 0);
      // Ask early only when the sleep is long enough; a short remainder is slept as it is, so
      // that an early wake-up never turns into a busy loop.
      if (lateness > 0 && delay > 2 * lateness) {
        delay -= lateness;
        asked = now2 + delay;
      } else if (lateness == 0 && delay > 0) {
        asked = now2 + delay;  // learn the lateness first
      }
      timeout.tv_sec = static_cast<time_t>(delay / kSimSecond);
      timeout.tv_nsec = static_cast<long>(delay % kSimSecond) * 1000;
      wait = &timeout;
    }
    if (!lineGivenBack) {
      const SimTime quietFor = kQuietLine - (PtyNow() - lastInput);
      if (quietFor <= 0) {
        ioctl(pty->slave, TIOCNXCL);
        lineGivenBack = true;
      } else if (wait == nullptr ||
                 static_cast<SimTime>(timeout.tv_sec) * kSimSecond + timeout.tv_nsec / 1000 >
                     quietFor) {
        timeout.tv_sec = static_cast<time_t>(quietFor / kSimSecond);
        timeout.tv_nsec = static_cast<long>(quietFor % kSimSecond) * 1000;
        wait = &timeout;
        asked = kSimNever;  // not the simulator's own time: nothing to learn from it
      }
    }
    int ready = ppoll(fds, static_cast<nfds_t>(n), wait, &waitMask);
    if (ready == 0 && asked != kSimNever) {
      SimTime late = PtyNow() - asked;
      lateness = std::clamp<SimTime>((7 * lateness + late) / 8, 1, 500);
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      perror("pagersim: poll");
      status = 1;
      break;
    }
    if (fds[0].revents & POLLIN) {
      uint8_t chunk[512];
      ssize_t r = ::read(pty->master, chunk, sizeof chunk);
      if (r > 0) {
        SimTime at = PtyNow();
        lastInput = at;
        lineGivenBack = false;
        // The PC has set its line by the time its first byte arrives.
        SimLineSettings line;
        if (PtyLineSettings(pty, &line)) sim->LineSettings(line, at);
        for (ssize_t i = 0; i < r; ++i) sim->Receive(chunk[i], at);
      } else if (r < 0 && errno != EAGAIN && errno != EINTR) {
        perror("pagersim: read");
        status = 1;
        break;
      }
    } else if (fds[0].revents & (POLLERR | POLLNVAL)) {
      fprintf(stderr, "pagersim: the pseudo-terminal failed\n");
      status = 1;
      break;
    }
    if (watchStdin && (fds[1].revents & (POLLIN | POLLHUP))) {
      char buffer[256];
      ssize_t r = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (r == 0) break;
      if (r < 0 && errno != EINTR && errno != EAGAIN) watchStdin = false;
    }
  }
  return status;
}
