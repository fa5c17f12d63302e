// Frequency texts: the configuration holds the channel frequency as MHz text with three digits, a
// point and four decimals ("152.8400"). Everything here reads it exactly, in whole units of
// 100 Hz, so that no binary rounding can move a frequency off its raster or out of its band.
#pragma once
#include <cstdint>

constexpr int32_t kUnitsPerMhz = 10000;  // units of 100 Hz in one MHz
constexpr double kHzPerUnit = 100.0;

// Reads a frequency text into units of 100 Hz: blanks around it are allowed, then one to three
// digits, optionally a point and up to four decimals ("152.84" is 152.8400 MHz). Anything else
// (no text, other characters, more digits) is not a frequency: returns false and sets *units 0.
bool ReadFrequencyUnits(const char* text, int32_t* units);

// The frequency of a text in Hz, as the receiver tuning takes it; 0 when it is not a frequency.
double FrequencyTextHz(const char* text);

// The whole number of 100 Hz units nearest to a frequency in Hz, for 0 <= hz < 1e9.
int32_t NearestUnits(double hz);
