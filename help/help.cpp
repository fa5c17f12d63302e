// The help viewer: finds a topic in the help file, loads its text into one memory block, shows
// it page by page over the whole screen and gives the screen back.
#include "help/help.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/memory.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timers.h"

namespace {

// The work area the text is drawn in.
constexpr int kPageTop = 6;
constexpr int kPageBottom = kPageTop + kHelpPageLines - 1;
constexpr int kPageLeft = 2;
constexpr int kPageRight = kPageLeft + kHelpPageWidth - 1;
constexpr int kClearRight = 78;

// How many lines a key moves back from the line after the last one shown (see BackLines).
constexpr int kBackUp = 16;       // one line up
constexpr int kBackPageUp = 26;   // eleven lines up
constexpr int kBackDown = 14;     // one line down
constexpr int kBackPageDown = 4;  // eleven lines down: the last four lines stay in view
constexpr int kBackEnd = 14;      // the last 14 lines

constexpr const char* kBeginningFlash = "Beginning of Help";
constexpr const char* kEndFlash = "End of Help      ";
constexpr int kFlashBlanks = 19;
constexpr float kFlashHundredths = 30;

enum HelpProblem { kNoProblem, kHelpNotFound, kHelpNoMemory };

// Everything the viewer draws is in the hint role.
uint8_t HelpAttr() {
  return AttrHint();
}

// Reads lines of the open help file until one holds ".INDEX " and the topic, or the file ends.
// The file is left after the index line.
bool FindTopic(FILE* file, const char* topic) {
  // Longer than any line, so that a key too long to fit a line never matches a cut one.
  char wanted[kHelpLineBytes + 8];
  snprintf(wanted, sizeof wanted, ".INDEX %s", topic);
  char line[kHelpLineBytes];
  for (;;) {
    const int last = ReadLine(file, line, sizeof line);
    if (strstr(line, wanted) != nullptr) return true;
    if (last == EOF) return false;
  }
}

// Copies the topic's lines into text, each followed by CR LF, up to the next index line or the
// end of the file. Returns the bytes used, or kMsgHelpTopicTooBig when they would pass the limit.
int ReadTopic(FILE* file, char* text) {
  char line[kHelpLineBytes];
  int length = 0;
  for (;;) {
    const int last = ReadLine(file, line, sizeof line);
    if (last == EOF && line[0] == '\0') break;  // the file ended with its last line feed
    if (strstr(line, ".INDEX") != nullptr) break;
    const int n = static_cast<int>(strlen(line));
    if (length + n + 2 > kHelpTextLimit) return kMsgHelpTopicTooBig;
    memcpy(text + length, line, n);
    length += n;
    text[length++] = '\r';
    text[length++] = '\n';
    if (last == EOF) break;  // a last line without its line feed
  }
  text[length] = '\0';
  return length;
}

// The arrows and every byte from the blank up are shown; other bytes take no column.
bool Displayable(uint8_t ch) {
  return ch == 0x18 || ch == 0x19 || ch >= 0x20;
}

// Draws up to one page of the text from position from; returns the position where drawing
// stopped (the start of the line after the last one shown), or length at the end of the text.
int DrawPage(const char* text, int length, int from) {
  const uint8_t attr = HelpAttr();
  ClearWindow(kPageTop, kPageLeft, kPageBottom, kClearRight, attr);
  int row = kPageTop, col = kPageLeft, lines = 0;
  int p = from;
  while (p < length && row <= kPageBottom && lines < kHelpPageLines) {
    const uint8_t ch = static_cast<uint8_t>(text[p]);
    if (ch == '\n') {
      ++row;
      ++lines;
      col = kPageLeft;
    } else if (Displayable(ch)) {
      if (col <= kPageRight) PutChar(row, col, static_cast<char>(ch), attr);
      ++col;
    }
    ++p;
  }
  SetCursorPos(22, 77);
  return p;
}

// Walks back from q over n + 1 line feeds and answers the start of the line after the last one
// counted, or the start of the text when it runs out first.
int BackLines(const char* text, int q, int n) {
  int counted = 0;
  for (int p = q - 1; p >= 0; --p) {
    if (text[p] == '\n' && ++counted == n + 1) return p + 1;
  }
  return 0;
}

// Beeps and shows a short note on the status cell.
void Flash(const char* note) {
  const uint8_t attr = AttrNormal();
  Beep();
  PutText(4, kStatusCol, note, attr);
  DelayHundredths(kFlashHundredths);
  char blanks[kFlashBlanks + 1];
  memset(blanks, ' ', kFlashBlanks);
  blanks[kFlashBlanks] = '\0';
  PutText(4, kStatusCol, blanks, attr);
}

// F2: the box of the keys the viewer answers, until any key.
void ShowKeyLegend() {
  constexpr int kTop = 7, kLeft = 16, kBottom = 20, kRight = 64;
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) {
    ShowMessage(kMsgOutOfMemory);
    return;
  }
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  const uint8_t attr = HelpAttr();
  DrawBox(kTop, kLeft, kBottom, kRight, attr);
  struct Line {
    int row;
    int col;
    const char* text;
  };
  static constexpr Line kLines[] = {
      {8, 33, "Valid keys are"},
      {10, 20, "ESC, F10 : exit or move up one level"},
      {11, 20, "HOME     : move to upper left most field"},
      {12, 20, "END      : move to bottom right most field"},
      {13, 20, "PgDn     : move to next screen/page"},
      {14, 20, "PgUp     : move to previous screen/page"},
      {15, 20, "Down     : move down one line/field"},
      {16, 20, "Up       : move up one line/field"},
      {17, 20, "SPACE BAR: toggle/scroll thru choices"},
      {19, 27, "Press any key to continue"},
  };
  for (const Line& line : kLines) PutText(line.row, line.col, line.text, attr);
  GetKey();
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
}

