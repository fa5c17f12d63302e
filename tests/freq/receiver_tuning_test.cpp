#include "freq/receiver_tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "freq/frequency_text.h"
#include "freq/receiver_plans.h"

namespace {

constexpr double kC0 = 614400;

TEST(DecoderClocks, AreSixteenToTwentyOneTimes38400Hz) {
  for (int k = 0; k < kDecoderClockCount; ++k) EXPECT_EQ(kDecoderClocks[k], (16 + k) * 38400.0);
}

TEST(ClockDistancePercent, MeasuresToTheNearestHarmonic) {
  EXPECT_EQ(ClockDistancePercent(3 * kC0, kC0), 0.0);
  EXPECT_EQ(ClockDistancePercent(3 * kC0 + kC0 / 2, kC0), 50.0);
  EXPECT_DOUBLE_EQ(ClockDistancePercent(3 * kC0 + kC0 / 10, kC0), 10.0);
  EXPECT_DOUBLE_EQ(ClockDistancePercent(4 * kC0 - kC0 / 10, kC0), 10.0);
  EXPECT_DOUBLE_EQ(ClockDistancePercent(kC0 / 10, 4 * kC0), 2.5);
  EXPECT_DOUBLE_EQ(ClockDistancePercent(-kC0 / 10, kC0), 10.0);
}

TEST(FindSpur, FindsAProductCloserThan25kHz) {
  // 1 * x - if2 is the product; at 25 kHz exactly it is no spur.
  EXPECT_TRUE(FindSpur(455000, 0, 455000, kC0));
  EXPECT_TRUE(FindSpur(479999, 0, 455000, kC0));
  EXPECT_FALSE(FindSpur(480000, 0, 455000, kC0));
  // Clock harmonics alone: 5 * 614.4 kHz - 4 * 614.4 kHz = 614.4 kHz lands on if2 = 614.4 kHz.
  EXPECT_TRUE(FindSpur(0, 0, kC0, kC0));
  // The order of each term goes to 5 and no further.
  EXPECT_FALSE(FindSpur(1000000, 0, 6000000, 1e9));
  EXPECT_TRUE(FindSpur(1000000, 0, 5000000, 1e9));
  EXPECT_TRUE(FindSpur(0, 1000000, -5000000, 1e9));
  EXPECT_FALSE(FindSpur(0, 1000000, -6000000, 1e9));
}

// Clock indexes for crystal IC 0, IC 1, IC 2, synthesized, and the ZIF receiver.
struct TuningRow {
  const char* frequency;
  int crystalIc0;
  int crystalIc1;
  int crystalIc2;
  int synthesized;
  int zif;
};

const TuningRow kTuningTable[] = {
    {"132.5000", 3, 3, 3, 3, 4}, {"137.5000", 5, 5, 5, 5, 5}, {"145.1838", 1, 1, 1, 1, 1},
    {"149.9999", 3, 1, 1, 3, 3}, {"150.0000", 4, 3, 3, 3, 3}, {"152.8400", 5, 5, 5, 5, 5},
    {"160.5658", 0, 0, 0, 0, 0}, {"168.2000", 1, 3, 3, 1, 3}, {"173.5400", 0, 0, 0, 0, 0},
    {"278.2100", 3, 2, 2, 2, 2}, {"280.6625", 4, 4, 4, 4, 4}, {"281.4000", 4, 4, 4, 4, 4},
    {"281.4375", 4, 4, 4, 4, 4}, {"283.8800", 2, 4, 4, 4, 4}, {"322.3750", 1, 2, 2, 2, 2},
    {"324.1500", 1, 1, 1, 1, 1}, {"327.5250", 4, 4, 4, 4, 4}, {"406.4400", 0, 0, 0, 0, 0},
    {"418.9000", 4, 4, 4, 4, 5}, {"421.6500", 0, 0, 0, 0, 0}, {"430.0000", 1, 3, 3, 3, 3},
    {"439.9999", 2, 2, 2, 5, 2}, {"440.0000", 5, 2, 2, 5, 2}, {"469.0500", 1, 1, 1, 1, 1},
    {"511.3000", 4, 4, 4, 4, 2}, {"600.0000", 3, 3, 3, 3, 0}, {"899.9999", 3, 3, 3, 3, 3},
    {"900.0000", 0, 0, 0, 0, 3}, {"929.0125", 0, 0, 0, 0, 4},
};

TEST(ReceiverTuning, TableAcrossBandsAndReceivers) {
  for (const TuningRow& row : kTuningTable) {
    SCOPED_TRACE(row.frequency);
    double hz = FrequencyTextHz(row.frequency);
    EXPECT_EQ(ComputeReceiverTuning(hz, kCrystalReceiver, 0), row.crystalIc0);
    EXPECT_EQ(ComputeReceiverTuning(hz, kCrystalReceiver, 1), row.crystalIc1);
    EXPECT_EQ(ComputeReceiverTuning(hz, kCrystalReceiver, 2), row.crystalIc2);
    EXPECT_EQ(ComputeReceiverTuning(hz, kSynthesizedReceiver, 0), row.synthesized);
    EXPECT_EQ(ComputeZifTuning(hz), row.zif);
    EXPECT_EQ(TuneReceiver(hz, kCrystalReceiver, kZifReceiverIc), row.zif);
    EXPECT_EQ(TuneReceiver(hz, kCrystalReceiver, 1), row.crystalIc1);
  }
}

TEST(ReceiverTuning, Is0From900MHzUp) {
  for (double hz : {900e6, 929.0125e6, 932e6, 2e9, std::numeric_limits<double>::infinity()}) {
    for (int type : {kCrystalReceiver, kSynthesizedReceiver}) {
      for (int ic = 0; ic < 3; ++ic) {
        TuningTrace trace;
        EXPECT_EQ(ComputeReceiverTuning(hz, type, ic, &trace), 0) << hz;
        EXPECT_EQ(trace.threshold, -1);
        EXPECT_EQ(trace.spurTests, 0);
      }
    }
  }
  EXPECT_NE(ComputeReceiverTuning(899999900.0, kCrystalReceiver, 0), 0);
}

TEST(ReceiverTuning, ValuesThatAreNoFrequencyGive0) {
  EXPECT_EQ(ComputeReceiverTuning(-152.84e6, kCrystalReceiver, 0), 0);
  EXPECT_EQ(ComputeReceiverTuning(std::nan(""), kCrystalReceiver, 0), 0);
  EXPECT_EQ(ComputeZifTuning(-152.84e6), 0);
  EXPECT_EQ(ComputeZifTuning(std::nan("")), 0);
  EXPECT_EQ(ComputeZifTuning(std::numeric_limits<double>::infinity()), 0);
  // 0 Hz, the frequency of an empty field: every clock sits on a harmonic; the search runs down
  // to threshold 0 and takes the first clock.
  TuningTrace trace;
  EXPECT_EQ(ComputeReceiverTuning(0.0, kCrystalReceiver, 0, &trace), 0);
  EXPECT_EQ(trace.threshold, 0);
}

struct TraceCase {
  const char* frequency;
  int receiverType;
  int receiverIcType;
  int tuning;
  int threshold;
  int spurTests;
  int fallback;
  bool usedFallback;
};

TEST(ReceiverTuning, SearchPaths) {
  const TraceCase cases[] = {
      // The first clock that qualifies is clear of spurs.
      {"152.8400", kCrystalReceiver, 0, 5, 38, 1, 5, false},
      // Clocks 0 and 1 both first qualify at 15 (15.1 % and 15.7 % from their harmonics): the
      // lower index is tried first and kept, though clock 1 lies farther.
      {"152.0000", kCrystalReceiver, 0, 0, 15, 1, 0, false},
      // Every clock down to threshold 15 has a spur; at 14 the first qualifying one is clear.
      {"423.0536", kCrystalReceiver, 0, 0, 14, 2, 5, false},
      // ... or has a spur too, and the first clock that ever qualified is taken.
      {"149.1726", kCrystalReceiver, 0, 4, 14, 2, 4, true},
      {"469.0500", kCrystalReceiver, 1, 1, 14, 5, 1, true},
      // No clock qualifies at 14: the search goes on down to the first threshold where one does.
      {"276.5475", kCrystalReceiver, 0, 0, 10, 1, 0, false},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.frequency);
    TuningTrace trace;
    int tuning = ComputeReceiverTuning(FrequencyTextHz(c.frequency), c.receiverType,
                                       c.receiverIcType, &trace);
    EXPECT_EQ(tuning, c.tuning);
    EXPECT_EQ(trace.threshold, c.threshold);
    EXPECT_EQ(trace.spurTests, c.spurTests);
    EXPECT_EQ(trace.fallback, c.fallback);
    EXPECT_EQ(trace.usedFallback, c.usedFallback);
  }
}

