// The blocking key read.
#include "ui/keyboard.h"

#include "platform/keyboard.h"

int GetKey() {
  return BiosReadKey();
}

bool KeyWaiting() {
  return BiosKeyWaiting();
}
