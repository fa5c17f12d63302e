// The leaving checks of the configuration screens, in the editor's order.
#include "tool/config_checks.h"

#include <cstring>

#include "screens/editor_screens.h"
#include "tool/tool_screens.h"
#include "ui/messages.h"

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

std::string MessageText(int code) {
  char lines[kMessageMaxLines][kMessageLineBytes];
  const int n = MessageLines(code, lines);
  std::string text;
  for (int i = 0; i + 1 < n; ++i) {  // the last line is the footer: a key to press
    if (lines[i][0] == '\0' || strncmp(lines[i], "Press ", 6) == 0) continue;
    if (!text.empty()) text += ' ';
    text += lines[i];
  }
  return text.empty() && n > 0 ? lines[0] : text;
}
