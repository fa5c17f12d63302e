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
