// Sleeping that a waiting key does not cut short.
#include "platform/ui_support.h"

#include <cstdint>

#include "platform/backend.h"
#include "platform/clock.h"

namespace {

int ElapsedSince(uint32_t start) {
  uint32_t now = DosTimeHundredths();
  return static_cast<int>((now + kHundredthsPerDay - start) % kHundredthsPerDay);
}

}  // namespace

void PlatformSleep(int hundredths) {
  uint32_t start = DosTimeHundredths();
  for (;;) {
    int elapsed = ElapsedSince(start);
    if (elapsed >= hundredths) return;
    if (!PlatformWait(hundredths - elapsed)) continue;
    // Input is waiting, so waits come back at once: sleep out the rest regardless.
    elapsed = ElapsedSince(start);
    if (elapsed < hundredths) RunningBackend().SleepPastInput(hundredths - elapsed);
    return;
  }
}
