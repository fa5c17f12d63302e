// VANTIC: programming software for the Tessaraline Q7 pagers.
#include "platform/terminal.h"
#include "shell/startup.h"

int main() {
  if (!PlatformStartTerminal()) return 1;
  const int status = VanticMain();
  PlatformEndTerminal();
  return status & 0xFF;
}
