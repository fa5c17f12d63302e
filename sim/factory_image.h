// The image of a pager fresh from the factory, as the simulator starts with when it has none.
#pragma once
#include <string>

#include "sim/pager_sim.h"

// An unprogrammed image for the configured pager: header, type byte and identity, empty code
// slots, default alert notes, neutral patch bytes, blank passwords (scrambled), the serial number
// and the memory-size bit.
SimImage SimUnprogrammedImage(const SimConfig& config);

// Puts a clear download password (padded with blanks to 10, upper-cased) into image bytes
// 83..92 in scrambled form, and has the pager demand it (image byte 114 bits 1..0 = 3).
void SimPutPassword(SimImage* image, const std::string& clear);

// The scrambled form of a clear password, padded with blanks to 10 characters.
std::string SimScrambledPassword(const std::string& clear);
