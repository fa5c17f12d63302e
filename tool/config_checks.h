// The checks the configuration screens make before they let the user leave, run over the
// configuration in memory as if each screen were left in the editor's order (their adjustments
// included, so run them on a configuration that is not to be written).
#pragma once
#include <string>
#include <vector>

struct CheckProblem {
  std::string screen;    // as a setting's text names it ("Features")
  int code = 0;          // the MessageCode the screen shows
  bool blocking = true;  // the screen stays; else a warning, shown as the screen is left
};

// Every problem found, in the order of the screens.
std::vector<CheckProblem> CheckConfiguration();
