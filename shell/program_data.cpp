#include "shell/program_data.h"

ProgramData Shared;

void ResetProgramData() {
  Shared = ProgramData{};
}
