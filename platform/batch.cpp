// The batch backend: the machine's clock, waits that sleep on it, and answers in place of a
// keyboard.
#include "platform/batch.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

constexpr int kEsc = 27;

// Shared by the push functions and TakeKey, first in, first out; it outlives a batch start, which
// therefore clears it.
std::deque<int> gKeys;

class BatchBackend final : public Backend {
 public:
  uint32_t TimeOfDay() override { return HostTimeOfDay(); }
  DosDateTime DateTime() override { return HostDateTime(); }
  int64_t Micros() override { return HostMicros(); }
  // Only the descriptor can become ready: there is no keyboard to wake on.
  bool Wait(int hundredths, int fd) override {
    // A negative wait becomes zero, because poll would take a negative timeout as waiting forever.
    const int ms = hundredths > 0 ? hundredths * 10 : 0;
    if (fd < 0) {
      HostWaitMicros(int64_t{ms} * 1000, -1);
      return false;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) return true;
    // A plain timeout leaves revents at zero and has already used up the time, so it does not
    // sleep twice.
    if (p.revents != 0) HostWaitMicros(int64_t{ms} * 1000, -1);  // hung up: sleep the time out
    return false;
  }
  void WaitMicros(int64_t micros, int fd) override { HostWaitMicros(micros, fd); }
  void SleepPastInput(int hundredths) override {
    // With -1 no descriptor can cut the sleep short; 5 hundredths become 50000 microseconds.
    HostWaitMicros(int64_t{hundredths > 0 ? hundredths : 0} * 10000, -1);
  }
  int TakeKey() override {
    // An unexpected question gets Esc at once instead of blocking for good.
    if (gKeys.empty()) return kEsc;
    const int key = gKeys.front();
    gKeys.pop_front();
    return key;
  }
  // Stays false even with keys queued, so polling never uses up an answer meant for a blocking
  // read.
  bool KeyReady() override { return false; }
  bool SpeakerAudible() override { return false; }
};

BatchBackend gBackend;

}  // namespace

void PlatformStartBatch() {
  SelectBackend(&gBackend);
  gKeys.clear();
  SpeakerReset();
  BiosSetVideoMode(3);
}

void BatchPushKey(int key) {
  gKeys.push_back(key);
}

void BatchPushText(const std::string& text) {
  // Through unsigned char, byte E1h queues as 225, not as a negative key.
  for (unsigned char ch : text) gKeys.push_back(ch);
}

void BatchClearKeys() {
  gKeys.clear();
}

int BatchKeysLeft() {
  return static_cast<int>(gKeys.size());
}

bool BatchReadSecret(const char* prompt, std::string& text) {
  text.clear();
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  termios saved{};
  const bool modes = tcgetattr(fd, &saved) == 0;
  if (modes) {
    termios quiet = saved;
    // ECHONL goes too, since in line mode it echoes the newline even with ECHO off.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    quiet.c_lflag |= ICANON;
    tcsetattr(fd, TCSAFLUSH, &quiet);
  }
  bool ok = write(fd, prompt, strlen(prompt)) >= 0;
  for (;;) {
    char ch = 0;
    const ssize_t n = read(fd, &ch, 1);
    if (n <= 0) {
      // End of input after some characters still counts as an answer; before any it fails, while a
      // bare Enter succeeds with empty text.
      ok = ok && !text.empty();
      break;
    }
    if (ch == '\n' || ch == '\r') break;
    text += ch;
  }
  if (modes) tcsetattr(fd, TCSAFLUSH, &saved);
  // The user's Enter was not echoed, so the cursor is moved off the prompt line here.
  if (write(fd, "\n", 1) < 0) ok = false;
  close(fd);
  return ok;
}

bool BatchErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}
