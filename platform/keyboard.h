// The keyboard: terminal input decoded into KeyCodes (the character for character keys,
// 256 + the BIOS scan code for extended keys).
#pragma once

// Waits for a key (drawing the screen first) and returns its KeyCode.
int BiosReadKey();
// True when a key is waiting; never blocks.
bool BiosKeyWaiting();
