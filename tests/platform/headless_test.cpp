// The headless backend: the key script, the driven clock and the waits.
#include "platform/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  // The script, clock and screen are shared by the whole process, so each test begins with a fresh
  // start.
  void SetUp() override { HeadlessStart(); }
};

TEST_F(HeadlessTest, StartResetsToNoonOnABlankColourScreen) {
  // The key queue, clock and screen are disturbed first, so that the checks below can tell a reset
  // from a state that was never touched.
  HeadlessPushKey('a');
  HeadlessAdvance(500);
  VideoMemory()[0] = 'X';
  HeadlessStart();
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  // Noon is 12 * 60 * 60 * 100 = 4,320,000 hundredths of a second after midnight.
  EXPECT_EQ(DosTimeHundredths(), 12u * 60 * 60 * 100);
  EXPECT_EQ(BiosGetVideoMode(), 3);
  EXPECT_EQ(HeadlessRow(0), std::string(80, ' '));
  EXPECT_EQ(HeadlessBeeps(), 0);
  HeadlessStart(7);
  EXPECT_EQ(BiosGetVideoMode(), 7);
}

// Keys for blocking reads only: a poll does not see them, typed keys come first, and a fresh
// start drops them.
TEST_F(HeadlessTest, KeysWhenAskedAreForBlockingReadsOnly) {
  HeadlessPushKeysWhenAsked({13, 27});
  // PollS and reads use different views of the script: the keys 13 and 27 are queued, yet no key
  // is reported as waiting until one is typed.
  EXPECT_FALSE(BiosKeyWaiting());
  HeadlessPushKey('x');
  EXPECT_TRUE(BiosKeyWaiting());
  EXPECT_EQ(BiosReadKey(), 'x');
  EXPECT_FALSE(BiosKeyWaiting());
  EXPECT_EQ(BiosReadKey(), 13);
  EXPECT_EQ(HeadlessAskedKeysLeft(), 1);
  HeadlessStart();
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
  // With both queues empty a blocking read could never return, so it throws and the test ends
  // instead of hanging.
  EXPECT_THROW(BiosReadKey(), HeadlessKeysExhausted);
}

TEST_F(HeadlessTest, KeysComeInScriptOrderThenTheReadThrows) {
  HeadlessPushKeys({315, 27});
  HeadlessPushText("Ab");
  EXPECT_EQ(HeadlessKeysLeft(), 4);
  EXPECT_TRUE(BiosKeyWaiting());
  std::vector<int> seen;
  // The hook runs when a key is read and not when it is pushed, so it sees the four keys although
  // they were queued before it was set.
  HeadlessOnKey([&](int key) { seen.push_back(key); });
  EXPECT_EQ(BiosReadKey(), 315);
  EXPECT_EQ(BiosReadKey(), 27);
  EXPECT_EQ(BiosReadKey(), 'A');
  EXPECT_EQ(BiosReadKey(), 'b');
  EXPECT_EQ(seen, (std::vector<int>{315, 27, 'A', 'b'}));
  EXPECT_FALSE(BiosKeyWaiting());
  EXPECT_THROW(BiosReadKey(), HeadlessKeysExhausted);
}

TEST_F(HeadlessTest, WaitingAdvancesTheClockAndRunsTheHook) {
  uint32_t waited = 0;
  // The hook is told how much time has passed, and the amounts are added up, so the test holds
  // whether the wait goes by in one step or in several.
  HeadlessOnWait([&](uint32_t h) { waited += h; });
  uint32_t start = DosTimeHundredths();
  EXPECT_FALSE(PlatformWait(150));
  EXPECT_EQ(DosTimeHundredths() - start, 150u);
  EXPECT_EQ(waited, 150u);
}

TEST_F(HeadlessTest, WaitReturnsAtOnceWhenAKeyIsScripted) {
  HeadlessPushKey('k');
  uint32_t start = DosTimeHundredths();
  EXPECT_TRUE(PlatformWait(100));
  // A key already in the script ends the wait before the driven clock moves.
  EXPECT_EQ(DosTimeHundredths(), start);
}

TEST_F(HeadlessTest, WaitReturnsWhenTheDescriptorHasBytes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(PlatformWait(10, fds[0]));
  // The hook stands in for a simulator that answers while time passes.
  HeadlessOnWait([&](uint32_t) { ASSERT_EQ(write(fds[1], "x", 1), 1); });
  EXPECT_TRUE(PlatformWait(10, fds[0]));
  uint32_t before = DosTimeHundredths();
  EXPECT_TRUE(PlatformWait(10, fds[0]));
  EXPECT_EQ(DosTimeHundredths(), before) << "a byte already waiting needs no time";
  close(fds[0]);
  close(fds[1]);
}

