// The pop-up that stays up for a whole read or program flow, with a bar that follows the
// 768-byte image on its way to or from the pager.
#pragma once
#include <cstdint>

struct OperationBoxState {
  uint8_t* saved = nullptr;  // the screen under the box; nullptr when the box is not shown
  int cellsShown = -1;       // filled cells of the bar as last drawn
};

constexpr int kOperationBoxTop = 9;
constexpr int kOperationBoxLeft = 24;
constexpr int kOperationBoxBottom = 13;
constexpr int kOperationBoxRight = 54;
constexpr int kProgressRow = 11;
constexpr int kProgressLeft = 26;
constexpr int kProgressCells = 27;      // columns 26..52
constexpr char kProgressDone = '\xDB';  // full block
constexpr char kProgressToDo = '\xB0';  // light shade

// Saves the screen under the box and shows it with its title on row 10 and an empty bar; the link's
// image transfers then move the bar. Without memory for the saved screen, message -14 is shown and
// the flow runs without the box.
void ShowOperationBox(const char* title, int titleCol);
constexpr const char* kReadingTitle = "Reading pager";
constexpr int kReadingTitleCol = 34;
constexpr const char* kProgrammingTitle = "Programming pager";
constexpr int kProgrammingTitleCol = 32;
// Puts the screen under the box back and stops following the transfers.
void RemoveOperationBox();
// Draws the bar for bytesDone of bytesTotal (the link calls it while the image moves).
void OperationBoxProgress(int bytesDone, int bytesTotal);
// Told of the same steps as the bar while the box is up, when set (the command-line tool, which
// shows no box, prints a progress line of its own).
extern void (*OperationProgressWatcher)(int bytesDone, int bytesTotal);
