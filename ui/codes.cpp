// Conversion between a pager code and its codeplug bytes. The codeplug keeps the upper 18
// address bits as the first 20 bits of the address codeword in transmission order (flag bit,
// 18 address bits from the most significant down, the two function bits); the frame number,
// the low 3 bits, is stored separately.
#include "ui/codes.h"

#include <cstdint>
#include <cstdio>

#include "ui/text.h"

void CodeFromImageHex(const char* hex6, int frame, char* text) {
  uint32_t b[3];
  for (int i = 0; i < 3; ++i) {
    b[i] = static_cast<uint32_t>(HexDigitValue(hex6[2 * i]) << 4 | HexDigitValue(hex6[2 * i + 1]));
  }
  uint32_t r = BitReverse(b[0], 8) << 16 | BitReverse(b[1], 8) << 8 | BitReverse(b[2], 8);
  r = (r & 0x7FFFE0u) >> 2;
  r |= static_cast<uint32_t>(frame) & 7u;
  char digits[16];
  snprintf(digits, sizeof digits, "%07u", static_cast<unsigned>(r));
  for (int i = 0; i < 7; ++i) text[i] = digits[i];
  text[7] = '\0';
}

void CodeToImageHex(const char* code, char* hex8) {
  uint32_t a = static_cast<uint32_t>(DecimalValue(code));
  a = (a >> 3) << 2;  // the 18 upper address bits in bits 2..19
  uint32_t v = BitReverse(a, 21);
  uint8_t bytes[2] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)};
  BytesToHex(bytes, 2, hex8);
  hex8[4] = '0';
  hex8[5] = NibbleToHex(static_cast<int>((v >> 16) & 0x0F));
  hex8[6] = '0';
  hex8[7] = '0';
  hex8[8] = '\0';
}
