#include "freq/frequency_text.h"

#include <cmath>

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

bool ReadFrequencyUnits(const char* text, int32_t* units) {
  *units = 0;
  if (text == nullptr) return false;
  const char* p = text;
  while (*p == ' ') ++p;
  int32_t whole = 0;
  int wholeDigits = 0;
  while (IsDigit(*p)) {
    if (++wholeDigits > 3) return false;
    whole = whole * 10 + (*p - '0');
    ++p;
  }
  if (wholeDigits == 0) return false;
  int32_t fraction = 0;
  int fractionDigits = 0;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) {
      if (++fractionDigits > 4) return false;
      fraction = fraction * 10 + (*p - '0');
      ++p;
    }
  }
  while (*p == ' ') ++p;
  if (*p != '\0') return false;
  for (int i = fractionDigits; i < 4; ++i) fraction *= 10;
  *units = whole * kUnitsPerMhz + fraction;
  return true;
}

double FrequencyTextHz(const char* text) {
  int32_t units = 0;
  ReadFrequencyUnits(text, &units);
  return units * kHzPerUnit;
}

int32_t NearestUnits(double hz) {
  return static_cast<int32_t>(std::floor(hz / kHzPerUnit + 0.5));
}
