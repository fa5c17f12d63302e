// Text, hex, code and password conversions.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/program_data.h"
#include "tests/ui/password_vectors.h"
#include "ui/codes.h"
#include "ui/password.h"

namespace {

// Runs the text, hex, code and password conversions over tables of inputs and expected results.
// Most text helpers edit a string in place, so the Apply overloads copy the literal into a
// writable buffer, run the helper and return a std::string that can be compared by value. The code
// and password tests convert in both directions, since either half alone could hide a matching
// error in the other. Padding depends on the shared configuration, so those tests reset the
// program data first.
std::string Apply(void (*op)(char*), const char* in) {
  char buffer[64];
  strcpy(buffer, in);
  op(buffer);
  return buffer;
}

std::string Apply(void (*op)(char*, int), const char* in, int n) {
  // Must hold the padded result as well as the input, so n has to stay below 64.
  char buffer[64];
  strcpy(buffer, in);
  op(buffer, n);
  return buffer;
}

TEST(TextTest, Trimming) {
  const struct {
    void (*op)(char*);
    const char* in;
    const char* out;
  } cases[] = {
      {TrimRight, "ABC   ", "ABC"},
      {TrimRight, "     ", ""},
      {TrimRight, "  A B ", "  A B"},
      {TrimLeft, "  A B ", "A B "},
      {TrimLeft, "   ", ""},
      {RemoveBlanks, " A B  C ", "ABC"},
      {KeepPrintable, "A\tB\x01\xE0 c~", "AB c~"},
  };
  // KeepPrintable drops the tab, 0x01 and 0xE0 but keeps the blank, which in the literal also ends
  // the hex escape before the c.
  for (const auto& c : cases) EXPECT_EQ(Apply(c.op, c.in), c.out) << c.in;
}

void PadEnglishPrompt(char* text, int n) {
  PadPrompt(text, n, 0);
}

TEST(TextTest, PaddingCentringAndPoint) {
  const struct {
    void (*op)(char*, int);
    const char* in;
    int n;
    const char* out;
  } cases[] = {
      {PadRight, "COM1:", 5, "COM1:"},   {PadRight, "1", 4, "1   "},
      {PadRight, "LONGER", 3, "LONGER"}, {PadEnglishPrompt, "AB", 5, "AB!!!"},
      {CenterText, "AB", 5, "  AB "},    {CenterText, " ABCD ", 10, "    ABCD  "},
      {CenterText, "ABC", 6, "  ABC "},  {CenterText, "  TOO LONG  ", 4, "TOO LONG"},
      {CenterText, "", 3, "   "},        {InsertPoint, "1525800", 3, "152.5800"},
      {InsertPoint, "152", 3, "152"},
  };
  for (const auto& c : cases) EXPECT_EQ(Apply(c.op, c.in, c.n), c.out) << c.in << " " << c.n;
}

TEST(TextTest, PadPromptUsesTheThaiBlank) {
  EXPECT_EQ(Apply([](char* text, int n) { PadPrompt(text, n, 17); }, "A", 3), "A\xA0\xA0");
}

TEST(TextTest, HexAndDecimal) {
  EXPECT_EQ(HexDigitValue('g'), 0);
  EXPECT_EQ(HexDigitValue('7'), 7);
  EXPECT_EQ(HexDigitValue('c'), 12);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // The checked reading tells the digits from everything else.
  EXPECT_EQ(CheckedHexDigit('g'), -1);
  EXPECT_EQ(CheckedHexDigit('\0'), -1);
  EXPECT_EQ(CheckedHexDigit('a'), 10);
  EXPECT_EQ(CheckedHexByte("7f"), 0x7F);
  EXPECT_EQ(CheckedHexByte("7"), -1);
  EXPECT_EQ(CheckedHexByte("Z"), -1);  // the byte after a non-digit is not read
  EXPECT_EQ(CheckedHexByte("-1"), -1);
  EXPECT_EQ(NibbleToHex(12), 'C');
  EXPECT_EQ(NibbleToHex(9), '9');
  EXPECT_EQ(NibbleToHex(16), '0');
  const uint8_t bytes[] = {0x00, 0xAB, 0x7F};
  char hex[8];
  BytesToHex(bytes, 3, hex);
  EXPECT_STREQ(hex, "00AB7F");
  EXPECT_EQ(DecimalValue("0001234"), 1234);
  EXPECT_EQ(DecimalValue(""), 0);
  EXPECT_EQ(IndexOf("ABCB", 'B'), 1);
  EXPECT_EQ(IndexOf("ABC", 'Z'), -1);
}

TEST(TextTest, Bits) {
  EXPECT_EQ(BitReverse(0x01, 8), 0x80u);
  // Reversal is within the given width: bit 2 of 21 moves to bit 20 - 2 = 18, which is 0x40000.
  EXPECT_EQ(BitReverse(0x04, 21), 0x40000u);
  EXPECT_EQ(BitReverse(0x1F3, 4), 0xCu);  // higher bits dropped
  EXPECT_EQ(SetBit(0x00, 3, true), 0x08);
  EXPECT_EQ(SetBit(0xFF, 0, false), 0xFE);
}

TEST(TextTest, ReadLineCutsLongLinesAndDropsTheLineFeed) {
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  fputs("SHORT\nA LINE LONGER THAN THE FIELD\nLAST", file);
  rewind(file);
  // Room for seven characters and the terminator. The rest of a longer line is skipped, so the
  // next read starts at LAST, not in the middle of the cut line.
  char buffer[8];
  EXPECT_EQ(ReadLine(file, buffer, sizeof buffer), '\n');
  EXPECT_STREQ(buffer, "SHORT");
  EXPECT_EQ(ReadLine(file, buffer, sizeof buffer), '\n');
  EXPECT_STREQ(buffer, "A LINE ");
  // A last line without a line feed returns EOF with its text filled in, so a caller must use the
  // buffer before it stops on EOF.
  EXPECT_EQ(ReadLine(file, buffer, sizeof buffer), EOF);
  EXPECT_STREQ(buffer, "LAST");
  fclose(file);
}

TEST(TextTest, SortNamesByBytes) {
  // Byte order puts capitals before small letters, so "alpha" comes after "ZED.SAV".
  char names[4][13] = {"ZED.SAV", "ALPHA", "alpha", "B1"};
  SortNames(names, 4);
  EXPECT_STREQ(names[0], "ALPHA");
  EXPECT_STREQ(names[1], "B1");
  EXPECT_STREQ(names[2], "ZED.SAV");
  EXPECT_STREQ(names[3], "alpha");
}

TEST(CodesTest, WorkedExamplesBothWays) {
  // The image leaves out the low three bits of the code and stores the other 18 in reverse, lowest
  // byte first, with code bit 3 at image bit 18. For 8 only bit 3 is set, so the third byte is 04.
  const struct {
    const char* code;
    const char* hex8;
  } toImage[] = {{"0000008", "00000400"},
                 {"1234567", "D25A0000"},
                 {"2097151", "FEFF0700"},
                 {"0000000", "00000000"}};
  for (const auto& c : toImage) {
    char hex[9];
    CodeToImageHex(c.code, hex);
    EXPECT_STREQ(hex, c.hex8) << c.code;
  }
  // The frame supplies the three bits the image lacks: 1234567 is 7 modulo 8, so D25A00 needs
  // frame 7 to give it back.
  const struct {
    const char* hex6;
    int frame;
    const char* code;
  } fromImage[] = {{"000000", 5, "0000005"},
                   {"000004", 0, "0000008"},
                   {"D25A00", 7, "1234567"},
                   {"FEFF07", 7, "2097151"}};
  for (const auto& c : fromImage) {
    char code[8];
    CodeFromImageHex(c.hex6, c.frame, code);
    EXPECT_STREQ(code, c.code) << c.hex6;
  }
}

TEST(CodesTest, RoundTripKeepsTheUpperBits) {
  // 4099 is 3 modulo 8, so the frames run 0, 3, 6, 1, 4, 7, 2, 5 and all eight are covered.
  // 2097151 is the largest 21-bit value.
  for (int value = 0; value <= 2097151; value += 4099) {
    char code[16], hex[9], back[8];
    snprintf(code, sizeof code, "%07d", value);
    CodeToImageHex(code, hex);
    CodeFromImageHex(hex, value & 7, back);
    ASSERT_STREQ(back, code);
  }
}

TEST(PasswordTest, AlphabetHoldsEverySymbolOnceOffsetBySixteen) {
  const char* alphabet = PasswordAlphabet();
  // Together with the count of one for each of the 37 symbols, this length rules out any extra
  // character. It must hold before the loop reads 37 entries.
  ASSERT_EQ(strlen(alphabet), 37u);
  std::string clear;
  for (int i = 0; i < 37; ++i) clear += static_cast<char>(alphabet[i] - 16);
  for (char ch : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")) {
    EXPECT_EQ(std::count(clear.begin(), clear.end(), ch), 1) << ch;
  }
}

TEST(PasswordTest, EverySymbolAtEveryPositionRoundTrips) {
  const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  for (size_t shift = 0; shift < symbols.size(); ++shift) {
    std::string clear;
    // Rotating the symbols by each shift puts every one of the 37 at every position once.
    for (size_t i = 0; i < symbols.size(); ++i) clear += symbols[(i + shift) % symbols.size()];
    char scrambled[64], back[64];
    ScramblePassword(clear.c_str(), scrambled);
    ASSERT_EQ(strlen(scrambled), clear.size());
    for (char ch : std::string(scrambled)) ASSERT_NE(symbols.find(ch), std::string::npos);
    UnscramblePassword(scrambled, back);
    ASSERT_EQ(std::string(back), clear);
  }
}

TEST(PasswordTest, HandWorkedVectorsBothWays) {
  // The working is in password_vectors.h. A run of U (index 36) wraps round to the start of the
  // order: 36+1=0 F, 36+2=1 T, 36+3=2 O, 36+4=3 I; a run of F (index 0) unscrambles backwards
  // past it: 0-1=36 U, 0-2=35 J, 0-3=34 Z, 0-4=33 D.
  const struct {
    // Trailing blanks are symbols too and get scrambled, so a padded password must keep its full
    // width both ways.
    const char* clear;
    const char* scrambled;
  } cases[] = {
      {"          ", kScrambledBlank},
      {"MARIGOLD  ", kScrambledMarigold},
      {"PERSONAL12", kScrambledPersonal12},
      {"GROUP 9   ", kScrambledGroup9},  // O scrambles to the blank
      {"UUUU", "FTOI"},
      {"UJZD", "FFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clear);
    char out[16];
    ScramblePassword(c.clear, out);
    EXPECT_STREQ(out, c.scrambled);
    UnscramblePassword(c.scrambled, out);
    EXPECT_STREQ(out, c.clear);
  }
}

TEST(PasswordTest, CharactersOutsideTheAlphabetPassUnchanged) {
  // A hand-edited settings file may hold them; they must not be looked up before the alphabet.
  // They still take their position: in "Ab-9", A 10+1=11 9 and 9 11+4=15 7.
  const struct {
    const char* clear;
    const char* scrambled;
  } cases[] = {
      {"a-b", "a-b"},
      {"Ab-9", "9b-7"},
      {"\xF0\x80", "\xF0\x80"},
  };
  // The bytes of the last row are negative where char is signed, so they must not be used as an
  // index.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clear);
    char out[8];
    ScramblePassword(c.clear, out);
    EXPECT_STREQ(out, c.scrambled);
    UnscramblePassword(c.scrambled, out);
    EXPECT_STREQ(out, c.clear);
  }
}

TEST(PasswordTest, ScramblesInPlace) {
  // S 29+1=30 L, E 32+2=34 Z, C 24+3=27 Q, R 18+4=22 X, E 32+5=0 F, T 1+6=7 M, blank 5+7=12 3,
  // 1 6+8=14 P, 2 25+9=34 Z, 3 12+10=22 X.
  char text[11] = "SECRET 123";
  // Source and destination may be the same because each result depends only on the symbol and its
  // position, not on neighbours already overwritten.
  ScramblePassword(text, text);
  EXPECT_STREQ(text, "LZQXFM3PZX");
  UnscramblePassword(text, text);
  EXPECT_STREQ(text, "SECRET 123");
}

}  // namespace
