// The time-of-day timers on the headless clock, across midnight.
#include "ui/timers.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/program_data.h"

namespace {

struct TimerTest : ::testing::Test {
  void SetUp() override {
    ResetProgramData();
    HeadlessStart();
  }
};

TEST_F(TimerTest, NowIsHundredthsSinceMidnight) {
  HeadlessSetTime(((13 * 60 + 14) * 60 + 15) * 100 + 16);
  EXPECT_EQ(TimerNow(), 4765516.0f);
}

TEST_F(TimerTest, ExpiredAcrossMidnight) {
  const struct {
    uint32_t now;
    float start, limit;
    int result;
  } cases[] = {
      {400, 8639950.0f, 500.0f, 0},    // 450 hundredths passed
      {600, 8639950.0f, 500.0f, -16},  // 650 passed
      {500, 8639950.0f, 550.0f, 0},    // exactly the limit is not more than it
      {1000, 500.0f, 500.0f, 0},          {1001, 500.0f, 500.0f, -16},
      {8639999, 8639000.0f, 500.0f, -16},
  };
  for (const auto& c : cases) {
    HeadlessSetTime(c.now);
    EXPECT_EQ(TimerExpired(c.start, c.limit), c.result) << c.now << " " << c.start;
  }
}

TEST_F(TimerTest, DelayWaitsTheWholeTime) {
  HeadlessSetTime(100000);
  DelayHundredths(100);
  EXPECT_GE(HeadlessTime(), 100100u);
  EXPECT_LT(HeadlessTime(), 100110u);
}

TEST_F(TimerTest, DelayAcrossMidnightStillWaitsOneSecond) {
  HeadlessSetTime(8639950);
  DelayHundredths(100);
  EXPECT_GE(HeadlessTime(), 50u);
  EXPECT_LT(HeadlessTime(), 60u);
}

TEST_F(TimerTest, DelayIsNotCutShortByAWaitingKey) {
  HeadlessSetTime(2000);
  HeadlessPushKey('x');
  DelayHundredths(20);
  EXPECT_GE(HeadlessTime(), 2020u);
  EXPECT_EQ(HeadlessKeysLeft(), 1);
}

TEST_F(TimerTest, DelaySleepsInsteadOfPolling) {
  // The headless clock only moves while the program waits: a delay that got there by sleeping
  // needs only a few waits.
  int waits = 0;
  HeadlessOnWait([&](uint32_t) { ++waits; });
  DelayHundredths(300);
  HeadlessOnWait(nullptr);
  EXPECT_GE(waits, 1);
  EXPECT_LE(waits, 5);
}

}  // namespace
