/*
 * Pins down how frequency texts in MHz become whole units of 100 Hz or hertz, and how hertz values
 * are rounded back to units.
 */
#include "freq/frequency_text.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
  const char* text;
  bool valid;
  int32_t units;
};

TEST(ReadFrequencyUnits, ReadsExactlyInUnitsOf100Hz) {
  // Read exactly: 152.0150 as a binary double times 10000 is 1520149.99..., which truncates
  // off the 5 kHz raster.
  const TextCase cases[] = {
      {"152.8400", true, 1528400}, {"152.0075", true, 1520075}, {"152.0150", true, 1520150},
      {"000.0000", true, 0},       {"999.9999", true, 9999999}, {"152.84", true, 1528400},
      {"152", true, 1520000},      {"152.", true, 1520000},     {"  152.5800  ", true, 1525800},
      {"7.5", true, 75000},
  };

  for (const TextCase& c : cases) {
    // Starts at -1 so that a reading of 0, as for "000.0000", must really have been written.
    int32_t units = -1;
    EXPECT_TRUE(ReadFrequencyUnits(c.text, &units)) << c.text;
    EXPECT_EQ(units, c.units) << c.text;
  }
}

// A refused text still sets the output to 0, so only the return value tells it from a valid
// "000.0000". The null pointer is held to the same rule.
TEST(ReadFrequencyUnits, RefusesTextsThatAreNotFrequencies) {
  const char* cases[] = {"",         "        ", ".5000",    "1520.000", "152.00750",
                         "15 .5000", "152,5800", "-52.5800", "152.58x0", "1e2"};
  for (const char* text : cases) {
    int32_t units = -1;
    EXPECT_FALSE(ReadFrequencyUnits(text, &units)) << text;
    EXPECT_EQ(units, 0) << text;
  }
  int32_t units = -1;
  EXPECT_FALSE(ReadFrequencyUnits(nullptr, &units));
  EXPECT_EQ(units, 0);
}

TEST(FrequencyTextHz, IsTheTextTimesOneMillion) {
  EXPECT_EQ(FrequencyTextHz("152.8400"), 152840000.0);
  EXPECT_EQ(FrequencyTextHz("929.0025"), 929002500.0);
  // This function has no failure result: an unreadable text looks just like 0 Hz.
  EXPECT_EQ(FrequencyTextHz("abc"), 0.0);
}

TEST(NearestUnits, RoundsToTheNearest100Hz) {
  EXPECT_EQ(NearestUnits(152840000.0), 1528400);
  EXPECT_EQ(NearestUnits(152840049.9), 1528400);
  // This is 1528400.5 units. Halves go up; rounding halves to even would give 1528400.
  EXPECT_EQ(NearestUnits(152840050.0), 1528401);
  EXPECT_EQ(NearestUnits(0.0), 0);
}

}  // namespace