// The key loop over the loaded text; returns the key that left it.
int RunViewer(const char* text, int length) {
  bool atBeginning = true;
  int stop = DrawPage(text, length, 0);
  bool atEnd = stop >= length;
  for (;;) {
    const int key = GetKey();
    int first = -1;  // the first line of the page to draw, when the key moves
    switch (key) {
      case kKeyEsc:
      case kKeyF10:
        return key;
      case kKeyHome:
        if (atBeginning) {
          Flash(kBeginningFlash);
        } else {
          first = 0;
          atBeginning = true;
        }
        break;
      case kKeyUp:
      case kKeyPgUp:
        if (atBeginning) {
          Flash(kBeginningFlash);
        } else {
          first = BackLines(text, atEnd ? length : stop, key == kKeyUp ? kBackUp : kBackPageUp);
          atBeginning = first == 0;
        }
        break;
      case kKeyDown:
      case kKeyPgDn:
        if (atEnd) {
          Flash(kEndFlash);
        } else {
          first = BackLines(text, stop, key == kKeyDown ? kBackDown : kBackPageDown);
          atBeginning = false;
        }
        break;
      case kKeyEnd:
        if (atEnd) {
          Flash(kEndFlash);
        } else {
          first = BackLines(text, length, kBackEnd);
          atBeginning = false;
        }
        break;
      case kKeyF2:
        ShowKeyLegend();
        break;
      case kKeyAltV:
        ShowVersionFlash();
        break;
      default:
        InvalidKey();
        break;
    }
    if (first >= 0) {
      stop = DrawPage(text, length, first);
      atEnd = stop >= length;
    }
  }
}

// The frame of the help screen: the usual frame, "HELP" as the path and F2 as the key legend.
void DrawHelpFrame() {
  ClearWindow(0, 0, 24, 79, HelpAttr());
  DrawMainFrame();
  PutText(4, 1, "HELP", AttrBreadcrumb());
  PutText(23, 1, "    ", AttrTitle());
  PutText(23, 10, "KEY", AttrTitle());
  PutText(24, 10, "HELP", AttrTitle());
}

// Shows the loaded topic over the whole screen; returns the key that left it.
int ShowTopic(const char* text, int length) {
  uint8_t* saved = AllocateBlock(RegionBytes(0, 0, 24, 79));
  if (saved == nullptr) return ShowMessage(kMsgOutOfMemory);
  SaveRegion(0, 0, 24, 79, saved);
  DrawHelpFrame();
  const int key = RunViewer(text, length);
  RestoreRegion(0, 0, 24, 79, saved);
  FreeBlock(saved);
  return key;
}

// The box shown when the file or topic is missing, or the topic buffer cannot be had.
int ShowProblemBox(HelpProblem problem) {
  constexpr int kTop = 11, kLeft = 23, kBottom = 15, kRight = 57;
  uint8_t* saved = AllocateBlock(RegionBytes(kTop, kLeft, kBottom, kRight));
  if (saved == nullptr) return ShowMessage(kMsgOutOfMemory);
  SaveRegion(kTop, kLeft, kBottom, kRight, saved);
  const uint8_t attr = HelpAttr();
  DrawBox(kTop, kLeft, kBottom, kRight, attr);
  Beep();
  if (problem == kHelpNotFound) {
    PutText(12, 29, "Help File not found!!!", attr);
  } else {
    PutText(12, 25, "Not enough DOS memory available", attr);
    PutText(13, 30, "to load help file !!!", attr);
  }
  PutText(14, 27, "Press any key to continue.", attr);
  const int key = GetKey();
  RestoreRegion(kTop, kLeft, kBottom, kRight, saved);
  FreeBlock(saved);
  return key;
}

// Finds and loads the topic and shows it; the problem, when there was one, is left in *problem.
int LoadAndShow(const char* topic, HelpProblem* problem) {
  FILE* file = topic != nullptr ? DosOpen(kHelpFileName, "rb") : nullptr;
  if (file == nullptr) {
    *problem = kHelpNotFound;
    return -1;
  }
  char* text = reinterpret_cast<char*>(AllocateBlock(kHelpTextBytes));
  if (text == nullptr) {
    fclose(file);
    *problem = kHelpNoMemory;
    return -1;
  }
  int key = -1;
  if (!FindTopic(file, topic)) {
    fclose(file);
    *problem = kHelpNotFound;
  } else {
    const int length = ReadTopic(file, text);
    fclose(file);
    key =
        length == kMsgHelpTopicTooBig ? ShowMessage(kMsgHelpTopicTooBig) : ShowTopic(text, length);
  }
  FreeBlock(text);
  return key;
}

}  // namespace

int ShowHelp(const char* topic) {
  int row = 0, col = 0;
  GetCursorPos(&row, &col);
  HelpProblem problem = kNoProblem;
  int key = LoadAndShow(topic, &problem);
  if (problem != kNoProblem) key = ShowProblemBox(problem);
  SetCursorPos(row, col);
  return key;
}

bool AnswerCommonKey(int key, const char* helpTopic) {
  if (key == kKeyF1) {
    if (helpTopic != nullptr) ShowHelp(helpTopic);
    return true;
  }
  if (key == kKeyAltV) {
    ShowVersionFlash();
    return true;
  }
  return false;
}

void AnswerOtherKey(int key, const char* helpTopic) {
  if (!AnswerCommonKey(key, helpTopic)) InvalidKey();
}
