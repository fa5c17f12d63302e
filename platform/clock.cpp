// The DOS clock: local time of day in hundredths, carried forward by a monotonic clock so that
// timers never see the wall clock jump; and the waits, which sleep in poll(). Both come from the
// running backend; the machine's own clock is here too.
#include "platform/clock.h"

#include <poll.h>

#include <ctime>

#include "platform/backend.h"

namespace {

int64_t MonotonicHundredths() {
  timespec ts;
  clock_gettime(CLOCK_BOOTTIME, &ts);  // keeps counting while the machine sleeps
  return static_cast<int64_t>(ts.tv_sec) * 100 + ts.tv_nsec / 10000000;
}

uint32_t HundredthsOfDay(const DosDateTime& t) {
  return static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
}

}  // namespace

uint32_t DosTimeHundredths() {
  return RunningBackend().TimeOfDay();
}

DosDateTime DosGetDateTime() {
  return RunningBackend().DateTime();
}

int64_t PlatformMicros() {
  return RunningBackend().Micros();
}

bool PlatformWait(int hundredths, int fd) {
  if (hundredths < 0) hundredths = 0;
  return RunningBackend().Wait(hundredths, fd);
}

void PlatformWaitMicros(int64_t micros, int fd) {
  if (micros < 0) micros = 0;
  RunningBackend().WaitMicros(micros, fd);
}

uint32_t HostTimeOfDay() {
  static const int64_t startTick = MonotonicHundredths();
  static const uint32_t startTime = HundredthsOfDay(HostDateTime());
  int64_t elapsed = MonotonicHundredths() - startTick;
  return static_cast<uint32_t>((startTime + elapsed) % kHundredthsPerDay);
}

DosDateTime HostDateTime() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {local.tm_year + 1900, local.tm_mon + 1,
          local.tm_mday,        local.tm_wday,
          local.tm_hour,        local.tm_min,
          local.tm_sec,         static_cast<int>(ts.tv_nsec / 10000000)};
}

int64_t HostMicros() {
  timespec ts;
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void HostWaitMicros(int64_t micros, int fd) {
  const int ms = static_cast<int>((micros + 999) / 1000);
  if (fd >= 0) {
    pollfd p{fd, POLLIN, 0};
    // A hung-up line is never readable: its time is slept out below instead.
    if (poll(&p, 1, ms) <= 0 || (p.revents & POLLIN)) return;
  }
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}
