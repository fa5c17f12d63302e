// The file that holds the simulated pager's 768-byte image: raw bytes, rewritten atomically.
#pragma once
#include <string>

#include "sim/pager_sim.h"

// Reads the image. False (with the reason in *error) when the file cannot be read or does not
// hold exactly 768 bytes; *missing tells whether it simply does not exist.
bool SimLoadImage(const std::string& path, SimImage* image, bool* missing, std::string* error);

// Writes the image to a temporary file beside path, flushes it to the disk and renames it over
// path, so that the file holds either the old image or the new one, never a part. False (with
// the reason) when any step fails; the old file is then untouched.
bool SimSaveImage(const std::string& path, const SimImage& image, std::string* error);
