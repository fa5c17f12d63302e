#include "shell/program_data.h"

#include "ui/messages.h"

ProgramData Shared;

void ResetProgramData() {
  Shared = ProgramData{};
  TriesLeft = 0;
}
