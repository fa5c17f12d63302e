/*
 * Checks which intermediate frequencies, second oscillator and multiplier are selected for a
 * frequency and a receiver. The main test feeds a table of texts through FrequencyTextHz into
 * SelectReceiverPlan and compares the whole plan. The other two cover rounding at the edges of
 * bands and lists, and receiver codes outside the known ones.
 */
#include "freq/receiver_plans.h"

#include <gtest/gtest.h>

#include "freq/frequency_text.h"

namespace {

// The frequency is text in MHz, while if1, lo2 and if2 are in hertz. In the rows below lo2 lies
// exactly if2 away from if1: 17900000 - 455000 = 17445000 on the lower side, 17900000 + 455000 =
// 18355000 on the upper.
struct PlanCase {
  const char* frequency;
  int receiverType;
  int receiverIcType;
  double if1;
  double lo2;
  double if2;
  int multiplier;
  int alternate;
};

constexpr int kCrystal = kCrystalReceiver;
constexpr int kSynth = kSynthesizedReceiver;

// The alternate flag means different things by receiver. With a 455 kHz second IF it puts the
// second oscillator above the first IF; with 140 kHz it raises the first IF by 70 kHz and the
// oscillator stays below, as in 17970000 - 140000 = 17830000. The lists differ too: 173.5400 is
// flagged for crystal IC 0 but not for IC 1. Outside the bands a crystal receiver gets multiplier
// 2, a first IF of 17.9 MHz and no flag.
TEST(SelectReceiverPlan, ChoosesByReceiverIcBandAndList) {
  const PlanCase cases[] = {
      // Synthesized: 278..284 MHz uses the upper oscillator except on the channels of S1,
      // 322..328.6 MHz the upper one only on the channels of S2.
      {"281.4375", kSynth, 0, 17900000, 17445000, 455000, 2, 0},
      {"281.4000", kSynth, 0, 17900000, 18355000, 455000, 2, 1},
      {"278.0000", kSynth, 1, 17900000, 18355000, 455000, 2, 1},
      {"284.0000", kSynth, 2, 17900000, 18355000, 455000, 2, 1},
      {"284.0001", kSynth, 0, 17900000, 17445000, 455000, 2, 0},
      {"326.0000", kSynth, 0, 17900000, 18355000, 455000, 2, 1},
      {"326.0001", kSynth, 0, 17900000, 17445000, 455000, 2, 0},
      {"152.8400", kSynth, 0, 17900000, 17445000, 455000, 2, 0},
      {"440.0000", kSynth, 2, 17900000, 17445000, 455000, 2, 0},
      // Crystal, IC 0.
      {"131.9999", kCrystal, 0, 17900000, 17445000, 455000, 2, 0},
      {"132.3886", kCrystal, 0, 17900000, 18355000, 455000, 2, 1},
      {"132.3885", kCrystal, 0, 17900000, 17445000, 455000, 2, 0},
      {"149.9999", kCrystal, 0, 17900000, 17445000, 455000, 2, 0},
      {"150.0000", kCrystal, 0, 17900000, 17445000, 455000, 3, 0},
      {"173.5400", kCrystal, 0, 17900000, 18355000, 455000, 3, 1},
      {"174.0001", kCrystal, 0, 17900000, 17445000, 455000, 2, 0},
      {"278.2100", kCrystal, 0, 17900000, 18355000, 455000, 3, 1},
      {"281.4375", kCrystal, 0, 17900000, 17445000, 455000, 3, 0},
      {"324.0500", kCrystal, 0, 17900000, 18355000, 455000, 3, 1},
      {"328.6000", kCrystal, 0, 17900000, 17445000, 455000, 3, 0},
      {"328.6001", kCrystal, 0, 17900000, 17445000, 455000, 2, 0},
      {"406.0000", kCrystal, 0, 45000000, 44545000, 455000, 6, 0},
      {"406.4400", kCrystal, 0, 45000000, 45455000, 455000, 6, 1},
      {"439.9999", kCrystal, 0, 45000000, 44545000, 455000, 6, 0},
      {"440.0000", kCrystal, 0, 45000000, 44545000, 455000, 8, 0},
      {"440.7300", kCrystal, 0, 45000000, 45455000, 455000, 8, 1},
      {"511.3000", kCrystal, 0, 45000000, 45455000, 455000, 8, 1},
      {"512.0001", kCrystal, 0, 17900000, 17445000, 455000, 2, 0},
      // Crystal, IC 1 and 2: the flag moves the first IF, the second oscillator follows it.
      {"133.2700", kCrystal, 1, 17970000, 17830000, 140000, 2, 1},
      {"133.2400", kCrystal, 2, 17900000, 17760000, 140000, 2, 0},
      {"160.0500", kCrystal, 1, 17970000, 17830000, 140000, 3, 1},
      {"173.5400", kCrystal, 1, 17900000, 17760000, 140000, 3, 0},
      {"283.8800", kCrystal, 2, 17970000, 17830000, 140000, 3, 1},
      {"324.1500", kCrystal, 1, 17970000, 17830000, 140000, 3, 1},
      {"324.2500", kCrystal, 1, 17900000, 17760000, 140000, 3, 0},
      {"409.1000", kCrystal, 1, 45070000, 44930000, 140000, 6, 1},
      {"423.0000", kCrystal, 2, 45000000, 44860000, 140000, 6, 0},
      {"423.0001", kCrystal, 1, 17900000, 17760000, 140000, 2, 0},
      {"434.9999", kCrystal, 1, 17900000, 17760000, 140000, 2, 0},
      {"435.0000", kCrystal, 1, 45000000, 44860000, 140000, 8, 0},
      {"443.8800", kCrystal, 2, 45070000, 44930000, 140000, 8, 1},
      {"600.0000", kCrystal, 1, 17900000, 17760000, 140000, 2, 0},
  };
  for (const PlanCase& c : cases) {
    // The receiver belongs in the trace because a frequency alone does not identify a row:
    // 281.4375 and 173.5400 each appear with two receivers.
    SCOPED_TRACE(testing::Message()
                 << c.frequency << " type " << c.receiverType << " IC " << c.receiverIcType);
    ReceiverPlan plan =
        SelectReceiverPlan(FrequencyTextHz(c.frequency), c.receiverType, c.receiverIcType);
    // Exact comparison of doubles works here because the values are whole hertz, which a double
    // holds without error.
    EXPECT_EQ(plan.if1, c.if1);
    EXPECT_EQ(plan.lo2, c.lo2);
    EXPECT_EQ(plan.if2, c.if2);
    EXPECT_EQ(plan.multiplier, c.multiplier);
    EXPECT_EQ(plan.alternate, c.alternate);
  }
}

TEST(SelectReceiverPlan, MatchesBandsAndListsAtTheNearest100Hz) {
  // A frequency a hair below a list edge, as a decimal reading might give, is still on it.
  ReceiverPlan plan = SelectReceiverPlan(281437499.99999997, kSynth, 0);
  // The lower oscillator proves that the channel was matched. A miss would give 18355000, as it
  // does for 281.4000.
  EXPECT_EQ(plan.lo2, 17445000);
  // 4399999.6 units round to 4400000. Truncation would give 439.9999 MHz, where the multiplier is
  // 6.
  plan = SelectReceiverPlan(439999960.0, kCrystal, 0);  // rounds to 440.0000 MHz
  EXPECT_EQ(plan.multiplier, 8);
}

// 406.4400 lies in a range of R4, so crystal IC 0 gives the flagged plan with lo2 at 45455000, and
// a code that missed this list would show. IC 3, which the tuning code sends to the ZIF
// computation, also gets the IC 0 plan when asked for one here.
TEST(SelectReceiverPlan, TakesUnknownReceiversAsCrystalIc0) {
  ReceiverPlan reference = SelectReceiverPlan(FrequencyTextHz("406.4400"), kCrystal, 0);
  // The first element has to name std::pair, since the type of the list cannot be deduced from
  // bare braces; the others then convert to it.
  for (auto [type, ic] : {std::pair{2, 0}, {-1, 0}, {0, 3}, {0, 7}, {0, -1}}) {
    ReceiverPlan plan = SelectReceiverPlan(FrequencyTextHz("406.4400"), type, ic);
    EXPECT_EQ(plan.if1, reference.if1) << type << " " << ic;
    EXPECT_EQ(plan.lo2, reference.lo2) << type << " " << ic;
    EXPECT_EQ(plan.multiplier, reference.multiplier) << type << " " << ic;
  }
}

}  // namespace