// A line whose other end has gone (a hung-up pseudo-terminal) has nothing to read: the wait
// passes its time, or a caller waiting for a byte would go round without the clock moving.
TEST_F(HeadlessTest, AHungUpDescriptorIsNotReady) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[1]);
  uint32_t before = DosTimeHundredths();
  EXPECT_FALSE(PlatformWait(10, fds[0]));
  EXPECT_EQ(DosTimeHundredths(), before + 10);
  close(fds[0]);
}

TEST_F(HeadlessTest, TheClockWrapsAtMidnightAndTheDateMovesOn) {
  HeadlessSetDate(1999, 12, 31);
  // The clock is set to 23:59:59.50, so advancing by 100 hundredths passes midnight and leaves 50.
  // The date has to carry through day, month and year together.
  HeadlessSetTime(kHundredthsPerDay - 50);
  HeadlessAdvance(100);
  EXPECT_EQ(HeadlessTime(), 50u);
  DosDateTime t = DosGetDateTime();
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  // Weekdays count from 0 for Sunday.
  EXPECT_EQ(t.weekday, 6);  // a Saturday
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 50);
}

TEST_F(HeadlessTest, DateAndTimeAgreeWithTheHundredths) {
  // This is 13:45:30.25, or 4,953,025 hundredths, with a different value in each field so that
  // swapped fields would show.
  HeadlessSetTime(((13 * 60 + 45) * 60 + 30) * 100 + 25);
  DosDateTime t = DosGetDateTime();
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 45);
  EXPECT_EQ(t.second, 30);
  EXPECT_EQ(t.hundredths, 25);
}

TEST_F(HeadlessTest, BeepsAreCounted) {
  PlatformBeep();
  PlatformBeep();
  EXPECT_EQ(HeadlessBeeps(), 2);
}

TEST(WallClock, TimeOfDayIsTheLocalTime) {
  // The tests before this one leave the driven clock running; it has to be stopped for the real
  // time to be read.
  HeadlessStop();
  uint32_t now = DosTimeHundredths();
  DosDateTime t = DosGetDateTime();
  uint32_t wall = ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  int64_t diff = static_cast<int64_t>(wall) - now;
  // The two readings may fall on either side of midnight. With 8,639,999 first and 1 second, the
  // difference is -8,639,998, and adding a day of 8,640,000 gives the true 2.
  if (diff > kHundredthsPerDay / 2) diff -= kHundredthsPerDay;
  // The cast comes before the minus sign so that the negation is done on a signed value.
  if (diff < -static_cast<int64_t>(kHundredthsPerDay / 2)) diff += kHundredthsPerDay;
  EXPECT_LT(std::abs(diff), 200) << "within two seconds of the local wall clock";
  EXPECT_GE(t.year, 2024);
  EXPECT_GE(t.weekday, 0);
  EXPECT_LE(t.weekday, 6);
}

TEST(WallClock, WaitSleepsAboutTheTimeAsked) {
  HeadlessStop();
  uint32_t start = DosTimeHundredths();
  PlatformWait(5, -1);
  // A day is added before the subtraction so that the unsigned result stays right across midnight:
  // from 8,639,998 to 3 gives 5.
  uint32_t waited = (DosTimeHundredths() + kHundredthsPerDay - start) % kHundredthsPerDay;
  // One hundredth less than asked is accepted because of the clock's coarse steps. There is no
  // upper limit, since a busy machine may sleep longer.
  EXPECT_GE(waited, 4u);
}

TEST(WallClock, WaitOnAHungUpDescriptorStillSleeps) {
  HeadlessStop();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[1]);
  uint32_t start = DosTimeHundredths();
  PlatformWait(5, fds[0]);
  uint32_t waited = (DosTimeHundredths() + kHundredthsPerDay - start) % kHundredthsPerDay;
  EXPECT_GE(waited, 4u);
  // The wait in microseconds is measured with the finer clock; 20,000 are asked for and 19,000 are
  // enough.
  int64_t micros = PlatformMicros();
  PlatformWaitMicros(20000, fds[0]);
  EXPECT_GE(PlatformMicros() - micros, 19000);
  close(fds[0]);
}

}  // namespace
