// Reading the older Corvane pager: its codes, functions, priorities, code types and a handful
// of options are carried over into the configuration, to be edited and programmed into a
// pager of the programmed model. A Corvane pager is only ever read.
#pragma once
#include <cstdint>

#include "link/second_model_exchange.h"

// Reads the Corvane pager in the box behind its box and, once its memory came in whole, fills
// Shared.config from it (ParseSecondModelData). Returns 0 (also when the pager refused the
// password or the loader: nothing was parsed then), kMsgUnprogrammed, or the failure that
// stopped it; every failure has been shown. The pager type and the serial number are left as
// they were, and so is the image of a pager in memory; with none (type 255) the values go onto
// the factory image of a pager of unknown type, so that they can be saved in an archive.
int ReadSecondModel();

// Loads the default configuration and copies the Corvane memory's values into Shared.config:
// data holds the 258 bytes, answer the pager's answer to the probe (20 and 50 read some values
// their own way). Also sets the character ROM the pager reports (PagerLanguage).
void ParseSecondModelData(const uint8_t* data, uint8_t answer);
