#include "freq/synthesizer_check.h"

#include <gtest/gtest.h>

namespace {

struct BandCase {
  const char* frequency;
  int band;
};

TEST(FrequencyBand, ClassifiesWithInclusiveBounds) {
  const BandCase cases[] = {
      {"151.9999", -1}, {"152.0000", 0},  {"159.9999", 0},  {"160.0000", 2},  {"167.9999", 2},
      {"168.0000", 6},  {"174.0000", 6},  {"174.0001", -1}, {"274.9999", -1}, {"275.0000", 4},
      {"285.0000", 4},  {"285.0001", -1}, {"318.9999", -1}, {"319.0000", 5},  {"331.0000", 5},
      {"331.0001", -1}, {"928.9999", -1}, {"929.0000", 1},  {"932.0000", 1},  {"932.0001", -1},
      {"000.0000", -1}, {"450.0000", -1}, {"abcdefgh", -1}, {"", -1},
  };
  for (const BandCase& c : cases) EXPECT_EQ(FrequencyBand(c.frequency), c.band) << c.frequency;
}

struct RasterCase {
  const char* frequency;
  int status;
};

TEST(CheckSynthesizable, AcceptsOnlyTheRasterOfTheBand) {
  const RasterCase cases[] = {
      // 5 kHz in 152..174 MHz, and the one extra channel 152.0075 MHz.
      {"152.0075", 0},
      {"152.0025", kMsgNotSynthesizable},
      {"152.8400", 0},
      {"152.0150", 0},  // a binary reading would truncate it to 152.0149 and refuse it
      {"152.8450", 0},
      {"152.8425", kMsgNotSynthesizable},
      {"160.0000", 0},
      {"167.9950", 0},
      {"174.0000", 0},
      {"174.0001", kMsgNotSynthesizable},
      {"160.0075", kMsgNotSynthesizable},  // the extra channel is only 152.0075
      // 12.5 kHz in 275..285 and 319..331 MHz.
      {"280.0125", 0},
      {"280.0100", kMsgNotSynthesizable},
      {"275.0000", 0},
      {"330.9875", 0},
      {"327.5250", 0},
      {"327.5200", kMsgNotSynthesizable},
      // 929..932 MHz: 40 kHz from 929.0025 MHz, or 12.5 kHz above 44.9625 MHz.
      {"929.0025", 0},
      {"929.0425", 0},
      {"929.0125", 0},
      {"929.0050", kMsgNotSynthesizable},
      {"929.0000", 0},
      {"931.9875", 0},
      {"931.9825", kMsgNotSynthesizable},
      {"931.9850", kMsgNotSynthesizable},
      // Outside every band, and texts that are no frequency.
      {"450.0000", kMsgNotSynthesizable},
      {"000.0000", kMsgNotSynthesizable},
      {"15x.0000", kMsgNotSynthesizable},
      {"", kMsgNotSynthesizable},
  };
  for (const RasterCase& c : cases) {
    EXPECT_EQ(CheckSynthesizable(c.frequency), c.status) << c.frequency;
  }
}

}  // namespace
