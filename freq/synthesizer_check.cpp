#include "freq/synthesizer_check.h"

#include <cstdint>

#include "freq/frequency_text.h"

namespace {

// Band limits in units of 100 Hz, both inclusive.
struct BandLimits {
  int band;
  int32_t low;
  int32_t high;
};

constexpr BandLimits kBands[] = {
    {0, 1520000, 1599999}, {2, 1600000, 1679999}, {6, 1680000, 1740000},
    {1, 9290000, 9320000}, {4, 2750000, 2850000}, {5, 3190000, 3310000},
};

// The raster of a band, in units of 100 Hz: a frequency v is on it when (v - offset) is a whole
// multiple of step, or when it is the band's one extra channel, or (where a second raster is
// given) when (v - secondBase) is a whole multiple of secondStep.
struct Raster {
  int band;
  int32_t offset;
  int32_t step;
  int32_t extraChannel;  // 0: none
  int32_t secondBase;    // 0: no second raster
  int32_t secondStep;
};

constexpr Raster kRasters[] = {
    // 5 kHz above the 17.9 MHz first IF; 152.0075 MHz is a channel of its own.
    {0, 179000, 50, 1520075, 0, 0},
    {2, 179000, 50, 1520075, 0, 0},
    {6, 179000, 50, 1520075, 0, 0},
    // 12.5 kHz above the 17.9 MHz first IF.
    {4, 179000, 125, 0, 0, 0},
    {5, 179000, 125, 0, 0, 0},
    // 40 kHz from 929.0025 MHz, else 12.5 kHz above the 44.9625 MHz first IF.
    {1, 449625, 125, 0, 9290025, 400},
};

bool OnStep(int32_t v, int32_t base, int32_t step) {
  return (v - base) % step == 0;
}

}  // namespace

int FrequencyBand(const char* frequency) {
  int32_t v = 0;
  if (!ReadFrequencyUnits(frequency, &v)) return -1;
  for (const BandLimits& b : kBands) {
    if (v >= b.low && v <= b.high) return b.band;
  }
  return -1;
}

int CheckSynthesizable(const char* frequency) {
  int band = FrequencyBand(frequency);
  int32_t v = 0;
  ReadFrequencyUnits(frequency, &v);
  for (const Raster& r : kRasters) {
    if (r.band != band) continue;
    if (r.extraChannel != 0 && v == r.extraChannel) return 0;
    if (r.secondStep != 0 && OnStep(v, r.secondBase, r.secondStep)) return 0;
    if (OnStep(v, r.offset, r.step)) return 0;
    return kMsgNotSynthesizable;
  }
  return kMsgNotSynthesizable;
}
