// The clock: time of day in hundredths of a second, and waits that sleep instead of spinning.
#pragma once
#include <cstdint>

constexpr uint32_t kHundredthsPerDay = 8640000;

// Hundredths of a second since midnight (0 .. 8,639,999); wraps at midnight.
uint32_t DosTimeHundredths();

struct DosDateTime {
  int year, month, day, weekday;  // weekday 0 = Sunday
  int hour, minute, second, hundredths;
};
DosDateTime DosGetDateTime();

// Sleeps for up to the given hundredths, drawing the screen first. Returns early when a key is
// waiting or, when fd >= 0, when fd has bytes to read. Returns true when something is ready.
bool PlatformWait(int hundredths, int fd = -1);

// Microseconds on a monotonic clock, for waits shorter than a hundredth of a second. Headless it
// follows the driven clock (in whole hundredths).
int64_t PlatformMicros();
// Waits up to the given microseconds for fd to have bytes to read (keys are not looked at).
// Headless at least one hundredth passes on the driven clock.
void PlatformWaitMicros(int64_t micros, int fd);
