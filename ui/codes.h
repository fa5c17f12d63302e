// Pager codes (7-digit POCSAG addresses) and the three codeplug bytes that hold them.
#pragma once

// The 7-digit code of three image bytes given as six hex characters, and the frame number
// (0..7) kept elsewhere in the image. text receives 7 digits and a NUL (8 bytes).
void CodeFromImageHex(const char* hex6, int frame, char* text);
// The image bytes of a 7-digit code as 8 hex characters: byte 0, byte 1, "0", the low nibble
// of byte 2, "00". hex8 receives 9 bytes.
void CodeToImageHex(const char* code, char* hex8);
