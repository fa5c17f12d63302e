// The synthesizer raster check of the channel frequency and the band classification it uses.
#pragma once

#include "ui/message_codes.h"

// The band of a frequency text: 0 for 152.0..159.9999 MHz, 2 for 160.0..167.9999, 6 for
// 168.0..174.0, 1 for 929.0..932.0, 4 for 275.0..285.0, 5 for 319.0..331.0 (bounds inclusive),
// -1 for any other frequency and for a text that is not a frequency. There is no band 3.
int FrequencyBand(const char* frequency);

// 0 when a synthesized receiver can tune to the frequency text (it lies on the raster of its
// band), otherwise kMsgNotSynthesizable.
int CheckSynthesizable(const char* frequency);
