// The BIOS keyboard services over the running backend.
#include "platform/keyboard.h"

#include "platform/backend.h"

int BiosReadKey() {
  if (CurrentBackend() == Backend::kHeadless) return HeadlessTakeKey();
  return TerminalTakeKey();
}

bool BiosKeyWaiting() {
  if (CurrentBackend() == Backend::kHeadless) return HeadlessKeyReady();
  TerminalPresent();
  return TerminalKeyReady();
}
