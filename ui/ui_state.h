// What the toolkit keeps for the whole run: the video mode and colours that startup and the
// settings file set, the row of the status cell, the number of serial ports the machine has,
// and the prompt-text mode of the field editor.
#pragma once
#include <cstdint>

#include "ui/color_scheme.h"

// Prompt-text mode: set by the prompt screens while a prompt text is edited. The editor then
// follows the rules of the pager's prompt language (a Thai blank, the two-byte checks of the
// ideographic language) and, on the pager type that shows at most 14 spacing Thai characters,
// cuts the text to them.
struct PromptTextMode {
  bool on = false;
  int language = 0;               // the configuration's prompt language
  bool limitThaiSpacing = false;  // the pager shows at most kThaiSpacingLimit spacing characters
  // The pager's character code of the texts edited (a TextScript of ui/screen.h): the editor
  // marks its field with it, so that the terminal shows the characters they stand for. It holds
  // whether or not `on` is set.
  int script = 0;
};

struct UiState {
  int videoMode = 3;
  ColorScheme colors;
  int statusRow = 4;  // row of the status cell at column 41
  int serialPortCount = 0;
  PromptTextMode promptText;
};

extern UiState Ui;
