// The message catalogue: every failure, warning, question and success note of the program is
// shown through ShowMessage with its MessageCode (message_codes.h).
#pragma once
#include <cstdint>
#include <string>

#include "ui/message_codes.h"

// Shows the message of code centred in a box, beeps, waits for a key and removes the box.
// Returns the key that closed it, or -1 when nothing was shown (codes 0 and -12, or no memory
// for the box).
int ShowMessage(int code);
// A program without a screen (the command-line tool) installs this: ShowMessage then hands it
// every code instead of drawing the box, and returns what it returns as the key.
extern int (*MessageOutput)(int code);

// The MessageCode for a failed serial-port open, from the port layer's status word.
int SerialErrorMessage(int status);

// The download-password tries the pager has left, shown on a second line by message -1; the
// pager link sets it from the pager's refusal. kTriesNotShown leaves that line out.
extern int16_t TriesLeft;
constexpr int16_t kTriesNotShown = 8;

constexpr int kMessageMaxLines = 15;    // footer included
constexpr int kMessageLineBytes = 320;  // each line holds up to 319 characters

// The lines of a message (footer included) as ShowMessage builds them, into lines[15][320];
// returns how many, 0 for the codes that show nothing.
int MessageLines(int code, char (*lines)[kMessageLineBytes]);

// The text of a message without the lines that ask for a key, its lines joined by blanks: what
// a program without a screen prints.
std::string MessageText(int code);

// The box of a message of n lines whose longest line has w characters.
struct MessageBox {
  int top, left, bottom, right;
};
MessageBox MessageBoxFor(int n, int w);
