// The leaving checks of the configuration screens, in the editor's order.
#include "tool/config_checks.h"

#include "screens/editor_screens.h"
#include "tool/tool_screens.h"

namespace {

std::vector<CheckProblem>* gProblems = nullptr;
std::string gScreen;

// The report of every leaving check: the problem noted, and the checks go on.
bool Note(int code, bool blocking) {
  gProblems->push_back({gScreen, code, blocking});
  return true;
}

}  // namespace

std::vector<CheckProblem> CheckConfiguration() {
  std::vector<CheckProblem> problems;
  gProblems = &problems;
  for (const EditorScreen& screen : kEditorScreens) {
    if (screen.leavingChecks == nullptr || !screen.exists()) continue;
    gScreen = ScreenName(screen.frame->breadcrumb);
    screen.leavingChecks(Note);
  }
  gProblems = nullptr;
  return problems;
}
