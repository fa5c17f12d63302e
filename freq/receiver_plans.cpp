#include "freq/receiver_plans.h"

#include <climits>
#include <cstdint>

#include "freq/frequency_lists.h"
#include "freq/frequency_text.h"

namespace {

// How a plan sets its alternate flag.
enum AlternateRule {
  kNever,       // always 0
  kInRanges,    // 1 when the frequency lies in the plan's range list
  kUnlessInS1,  // 1 unless the frequency is one of the channels of S1
  kWhenInS2,    // 1 when the frequency is one of the channels of S2
};

constexpr int kIc0 = 1 << 0;
constexpr int kIc1And2 = (1 << 1) | (1 << 2);
constexpr int kAnyIc = kIc0 | kIc1And2;

constexpr int32_t kLowest = INT32_MIN;  // "any other": bands that match every frequency
constexpr int32_t kHighest = INT32_MAX;

struct PlanRow {
  int receiverType;
  int icMask;   // bit n set: the row serves receiver IC n
  int32_t low;  // band, units of 100 Hz, inclusive
  int32_t high;
  double if1[2];  // by alternate flag
  double lo2[2];
  double if2;
  int multiplier;
  AlternateRule rule;
  std::span<const FrequencyRange> ranges;
};

// Rows are matched in order; the first whose receiver, IC and band fit is the plan.
// IC 0 and the synthesized receiver: the flag puts the second oscillator 455 kHz above the first
// IF instead of below. IC 1 and 2: the flag moves the first IF up by 70 kHz, and the second
// oscillator stays 140 kHz below it.
const PlanRow kPlanRows[] = {
    // Synthesized, any IC
    {kSynthesizedReceiver,
     kAnyIc,
     2780000,
     2840000,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     2,
     kUnlessInS1,
     {}},
    {kSynthesizedReceiver,
     kAnyIc,
     3220000,
     3286000,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     2,
     kWhenInS2,
     {}},
    {kSynthesizedReceiver,
     kAnyIc,
     kLowest,
     kHighest,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     2,
     kNever,
     {}},
    // Crystal, IC 0
    {kCrystalReceiver,
     kIc0,
     1320000,
     1499999,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     2,
     kInRanges,
     kListR1},
    {kCrystalReceiver,
     kIc0,
     1500000,
     1740000,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     3,
     kInRanges,
     kListR1},
    {kCrystalReceiver,
     kIc0,
     2780000,
     2840000,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     3,
     kInRanges,
     kListR2},
    {kCrystalReceiver,
     kIc0,
     3220000,
     3286000,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     3,
     kInRanges,
     kListR3},
    {kCrystalReceiver,
     kIc0,
     4060000,
     4399999,
     {45000000, 45000000},
     {44545000, 45455000},
     455000,
     6,
     kInRanges,
     kListR4},
    {kCrystalReceiver,
     kIc0,
     4400000,
     5120000,
     {45000000, 45000000},
     {44545000, 45455000},
     455000,
     8,
     kInRanges,
     kListR4},
    {kCrystalReceiver,
     kIc0,
     kLowest,
     kHighest,
     {17900000, 17900000},
     {17445000, 18355000},
     455000,
     2,
     kNever,
     {}},
    // Crystal, IC 1 and 2
    {kCrystalReceiver,
     kIc1And2,
     1320000,
     1499999,
     {17900000, 17970000},
     {17760000, 17830000},
     140000,
     2,
     kInRanges,
     kListR5},
    {kCrystalReceiver,
     kIc1And2,
     1500000,
     1740000,
     {17900000, 17970000},
     {17760000, 17830000},
     140000,
     3,
     kInRanges,
     kListR5},
    {kCrystalReceiver,
     kIc1And2,
     2780000,
     2840000,
     {17900000, 17970000},
     {17760000, 17830000},
     140000,
     3,
     kInRanges,
     kListR6},
    {kCrystalReceiver,
     kIc1And2,
     3220000,
     3286000,
     {17900000, 17970000},
     {17760000, 17830000},
     140000,
     3,
     kInRanges,
     kListR7},
    {kCrystalReceiver,
     kIc1And2,
     4060000,
     4230000,
     {45000000, 45070000},
     {44860000, 44930000},
     140000,
     6,
     kInRanges,
     kListR8},
    {kCrystalReceiver,
     kIc1And2,
     4350000,
     5120000,
     {45000000, 45070000},
     {44860000, 44930000},
     140000,
     8,
     kInRanges,
     kListR8},
    {kCrystalReceiver,
     kIc1And2,
     kLowest,
     kHighest,
     {17900000, 17900000},
     {17760000, 17760000},
     140000,
     2,
     kNever,
     {}},
};

int AlternateFlag(const PlanRow& row, int32_t units) {
  switch (row.rule) {
    case kNever:
      return 0;
    case kInRanges:
      return InRangeList(row.ranges, units) ? 1 : 0;
    case kUnlessInS1:
      return InChannelList(kListS1, units) ? 0 : 1;
    case kWhenInS2:
      return InChannelList(kListS2, units) ? 1 : 0;
  }
  return 0;
}

}  // namespace

ReceiverPlan SelectReceiverPlan(double hz, int receiverType, int receiverIcType) {
  if (receiverType != kSynthesizedReceiver) receiverType = kCrystalReceiver;
  if (receiverIcType < 0 || receiverIcType > 2) receiverIcType = 0;
  int32_t units = (hz >= 0.0 && hz < 1e9) ? NearestUnits(hz) : 0;
  for (const PlanRow& row : kPlanRows) {
    if (row.receiverType != receiverType || (row.icMask & (1 << receiverIcType)) == 0) continue;
    if (units < row.low || units > row.high) continue;
    int flag = AlternateFlag(row, units);
    return {row.if1[flag], row.lo2[flag], row.if2, row.multiplier, flag};
  }
  return {17900000, 17445000, 455000, 2, 0};  // not reached: every receiver has an "any other" row
}
