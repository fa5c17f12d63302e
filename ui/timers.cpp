// Time of day, delays and time-outs, all on the DOS clock with its wrap at midnight.
#include "ui/timers.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/ui_support.h"
#include "ui/message_codes.h"

float TimerNow() {
  return static_cast<float>(DosTimeHundredths());
}

void DelayHundredths(float t) {
  float start = TimerNow();
  for (;;) {
    float now = TimerNow();
    if (now < start) start -= kHundredthsInDay;  // midnight passed
    if (now >= start + t) return;
    int remaining = static_cast<int>(std::ceil(start + t - now));
    PlatformSleep(remaining < 1 ? 1 : remaining);
  }
}

int TimerExpired(float start, float limit) {
  float now = TimerNow();
  if (now < start) now += kHundredthsInDay;
  return now - start > limit ? kMsgNotResponding : 0;
}
