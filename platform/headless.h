// The headless backend for tests: scripted keys in, a clock the test drives, and direct reads of
// the cell buffer. Waiting never sleeps: a wait with no key and no serial byte ready advances
// the clock by the time waited.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

// Thrown by a blocking key read when the script has no key left.
struct HeadlessKeysExhausted : std::runtime_error {
  HeadlessKeysExhausted() : std::runtime_error("headless: no scripted key left") {}
};

// Switches the platform to the headless backend and resets it: empty key script, clock at
// 12:00:00.00, colour video mode 3, blank screen, cursor at (0, 0).
void HeadlessStart(int videoMode = 3);
// Leaves the headless backend: the real clock and keyboard again (the screen stays as it is).
void HeadlessStop();

void HeadlessPushKey(int key);
void HeadlessPushKeys(std::initializer_list<int> keys);
void HeadlessPushText(const std::string& text);  // one key per character
int HeadlessKeysLeft();
// Keys that only a blocking key read gets, one for each read once the keys above are used up:
// a poll for a waiting key does not see them, so the serial receive loops, which take every key
// that waits, leave them for the screen that asks next.
void HeadlessPushKeysWhenAsked(std::initializer_list<int> keys);
int HeadlessAskedKeysLeft();
// Called before each key is handed to the program, with the key (for checks mid-script).
void HeadlessOnKey(std::function<void(int key)> hook);

void HeadlessSetTime(uint32_t hundredths);  // time of day
void HeadlessAdvance(uint32_t hundredths);  // wraps at midnight
uint32_t HeadlessTime();
// A hook run whenever the program waits (sleeps) headless, with the hundredths waited; the
// in-process pager simulator uses it to run its side while time passes.
void HeadlessOnWait(std::function<void(uint32_t hundredths)> hook);

char HeadlessChar(int row, int col);
uint8_t HeadlessAttr(int row, int col);
std::string HeadlessRow(int row);  // the 80 characters of a row
std::string HeadlessText(int row, int col, int length);
bool HeadlessCursorVisible();
int HeadlessBeeps();  // beeps so far

// The date the headless clock shows (2000-01-01 after HeadlessStart); midnight moves it on.
void HeadlessSetDate(int year, int month, int day);
