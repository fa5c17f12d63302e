// Inside the platform layer: the backend the platform runs on, and what its parts tell each
// other. Only platform/ and its own tests include this header.
#pragma once
#include <cstdint>

#include "platform/clock.h"

// What differs between the real terminal and the headless backend of the tests. The keyboard,
// the clock, the waits and the speaker call through the running backend; no other code asks
// which one runs.
class Backend {
 public:
  virtual uint32_t TimeOfDay() = 0;  // hundredths since midnight
  virtual DosDateTime DateTime() = 0;
  virtual int64_t Micros() = 0;  // a monotonic clock in microseconds
  // Draws the screen, then sleeps up to hundredths (>= 0) until a key waits or, when fd >= 0,
  // fd has bytes to read. True when something is ready.
  virtual bool Wait(int hundredths, int fd) = 0;
  // Sleeps up to micros (>= 0) until fd (when >= 0) has bytes to read; keys are not looked at.
  virtual void WaitMicros(int64_t micros, int fd) = 0;
  // Draws the screen, then sleeps hundredths whatever input is waiting.
  virtual void SleepPastInput(int hundredths) = 0;
  virtual int TakeKey() = 0;  // waits for the next key
  virtual bool KeyReady() = 0;
  virtual void Beeped() {}  // a beep has sounded

 protected:
  ~Backend() = default;
};

// The running backend: the terminal one unless another was selected.
Backend& RunningBackend();
bool BackendRunning(const Backend& backend);
// Makes backend the running one; nullptr goes back to the terminal.
void SelectBackend(Backend* backend);
// terminal.cpp: the real keyboard and terminal on the machine's clock (also before the terminal
// has been taken over: then nothing is drawn).
Backend& TerminalBackend();

// clock.cpp: the machine's clock, which the terminal backend runs on.
uint32_t HostTimeOfDay();
DosDateTime HostDateTime();
int64_t HostMicros();
void HostWaitMicros(int64_t micros, int fd);

// Waits through the running backend (negative times count as 0). fd is a descriptor to wake on
// when it has bytes to read, or -1: the serial port layer waits on its line this way.
bool PlatformWait(int hundredths, int fd = -1);
void PlatformWaitMicros(int64_t micros, int fd);

// video.cpp: the hardware cursor as the presenter shows it.
void VideoCursor(int* row, int* col, bool* visible);

// terminal.cpp
void TerminalPresent();  // draws what changed (capture or terminal)
void TerminalBell();

// speaker.cpp: silence, and the next tone starts a new capture file.
void SpeakerReset();
