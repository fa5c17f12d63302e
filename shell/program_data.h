// The program-wide data area: every piece of state that lives for the whole run, reached from
// this one place so that tests can reset it.
#pragma once
#include <cstdint>

#include "link/link_state.h"
#include "model/pager_config.h"
#include "settings/program_settings.h"
#include "ui/color_scheme.h"

struct ProgramData {
  // Screen (set at startup).
  int videoMode = 3;
  int startRow = 0;
  int startCol = 0;
  ColorScheme colors;
  int statusRow = 4;  // row of the status cell at column 41
  // Prompt-text mode of the field editor: set by the prompt screens while a prompt text is
  // edited (the editor takes the pager's prompt language from the configuration).
  bool promptTextMode = false;

  int serialPortCount = 0;
  ProgramSettings settings;

  PagerIdentity identity;
  PagerConfig config;
  CodeplugImage image;
  LinkState link;
  int16_t SubaddressSpaceExceeded = 0;
};

extern ProgramData Shared;

// Puts every field back to its value at program start.
void ResetProgramData();
