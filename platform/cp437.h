// Code page 437, the character set of the PC text screen, and its Unicode counterparts.
#pragma once
#include <cstdint>
#include <string>

// The Unicode code point shown for a screen character (the control range shows its glyphs:
// 01h is a smiling face, 10h a right-pointing triangle, and so on).
char32_t Cp437ToUnicode(uint8_t ch);

// The screen character for a Unicode code point typed on the keyboard, or -1 when code page 437
// has none. Only the characters of 80h..FFh are looked up (ASCII is taken as itself elsewhere).
int UnicodeToCp437(char32_t code);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code);

// How a screen character is shown on a terminal that cannot show Unicode: the VT100 line-drawing
// character (0 = none) and a plain ASCII stand-in.
struct Cp437Fallback {
  char lineDrawing;
  char ascii;
};
Cp437Fallback Cp437FallbackOf(uint8_t ch);
