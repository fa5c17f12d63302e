// The user's colours: ten colour numbers turned into attribute bytes by the attribute roles.
#pragma once
#include <cstdint>

struct ColorScheme {
  uint16_t text = 10;
  uint16_t heading = 10;
  uint16_t warning = 15;
  uint16_t status = 10;
  uint16_t spare = 10;
  uint16_t highlight = 15;
  uint16_t help = 10;
  uint16_t outline = 10;
  uint16_t background = 1;
  uint16_t popup = 6;
};
