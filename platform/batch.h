// The backend of a program that runs without a terminal (the command-line archive tool): the
// machine's clock and real waits, a cell buffer that nothing draws onto a screen, and no
// keyboard. A key read gets the next of the keys the program handed in for the questions it
// knows will come, then Esc; no key is ever waiting for a poll.
#pragma once
#include <string>

// Selects the batch backend with no keys queued, colour video mode 3 and a blank screen.
void PlatformStartBatch();
// Queues keys for the next blocking key reads.
void BatchPushKey(int key);
void BatchPushText(const std::string& text);  // one key per character
int BatchKeysLeft();
// Throws away the keys still queued (a question that did not come).
void BatchClearKeys();

// Asks the user at the controlling terminal (/dev/tty, whatever standard input and output are):
// writes prompt there and reads one line with echo off (the terminal's modes come back as they
// were). False when there is no terminal to ask.
bool BatchReadSecret(const char* prompt, std::string& text);
// Standard error is a terminal (a progress line can be redrawn in place).
bool BatchErrorIsTerminal();
