/*
 * Reads MHz text by collecting its digits as one integer, leaving floating point to the
 * conversions to and from Hz.
 */
#include "freq/frequency_text.h"

#include <cmath>

#include "ui/text.h"

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

bool ReadFrequencyUnits(const char* text, int32_t* units) {
  *units = 0;
  if (text == nullptr) return false;
  // The digits of the frequency in units of 100 Hz: the whole MHz, then exactly four decimals.
  char digits[8];
  int n = 0;
  const char* p = text;
  while (*p == ' ') ++p;
  int wholeDigits = 0;
  while (IsDigit(*p)) {
    // The limits of three whole digits and four decimals also protect the buffer: seven digits and
    // the terminator fill it exactly.
    if (++wholeDigits > 3) return false;
    digits[n++] = *p++;
  }
  if (wholeDigits == 0) return false;
  int decimals = 0;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) {
      if (++decimals > 4) return false;
      digits[n++] = *p++;
    }
  }
  while (*p == ' ') ++p;
  if (*p != '\0') return false;
  // Missing decimals become zeros: 152.84 gives the digits 1528400, its count of units.
  for (; decimals < 4; ++decimals) digits[n++] = '0';
  digits[n] = '\0';
  *units = DecimalValue(digits);
  return true;
}

double FrequencyTextHz(const char* text) {
  int32_t units = 0;
  ReadFrequencyUnits(text, &units);
  return units * kHzPerUnit;
}

int32_t NearestUnits(double hz) {
  // Halves round up: 152840050 Hz is 1528400.5 units and gives 1528401.
  return static_cast<int32_t>(std::floor(hz / kHzPerUnit + 0.5));
}
