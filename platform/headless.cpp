// The headless backend: keys from a script, a clock that moves only when the program waits,
// and the cell buffer read back directly.
#include "platform/headless.h"

#include <poll.h>

#include <deque>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

// Being non-empty is what KeyReady reports and what ends a Wait early.
std::deque<int> gScript;
std::deque<int> gAsked;  // keys only a blocking read gets (HeadlessPushKeysWhenAsked)
std::function<void(int)> gOnKey;
std::function<void(uint32_t)> gOnWait;
// Hundredths since midnight, kept below kHundredthsPerDay by the remainder in HeadlessSetTime and
// HeadlessAdvance.
uint32_t gTime = 0;
int64_t gDay = 0;  // days since 1970-01-01
int gBeeps = 0;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, so a leap day falls at the
  // end of the counted year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down and keep yoe
  // within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 2000-01-01: y is 1999, era 4, yoe 399, doy 306 and doe 146037, so the result is 584388 +
  // 146037 - 719468 = 10957.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of doe before dividing by 365, so the last day of a leap year does not
  // spill into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// The zero timeout makes poll return at once, so a wait never blocks on the real descriptor.
bool FdReady(int fd) {
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);  // a hung-up line has nothing to read
}

// Lets the time pass whatever input is waiting.
void LetTimePass(int hundredths) {
  TerminalPresent();
  if (hundredths <= 0) return;
  HeadlessAdvance(static_cast<uint32_t>(hundredths));
  if (gOnWait) gOnWait(static_cast<uint32_t>(hundredths));
}

