// Code page 437 glyphs on a Unicode terminal and on one without Unicode.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

// Checks code page 437 bytes against Unicode in both directions, the UTF-8 written for a code
// point, and the substitutes for terminals without Unicode. The spot checks pin single glyphs to
// literals, while the round trip only shows that the two conversions agree.
TEST(Cp437, GlyphsSpotChecks) {
  const struct {
    uint8_t ch;
    char32_t code;
  } cases[] = {
      {0x00, 0x0020}, {0x01, 0x263A}, {0x10, 0x25BA}, {0x18, 0x2191}, {0x19, 0x2193},
      {0x41, 'A'},    {0x7F, 0x2302}, {0x82, 0x00E9}, {0x9C, 0x00A3}, {0xB0, 0x2591},
      {0xB3, 0x2502}, {0xBA, 0x2551}, {0xBB, 0x2557}, {0xBC, 0x255D}, {0xC4, 0x2500},
      {0xC8, 0x255A}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xCA, 0x2569}, {0xCB, 0x2566},
      {0xCC, 0x2560}, {0xB9, 0x2563}, {0xD3, 0x2559}, {0xBD, 0x255C}, {0xDB, 0x2588},
      {0xE1, 0x00DF}, {0xE3, 0x03C0}, {0xF8, 0x00B0}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp437ToUnicode(c.ch), c.code) << std::hex << static_cast<int>(c.ch);
}

TEST(Cp437, EveryHighCharacterComesBackFromItsCodePoint) {
  // Bytes below 0x80 could not all pass this: 0x00 gives U+0020, which is also the space's code
  // point.
  for (int ch = 0x80; ch <= 0xFF; ++ch) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(ch)), ch) << ch;
  EXPECT_EQ(UnicodeToCp437(0x20AC), -1);    // euro sign
  EXPECT_EQ(UnicodeToCp437(0x00C0), -1);    // A grave: Latin-1, but not in code page 437
  EXPECT_EQ(UnicodeToCp437(0x03B2), 0xE1);  // beta, typed for the sharp s glyph
}

TEST(Cp437, Utf8Encoding) {
  std::string s;
  AppendUtf8(s, 'A');
  AppendUtf8(s, 0x00E9);
  // Each call appends, so the one, two and three byte forms sit in a row; U+2554 ends it as E2 95
  // 94.
  AppendUtf8(s, 0x2554);
  EXPECT_EQ(s, "A\xc3\xa9\xe2\x95\x94");
}

TEST(Cp437, FallbacksWithoutUnicode) {
  // These letters select DEC line-drawing glyphs, which are single lines, so the double corner
  // 0xC9 becomes a single one.
  EXPECT_EQ(Cp437FallbackOf(0xC9).lineDrawing, 'l');
  EXPECT_EQ(Cp437FallbackOf(0xCD).lineDrawing, 'q');
  EXPECT_EQ(Cp437FallbackOf(0xBA).lineDrawing, 'x');
  EXPECT_EQ(Cp437FallbackOf(0xC9).ascii, '+');
  EXPECT_EQ(Cp437FallbackOf(0xCD).ascii, '=');
  EXPECT_EQ(Cp437FallbackOf(0xBA).ascii, '|');
  EXPECT_EQ(Cp437FallbackOf(0x82).ascii, 'e');
  EXPECT_EQ(Cp437FallbackOf(0x41).ascii, 'A');
  // Zero marks a character with no line-drawing form.
  EXPECT_EQ(Cp437FallbackOf(0x82).lineDrawing, 0);
}

}  // namespace
