// Inside the platform layer: which backend runs, and what its parts tell each other.
#pragma once
#include <cstdint>

#include "platform/clock.h"

enum class Backend { kNone, kTerminal, kHeadless };
Backend CurrentBackend();
void SelectBackend(Backend backend);

// video.cpp: the hardware cursor as the presenter shows it.
void VideoCursor(int* row, int* col, bool* visible);

// terminal.cpp: the real keyboard and terminal (also used before any backend is chosen).
void TerminalPresent();             // draws what changed (capture or terminal)
bool TerminalWait(int ms, int fd);  // ms < 0: until a key or fd is ready
bool TerminalKeyReady();            // a decoded key is waiting (and the screen fits)
int TerminalTakeKey();              // blocks until a key comes
void TerminalBell();

// speaker.cpp: silence, and the next tone starts a new capture file.
void SpeakerReset();

// headless.cpp
int HeadlessTakeKey();
bool HeadlessKeyReady();
bool HeadlessWait(int hundredths, int fd);
void HeadlessSleep(int hundredths);  // as HeadlessWait, but waiting keys do not cut it short
DosDateTime HeadlessDateTime();
void HeadlessCountBeep();
