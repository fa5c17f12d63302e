#include "shell/program_data.h"

void ResetProgramData() {
  Ui = UiState{};
  Settings = ProgramSettings{};
  Shared = PagerData{};
  Link = LinkState{};
  TriesLeft = 0;
}
