// The BIOS keyboard services over the running backend.
#include "platform/keyboard.h"

#include "platform/backend.h"

int BiosReadKey() {
  return RunningBackend().TakeKey();
}

bool BiosKeyWaiting() {
  return RunningBackend().KeyReady();
}
