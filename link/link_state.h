// The per-operation state of the pager link.
#pragma once
#include <cstdint>

struct LinkState {
  int16_t TriesLeft = 0;  // download-password tries the pager has left (8: none shown)
};
