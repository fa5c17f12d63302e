/*
 * Builds the 768-byte image that a simulated pager starts with and puts passwords into it.
 * SimUnprogrammedImage begins with zeros and writes the fields that differ, using
 * SimScrambledPassword for the blank passwords. SimPutPassword can then replace the download
 * password and switch on the demand for it.
 */
#include "sim/factory_image.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ui/password.h"

namespace {

// Always writes width bytes: longer text is cut and shorter text is filled with blanks, so old
// content does not show through.
void PutText(SimImage* image, int at, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    (*image)[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
  }
}

}  // namespace

std::string SimScrambledPassword(const std::string& clear) {
  char text[11];
  for (size_t i = 0; i < 10; ++i) {
    char c = i < clear.size() ? clear[i] : ' ';
    // The cast matters because toupper is undefined for negative char values.
    text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  text[10] = '\0';
  char out[11];
  ScramblePassword(text, out);
  return std::string(out, 10);
}

void SimPutPassword(SimImage* image, const std::string& clear) {
  // The scrambled form is stored because the simulator compares received password bytes directly
  // with these.
  PutText(image, kSimPasswordByte, SimScrambledPassword(clear), 10);
  (*image)[kSimSecurityByte] = static_cast<uint8_t>(((*image)[kSimSecurityByte] & ~3) | 3);
}

SimImage SimUnprogrammedImage(const SimConfig& config) {
  SimImage image{};
  image[0] = config.type == 35 ? 0x00 : 0x80;
  image[kSimTypeByte] = config.type;
  PutText(&image, 2, config.type <= 35 ? ")&)YC0" : ")&)ED0", 6);
  std::string blank = SimScrambledPassword("");
  PutText(&image, 8, blank, 10);  // personal OTA password
  image[19] = 0x01;               // POCSAG 1200
  image[20] = 0x22;
  image[21] = 0x19;
  image[22] = 0xAA;
  // The first two bytes of each 3-byte slot stay 0 from the initialisation. 00 00 F0 in all four
  // slots is what PagerSim::Unprogrammed looks for.
  for (int slot = 0; slot < 4; ++slot) image[kSimFirstCodeByte + 3 * slot + 2] = 0xF0;
  PutText(&image, kSimPasswordByte, blank, 10);
  PutText(&image, kSimSerialByte, config.serial, 10);
  PutText(&image, 103, "", 10);  // inventory control number
  if (config.memoryK >= 32) image[123] |= 0x80;
  image[130] = 2;                                             // read timeout, first choice
  image[131] = 4;                                             // automatic scroll time, first choice
  image[132] = 50;                                            // message memory
  std::fill(image.begin() + 134, image.begin() + 150, 0xE9);  // default pleasing alert
  PutText(&image, 221, blank, 10);                            // group OTA password
  std::fill(image.begin() + 746, image.end(), '9');           // no firmware patch
  return image;
}
