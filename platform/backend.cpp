// Which backend the platform runs on.
#include "platform/backend.h"

namespace {
Backend* gBackend = nullptr;  // nullptr: the terminal
}

Backend& RunningBackend() {
  return gBackend != nullptr ? *gBackend : TerminalBackend();
}

bool BackendRunning(const Backend& backend) {
  return &RunningBackend() == &backend;
}

void SelectBackend(Backend* backend) {
  gBackend = backend;
}
