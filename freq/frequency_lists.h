// The channel lists and range lists that choose the alternate second oscillator (or shifted first
// IF) of a receiver plan. Every value is a frequency text in MHz, three digits, a point and four
// decimals, compared exactly in units of 100 Hz.
#pragma once
#include <cstdint>
#include <span>

// An inclusive range of frequencies, low and high as MHz texts.
struct FrequencyRange {
  const char* low;
  const char* high;
};

// Single channels of the synthesized receiver: 278..284 MHz uses the second oscillator below the
// first IF on the channels of S1, 322..328.6 MHz uses it above on the channels of S2.
extern const std::span<const char* const> kListS1;
extern const std::span<const char* const> kListS2;

// Range lists of the crystal receivers, in ascending order without overlaps.
extern const std::span<const FrequencyRange> kListR1;  // IC 0, 132..174 MHz
extern const std::span<const FrequencyRange> kListR2;  // IC 0, 278..284 MHz
extern const std::span<const FrequencyRange> kListR3;  // IC 0, 322..328.6 MHz
extern const std::span<const FrequencyRange> kListR4;  // IC 0, 406..512 MHz
extern const std::span<const FrequencyRange> kListR5;  // IC 1 and 2, 132..174 MHz
extern const std::span<const FrequencyRange> kListR6;  // IC 1 and 2, 278..284 MHz
extern const std::span<const FrequencyRange> kListR7;  // IC 1 and 2, 322..328.6 MHz
extern const std::span<const FrequencyRange> kListR8;  // IC 1 and 2, 406..423 and 435..512 MHz

// Whether a frequency (units of 100 Hz) equals one of the channels of a list.
bool InChannelList(std::span<const char* const> list, int32_t units);
// Whether a frequency (units of 100 Hz) lies within one of the ranges of a list.
bool InRangeList(std::span<const FrequencyRange> list, int32_t units);
