// The help viewer's entry: finds the topic in the help file, and shows the "not found" box
// when the file cannot be opened or does not hold the topic.
#include "help/help.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr int kHelpLineBytes = 256;  // a help-file line holds at most 255 bytes

// True when the open help file holds an index line for the topic. The file is searched from
// its start; a line longer than the line buffer is cut, never overrun.
bool FindTopic(FILE* file, const char* topic) {
  char wanted[kHelpLineBytes];
  snprintf(wanted, sizeof wanted, ".INDEX %s", topic);
  char line[kHelpLineBytes];
  for (;;) {
    int last = ReadLine(file, line, sizeof line);
    if (strstr(line, wanted) != nullptr) return true;
    if (last == EOF) return false;
  }
}

// The box shown when the help file or the topic is missing.
int ShowNotFoundBox() {
  constexpr int kTop = 11, kLeft = 23, kBottom = 15, kRight = 57;
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) return ShowMessage(kMsgOutOfMemory);
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  uint8_t attr = AttrHint();
  DrawBox(kTop, kLeft, kBottom, kRight, attr);
  Beep();
  PutText(12, 29, "Help File not found!!!", attr);
  PutText(14, 27, "Press any key to continue.", attr);
  int key = GetKey();
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
  return key;
}

}  // namespace

int ShowHelp(const char* topic) {
  int row = 0, col = 0;
  GetCursorPos(&row, &col);
  int key = -1;
  FILE* file = DosOpen(kHelpFileName, "rb");
  bool found = false;
  if (file != nullptr) {
    found = topic != nullptr && FindTopic(file, topic);
    fclose(file);
  }
  if (!found) key = ShowNotFoundBox();
  SetCursorPos(row, col);
  return key;
}