DosDateTime DateTimeNow() {
  DosDateTime t{};
  CivilFromDays(gDay, &t.year, &t.month, &t.day);
  // Sunday is 0. Adding 11 keeps the sum positive for days before 1970, where the remainder can be
  // -6; day 0 gives 11 % 7 = 4, and day 10957 gives 13 % 7 = 6, a Saturday.
  t.weekday = static_cast<int>(((gDay % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.hundredths = static_cast<int>(gTime % 100);
  t.second = static_cast<int>(gTime / 100 % 60);
  t.minute = static_cast<int>(gTime / 6000 % 60);
  t.hour = static_cast<int>(gTime / 360000);
  return t;
}

class HeadlessBackend final : public Backend {
 public:
  uint32_t TimeOfDay() override { return gTime; }
  DosDateTime DateTime() override { return DateTimeNow(); }
  int64_t Micros() override { return int64_t{gTime} * 10000; }
  // Input that is already there returns true with the clock unmoved. Otherwise the whole wait
  // passes at once, and the clock moves before the hook runs, so the hook sees the new time.
  bool Wait(int hundredths, int fd) override {
    TerminalPresent();
    if (!gScript.empty() || FdReady(fd)) return true;
    if (hundredths > 0) {
      HeadlessAdvance(static_cast<uint32_t>(hundredths));
      if (gOnWait) gOnWait(static_cast<uint32_t>(hundredths));
    }
    // Looked at again because the hook may have pushed keys or made the descriptor readable.
    return !gScript.empty() || FdReady(fd);
  }
  // At least one hundredth passes on the driven clock; the descriptor is not looked at.
  void WaitMicros(int64_t micros, int) override {
    // Rounds a started hundredth up: 20000 microseconds pass as 2 hundredths, 25000 as 3.
    LetTimePass(static_cast<int>(micros / 10000) + (micros % 10000 != 0 ? 1 : 0));
  }
  void SleepPastInput(int hundredths) override { LetTimePass(hundredths); }
  int TakeKey() override {
    TerminalPresent();  // only draws when a capture runs
    std::deque<int>& from = gScript.empty() ? gAsked : gScript;
    // Throwing ends a program that asks for more keys than were scripted, where a real read would
    // block.
    if (from.empty()) throw HeadlessKeysExhausted();
    int key = from.front();
    from.pop_front();
    // The key is already off its queue, so a hook that counts the keys left does not include it.
    if (gOnKey) gOnKey(key);
    return key;
  }
  bool KeyReady() override { return !gScript.empty(); }
  void Beeped() override { ++gBeeps; }
  bool SpeakerAudible() override { return false; }
};

HeadlessBackend gBackend;

}  // namespace

void HeadlessStart(int videoMode) {
  SelectBackend(&gBackend);
  gScript.clear();
  gAsked.clear();
  // Drops the hooks of an earlier run, which could otherwise be called with captures that are
  // gone.
  gOnKey = nullptr;
  gOnWait = nullptr;
  SpeakerReset();
  gTime = 12 * 60 * 60 * 100;
  gDay = DaysFromCivil(2000, 1, 1);
  gBeeps = 0;
  DosSetCriticalErrorHandler(nullptr);
  BiosSetVideoMode(videoMode);
}

void HeadlessStop() {
  // Leaves the selection alone when another backend is running, so an extra stop does no harm.
  if (BackendRunning(gBackend)) SelectBackend(nullptr);
}

void HeadlessPushKey(int key) {
  gScript.push_back(key);
}

void HeadlessPushKeys(std::initializer_list<int> keys) {
  for (int key : keys) gScript.push_back(key);
}

void HeadlessPushText(const std::string& text) {
  // Goes through uint8_t so that characters of 80h and up become 128..255, not negative keys where
  // char is signed.
  for (char c : text) gScript.push_back(static_cast<uint8_t>(c));
}

int HeadlessKeysLeft() {
  return static_cast<int>(gScript.size());
}

void HeadlessPushKeysWhenAsked(std::initializer_list<int> keys) {
  for (int key : keys) gAsked.push_back(key);
}

int HeadlessAskedKeysLeft() {
  return static_cast<int>(gAsked.size());
}

void HeadlessOnKey(std::function<void(int key)> hook) {
  gOnKey = std::move(hook);
}

void HeadlessSetTime(uint32_t hundredths) {
  // A time past midnight wraps without moving the date, unlike HeadlessAdvance.
  gTime = hundredths % kHundredthsPerDay;
}

void HeadlessAdvance(uint32_t hundredths) {
  // Added in 64 bits so a large step cannot overflow before the days are split off: 8639900
  // (23:59:59) plus 200 gives one day more and a time of 100. The wait hook is not called from
  // here.
  uint64_t t = static_cast<uint64_t>(gTime) + hundredths;
  gDay += static_cast<int64_t>(t / kHundredthsPerDay);
  gTime = static_cast<uint32_t>(t % kHundredthsPerDay);
}

uint32_t HeadlessTime() {
  return gTime;
}

void HeadlessSetDate(int year, int month, int day) {
  gDay = DaysFromCivil(year, month, day);
}

void HeadlessOnWait(std::function<void(uint32_t hundredths)> hook) {
  gOnWait = std::move(hook);
}

char HeadlessChar(int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return 0;
  // Each cell is two bytes, the character and then its attribute: row 1, column 2 is cell 82, byte
  // 164.
  return static_cast<char>(VideoMemory()[(row * kScreenCols + col) * 2]);
}

uint8_t HeadlessAttr(int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return 0;
  return VideoMemory()[(row * kScreenCols + col) * 2 + 1];
}

std::string HeadlessRow(int row) {
  return HeadlessText(row, 0, kScreenCols);
}

std::string HeadlessText(int row, int col, int length) {
  std::string text;
  int cell = row * kScreenCols + col;
  // Only the ends of the whole buffer stop the read, so text runs on into the next row: 4
  // characters from row 0, column 78 end with the first two of row 1. A start before the buffer
  // gives an empty string.
  for (int i = 0; i < length && cell + i >= 0 && cell + i < kScreenRows * kScreenCols; ++i)
    text += static_cast<char>(VideoMemory()[(cell + i) * 2]);
  return text;
}

bool HeadlessCursorVisible() {
  int row, col;
  bool visible;
  VideoCursor(&row, &col, &visible);
  return visible;
}

int HeadlessBeeps() {
  return gBeeps;
}
