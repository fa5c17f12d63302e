// The message catalogue: every failure, warning, question and success note of the program is
// shown through ShowMessage with its negative MessageCode.
#pragma once
#include <cstdint>

// "ERROR : Out of memory": what a pop-up shows instead when its saved region cannot be had.
constexpr int kOutOfMemory = -14;

// Shows the message of code centred in a box, beeps, waits for a key and removes the box.
// Returns the key that closed it, or -1 when nothing was shown (codes 0 and -12, or no memory
// for the box).
int ShowMessage(int code);

// The MessageCode for a failed serial-port open, from the port layer's status word.
int SerialErrorMessage(int status);

constexpr int kMessageMaxLines = 15;    // footer included
constexpr int kMessageLineBytes = 320;  // each line holds up to 319 characters

// The lines of a message (footer included) as ShowMessage builds them, into lines[15][320];
// returns how many, 0 for the codes that show nothing.
int MessageLines(int code, char (*lines)[kMessageLineBytes]);

// The box of a message of n lines whose longest line has w characters.
struct MessageBox {
  int top, left, bottom, right;
};
MessageBox MessageBoxFor(int n, int w);
