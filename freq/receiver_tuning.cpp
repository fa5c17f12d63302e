/*
 * Picks a decoder clock from its distance to the channel and, except for the ZIF receiver, from a
 * spur test against the receiver plan. The search relaxes its distance demand step by step, while
 * the ZIF path makes one pass by distance alone. Nothing is kept between calls.
 */
#include "freq/receiver_tuning.h"

#include <algorithm>
#include <cmath>

#include "freq/receiver_plans.h"

namespace {

constexpr double kClocks[kDecoderClockCount] = {614400, 652800, 691200, 729600, 768000, 806400};

constexpr double kNoTuningAbove = 900e6;  // the tuning of these bands is fixed at clock 0
constexpr int kFirstThreshold = 50;
constexpr int kLastSpurThreshold = 15;  // below it, the first qualifying clock decides
constexpr double kSpurWindow = 25000;
constexpr int kMixOrder = 5;

bool IsFrequency(double hz) {
  return std::isfinite(hz) && hz >= 0.0;
}

}  // namespace

const std::span<const double, kDecoderClockCount> kDecoderClocks{kClocks};

// At 1,000,000 Hz and clock 614400 the rest is 385600, the next multiple is 228800 away, and the
// result is about 37.2.
double ClockDistancePercent(double hz, double clock) {
  double rest = std::fmod(hz, clock);
  if (rest < 0) rest += clock;
  double distance = std::min(rest, clock - rest);
  return 100.0 * distance / clock;
}

// A clear clock costs all 14,520 combinations, so the caller keeps each verdict.
bool FindSpur(double x, double lo2, double if2, double clock) {
  for (int i = -kMixOrder; i <= kMixOrder; ++i) {
    for (int j = -kMixOrder; j <= kMixOrder; ++j) {
      for (int k = -kMixOrder; k <= kMixOrder; ++k) {
        for (int l = -kMixOrder; l <= kMixOrder; ++l) {
          if (k == 0 && l == 1) continue;
          double product = i * x + j * lo2 + k * clock + 4 * l * clock - if2;
          if (std::fabs(product) < kSpurWindow) return true;
        }
      }
    }
  }
  return false;
}

int ComputeReceiverTuning(double hz, int receiverType, int receiverIcType, TuningTrace* trace) {
  TuningTrace local;
  TuningTrace& t = trace ? *trace : local;
  // Reset before the early return, so a reused trace never shows an older search.
  t = TuningTrace{};
  if (!IsFrequency(hz) || hz >= kNoTuningAbove) return 0;

  ReceiverPlan plan = SelectReceiverPlan(hz, receiverType, receiverIcType);
  // The first oscillator runs if1 below the channel, at multiplier times x.
  double x = (hz - plan.if1) / plan.multiplier;

  double p1[kDecoderClockCount];
  double p4[kDecoderClockCount];
  for (int k = 0; k < kDecoderClockCount; ++k) {
    p1[k] = ClockDistancePercent(hz, kClocks[k]);
    p4[k] = ClockDistancePercent(hz, 4 * kClocks[k]);
  }

  // A clock's spur test does not depend on the threshold: run it once and remember the verdict.
  enum { kUntested, kClear, kSpur };
  int verdict[kDecoderClockCount] = {};

  for (int threshold = kFirstThreshold; threshold >= 0; --threshold) {
    t.threshold = threshold;
    for (int k = 0; k < kDecoderClockCount; ++k) {
      if (p1[k] < threshold || p4[k] < threshold) continue;
      // Thresholds fall, so this is the farthest clock by whole percent, the lower index on ties.
      if (t.fallback < 0) t.fallback = k;
      if (verdict[k] == kUntested) {
        ++t.spurTests;
        verdict[k] = FindSpur(x, plan.lo2, plan.if2, kClocks[k]) ? kSpur : kClear;
      }
      if (verdict[k] == kClear) return k;
      // From 14 down, a qualifying clock with a spur ends the search, and the fallback may be a
      // different, earlier found clock.
      if (threshold < kLastSpurThreshold) {
        t.usedFallback = true;
        return t.fallback;
      }
    }
  }
  return 0;  // not reached: at threshold 0 every clock qualifies
}

int ComputeZifTuning(double hz) {
  if (!IsFrequency(hz)) return 0;
  int best = 0;
  // Below any deviation, so clock 0 is always taken first; the strict comparison then keeps the
  // lower index on ties.
  double bestDeviation = -1;
  for (int k = 0; k < kDecoderClockCount; ++k) {
    double c = kClocks[k];
    double n = std::floor(hz / c + 0.5);
    // Measured in Hz, not percent: a higher clock can score more, up to half its rate.
    double deviation = std::fabs(n * c - hz);
    if (deviation > bestDeviation) {
      bestDeviation = deviation;
      best = k;
    }
  }
  return best;
}

int TuneReceiver(double hz, int receiverType, int receiverIcType) {
  if (receiverIcType == kZifReceiverIc) return ComputeZifTuning(hz);
  return ComputeReceiverTuning(hz, receiverType, receiverIcType);
}
