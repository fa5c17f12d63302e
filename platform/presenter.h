// The terminal presenter: turns the 80x25 cell buffer into the bytes that bring a terminal up to
// date, writing only the cells that changed since the last call. It renders into a string so
// that the terminal backend, the tests and the benchmarks all run the same code.
#pragma once
#include <cstdint>
#include <string>

#include "platform/cell_scripts.h"
#include "platform/video.h"

// The control strings of a terminal (terminfo capabilities), kept as text.
struct TerminalCaps {
  std::string cup;   // cursor to (row, col), terminfo parameters
  std::string cuf;   // cursor right n columns (may be empty)
  std::string sgr0;  // all attributes off
  std::string bold;
  std::string rev;
  std::string setaf;         // foreground colour
  std::string setab;         // background colour
  std::string civis;         // hide the cursor
  std::string cnorm;         // show the cursor
  std::string clear;         // clear the screen, cursor home
  std::string smcup, rmcup;  // enter / leave the full-screen mode
  std::string smam, rmam;    // automatic margins on / off
  std::string smacs, rmacs;  // line-drawing character set on / off
  std::string acsc;          // pairs: VT100 line-drawing character, the terminal's character
  std::string bel;
  int colors = 0;                // 0 or 1: none; 8; 16 or more
  bool autoMargins = true;       // writing the last column may wrap
  bool eatNewlineGlitch = true;  // ...but the wrap waits for the next character
  bool utf8 = true;              // the terminal shows UTF-8
  // The terminal takes xterm's window operation "resize the text area" (CSI 8 ; rows ; cols t):
  // xterm and the terminals that call themselves xterm. Terminal multiplexers (screen, tmux)
  // and the Linux console do not.
  bool resizesWindow = false;
};

// The xterm request for a text area of at least 80 x 25 (the current size where it is larger).
std::string ResizeRequest(int rows, int cols);

// Reads the capabilities of a terminal type from terminfo (nullptr = $TERM). False when the type
// is unknown.
bool TerminalCapsFromTerminfo(const char* term, TerminalCaps* caps);
// An ANSI (xterm-like) terminal with the given number of colours (0, 8 or 16).
TerminalCaps AnsiTerminalCaps(int colors);

// How the terminal shows the screen's attributes.
enum class ColorStyle { kSixteen, kEightWithBold, kMonochrome };
ColorStyle ColorStyleOf(const TerminalCaps& caps);

// What the presenter knows the terminal shows.
struct PresenterState {
  uint8_t shown[kScreenBytes];
  uint32_t shownRun[kScreenCells] = {};        // the script mark each cell was drawn with (0: none)
  bool valid = false;                          // false: the next present redraws everything
  int rows = kScreenRows, cols = kScreenCols;  // the terminal's size
  // The terminal's current drawing attributes (-1 = not known).
  int fg = -1, bg = -1;
  bool bold = false, reverse = false, penKnown = false;
  bool lineDrawing = false;
  int curRow = -1, curCol = -1;  // where the terminal's cursor is (-1 = not known)
  int cursorShown = -1;          // -1 not known, 0 hidden, 1 shown
  bool tooSmallShown = false;
};

// Forgets everything shown, so that the next present draws the whole screen.
void PresenterInvalidate(PresenterState& state);

// Appends to out what brings the terminal from state to the cells (4000 bytes) and the
// hardware cursor (shown when visible and on the screen). A terminal smaller than 80x25 gets
// the request to enlarge it instead. On a Unicode terminal the cells marked in scripts show
// as the characters of their script.
void PresentScreen(const TerminalCaps& caps, PresenterState& state, const uint8_t* cells,
                   int cursorRow, int cursorCol, bool cursorVisible, std::string& out,
                   const CellScriptPlane* scripts = nullptr);

// The request shown on a terminal too small for the screen.
std::string TooSmallMessage(int rows, int cols);