// The search written out plainly, every spur test run again at every threshold, as a check of
// the one above across many channels.
int PlainSearch(double hz, int type, int ic) {
  if (hz >= 900e6) return 0;
  ReceiverPlan plan = SelectReceiverPlan(hz, type, ic);
  double x = (hz - plan.if1) / plan.multiplier;
  int fallback = -1;
  for (int t = 50; t >= 0; --t) {
    for (int k = 0; k < kDecoderClockCount; ++k) {
      double c = kDecoderClocks[k];
      if (ClockDistancePercent(hz, c) < t || ClockDistancePercent(hz, 4 * c) < t) continue;
      if (fallback < 0) fallback = k;
      if (!FindSpur(x, plan.lo2, plan.if2, c)) return k;
      if (t < 15) return fallback;
    }
  }
  return -1;
}

TEST(ReceiverTuning, AgreesWithThePlainSearch) {
  for (int32_t units = 1320000; units <= 5120000; units += 6025) {
    double hz = units * 100.0;
    for (auto [type, ic] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
      ASSERT_EQ(ComputeReceiverTuning(hz, type, ic), PlainSearch(hz, type, ic))
          << units << " " << type << " " << ic;
    }
  }
}

TEST(ComputeZifTuning, TakesTheClockFarthestFromItsHarmonic) {
  // 1228.8 kHz is the second harmonic of 614.4 kHz and 384 kHz from that of 806.4 kHz.
  EXPECT_EQ(ComputeZifTuning(2 * kC0), 5);
  // At 0 Hz every clock is on a harmonic: the lowest index wins the tie.
  EXPECT_EQ(ComputeZifTuning(0.0), 0);
}

}  // namespace
