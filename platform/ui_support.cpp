// Sleeping that a waiting key does not cut short.
#include "platform/ui_support.h"

#include <cstdint>

#include "platform/clock.h"

void PlatformSleep(int hundredths) {
  uint32_t start = DosTimeHundredths();
  for (;;) {
    uint32_t now = DosTimeHundredths();
    uint32_t elapsed = (now + kHundredthsPerDay - start) % kHundredthsPerDay;
    if (static_cast<int>(elapsed) >= hundredths) return;
    PlatformWait(hundredths - static_cast<int>(elapsed));
  }
}
