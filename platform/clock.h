// The clock: time of day in hundredths of a second, and the date. The waits on it sleep instead
// of spinning: PlatformSleep (ui_support.h) and the serial port's waits (serial.h).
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

// Microseconds on a monotonic clock, for waits shorter than a hundredth of a second. Headless it
// follows the driven clock (in whole hundredths).
int64_t PlatformMicros();
