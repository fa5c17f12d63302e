// Time of day in hundredths of a second since midnight, delays and time-outs.
#pragma once

constexpr float kHundredthsInDay = 8640000.0f;

// The time of day in hundredths of a second (0 up to 8,640,000).
float TimerNow();
// Waits until t hundredths of a second have passed, across midnight too. Sleeps; never spins.
void DelayHundredths(float t);
// kMsgNotResponding when more than limit hundredths have passed since start (midnight wrap
// allowed), else 0.
int TimerExpired(float start, float limit);
