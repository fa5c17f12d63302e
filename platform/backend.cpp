// Which backend the platform runs on.
#include "platform/backend.h"

namespace {
Backend gBackend = Backend::kNone;
}

Backend CurrentBackend() {
  return gBackend;
}
void SelectBackend(Backend backend) {
  gBackend = backend;
}
