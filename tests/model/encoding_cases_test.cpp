// The field encodings of the codeplug, one worked case per row.
#include <cstring>

#include "model/model.h"
#include "model_fixture.h"
#include "tests/ui/password_vectors.h"

namespace {

using EncodingTest = ModelTest;

struct CodeCase {
  const char* code;
  uint8_t bytes[3];
};

// The low three bits of a code are its frame, kept in the high nibble of the third byte. The other
// 18 bits run highest first from bit 1 of the first byte to bit 2 of the third. 0000008 is address
// 1 in frame 0, so just that last bit is set: 0x04. 0000005 is address 0 in frame 5: 0x50.
TEST_F(EncodingTest, CodesEncodeToTheirAddressCodewordAndFrame) {
  const CodeCase cases[] = {
      {"1234567", {0xD2, 0x5A, 0x70}},
      {"0000008", {0x00, 0x00, 0x04}},
      {"2097151", {0xFE, 0xFF, 0x77}},
      {"0000005", {0x00, 0x00, 0x50}},
  };
  for (const CodeCase& k : cases) {
    SCOPED_TRACE(k.code);
    Prepare(kPagerType33);
    config().Code[0].Set(k.code);
    EncodeCodeplug();
    EXPECT_EQ(image()[24], k.bytes[0]);
    EXPECT_EQ(image()[25], k.bytes[1]);
    EXPECT_EQ(image()[26], k.bytes[2]);
    const int frame = k.bytes[2] >> 4;
    // Byte 23 tells which frames are in use, one bit for each frame number.
    EXPECT_TRUE(image()[23] & (1 << frame));
    // And back.
    config().Code[0].Set("9999999");
    DecodeCodeplug();
    EXPECT_STREQ(config().Code[0].c_str(), k.code);
  }
}

// 8 and 16 are multiples of eight and fall in frame 0, while 9 and 17 leave 1 and fall in frame 1.
// Four codes therefore set two bits, 0x01 | 0x02.
TEST_F(EncodingTest, FrameMaskHasOneBitPerOccupiedFrame) {
  Prepare(kPagerType33);
  config().Code[0].Set("0000008");
  config().Code[1].Set("0000016");
  config().Code[2].Set("0000009");
  config().Code[3].Set("0000017");
  EncodeCodeplug();
  EXPECT_EQ(image()[23], 0x03);
}

// The bytes 00 00 F0 mark an empty slot. Decoding such a slot ignores its function nibbles and
// fills in default letters, which depend on the pager type and, for type 35, on the slot as well.
TEST_F(EncodingTest, EmptySlotsDecodeToBlankCodesWithDefaultFunctions) {
  const struct {
    uint16_t type;
    const char* functionsA;
    const char* functionsB;
  } cases[] = {{kPagerType33, "TNAA", "TNAA"}, {kPagerType35, "NIII", "IIII"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    Prepare(k.type);
    uint8_t* b = image();
    // Slots A, C and D hold the marker and B holds 1234567, so one decode shows both an empty and
    // a filled slot.
    const uint8_t slots[12] = {0x00, 0x00, 0xF0, 0xD2, 0x5A, 0x70, 0x00, 0x00, 0xF0, 0, 0, 0xF0};
    memcpy(b + 24, slots, 12);
    b[36] = 0x31;  // function 1: A "T", B "A"
    DecodeCodeplug();
    EXPECT_STREQ(config().Code[0].c_str(), "       ");
    EXPECT_STREQ(config().CodeFunctions[0].c_str(), k.functionsA);
    EXPECT_STREQ(config().Code[1].c_str(), "1234567");
    EXPECT_EQ(config().CodeFunctions[1].s[0], 'A');
    EXPECT_EQ(config().CodeType[0], 0);
    // An empty code is written as the marker with zero function nibbles.
    config().Code[1].Set("       ");
    EncodeCodeplug();
    EXPECT_EQ(b[27], 0x00);
    EXPECT_EQ(b[28], 0x00);
    EXPECT_EQ(b[29], 0xF0);
    // The high nibble of byte 36 is code B's first function; it held 3 for "A" and has to be
    // cleared along with the code.
    EXPECT_EQ(b[36] & 0xF0, 0);
    DecodeCodeplug();
    EXPECT_STREQ(config().CodeFunctions[1].c_str(), k.functionsB);
  }
}

TEST_F(EncodingTest, CodeDecodesWithLeadingZeros) {
  Prepare(kPagerType33);
  image()[24] = 0x00;
  image()[25] = 0x00;
  image()[26] = 0x04;
  DecodeCodeplug();
  EXPECT_STREQ(config().Code[0].c_str(), "0000008");
}

// Frame nibbles 9 and 14 make a slot empty even though its address bits are set. Nibble 15 with a
// nonzero address is cut to its low three bits, so F0 and 70 both read as frame 7 and give
// 1182471, which is 147808 * 8 + 7.
TEST_F(EncodingTest, FrameNibbleAboveSevenReadsAsEmpty) {
  const struct {
    uint8_t bytes[3];
    const char* code;
  } cases[] = {
      {{0x12, 0x34, 0x90}, "       "},
      {{0x12, 0x34, 0xE0}, "       "},
      {{0x00, 0x00, 0xF0}, "       "},
      // Only the marker itself is empty with frame nibble 15; anything else is a code.
      {{0x12, 0x34, 0xF0}, "1182471"},
      {{0x12, 0x34, 0x70}, "1182471"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    Prepare(kPagerType33);
    memcpy(image() + 24, k.bytes, 3);
    DecodeCodeplug();
    EXPECT_STREQ(config().Code[0].c_str(), k.code);
  }
}

// The nibbles are T 1, N 2, A 3, I 4, P 6 and H 7; X and the unknown Q are both 0, so Q comes back
// as X. Bytes 36 to 39 hold functions 1 to 4 of codes A (low nibble) and B (high nibble), and 40
// to 43 those of C and D. Byte 36 is A's T with B's P: 0x61.
TEST_F(EncodingTest, FunctionLettersAndNibbles) {
  Prepare(kPagerType33);
  for (int k = 0; k < 4; ++k) config().Code[k].Set("1234567");
  config().CodeFunctions[0].Set("TNAI");
  config().CodeFunctions[1].Set("PHXQ");
  config().CodeFunctions[2].Set("ATNX");
  config().CodeFunctions[3].Set("IHPT");
  EncodeCodeplug();
  const uint8_t expected[8] = {0x61, 0x72, 0x03, 0x04, 0x43, 0x71, 0x62, 0x10};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(image()[36 + i], expected[i]) << i;
  DecodeCodeplug();
  EXPECT_STREQ(config().CodeFunctions[1].c_str(), "PHXX");
  EXPECT_STREQ(config().CodeFunctions[3].c_str(), "IHPT");
}

struct FrequencyCase {
  const char* text;
  uint8_t bytes[3];
};

// The text without its point is the stored number, high byte first: 152.5800 becomes 1525800, or
// 0x174828.
TEST_F(EncodingTest, CrystalFrequencyInUnitsOf100Hz) {
  const FrequencyCase cases[] = {
      {"152.5800", {0x17, 0x48, 0x28}},
      {"136.0008", {0x14, 0xC0, 0x88}},  // a text single precision would make one unit less
      {"929.9625", {0x8D, 0xE6, 0xA9}},
      {"000.0001", {0x00, 0x00, 0x01}},
  };
  for (const FrequencyCase& k : cases) {
    SCOPED_TRACE(k.text);
    Prepare(kPagerType33);
    // Filled with 0xFF beforehand so that the zeros found later must have been written by the
    // encoder.
    for (int i = 77; i <= 80; ++i) image()[i] = 0xFF;
    config().ReceiverType = 0;
    config().Frequency.Set(k.text);
    EncodeCodeplug();
    EXPECT_EQ(image()[73], k.bytes[0]);
    EXPECT_EQ(image()[74], k.bytes[1]);
    EXPECT_EQ(image()[75], k.bytes[2]);
    for (int i = 77; i <= 80; ++i) EXPECT_EQ(image()[i], 0) << i;
    // Emptied so that the text compared below can come just from the image. Decoding fills
    // DecodedFrequency with the same text.
    config().Frequency.Set("");
    DecodeCodeplug();
    EXPECT_STREQ(config().Frequency.c_str(), k.text);
    EXPECT_STREQ(config().DecodedFrequency.c_str(), k.text);
  }
}

TEST_F(EncodingTest, SynthesizedReceiverLeavesFrequencyBytes) {
  Prepare(kPagerType33);
  // Each byte holds its own index, so a byte that was overwritten or moved shows up at once.
  for (int i = 73; i <= 80; ++i) image()[i] = static_cast<uint8_t>(i);
  config().ReceiverType = 1;
  config().Frequency.Set("152.5800");
  EncodeCodeplug();
  for (int i = 73; i <= 80; ++i) EXPECT_EQ(image()[i], i);
  EXPECT_TRUE(image()[19] & 0x04);
  DecodeCodeplug();
  EXPECT_EQ(config().ReceiverType, 0);  // always read back as a crystal receiver
}

// IC 1 is high band in its row here, IC 2 from 900.0000 up, and ICs 0 and 3 are not, even at
// 929.9625. The encoder puts the result both in bit 5 of byte 116 and back into HighBand; the low
// two bits of that byte hold the IC type.
TEST_F(EncodingTest, HighBandFromIcAndFrequency) {
  const struct {
    int ic;
    const char* frequency;
    bool high;
  } cases[] = {{1, "929.9625", true},
               {2, "900.0000", true},
               {2, "899.9999", false},
               {0, "929.9625", false},
               {3, "929.9625", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.frequency);
    Prepare(kPagerType33);
    config().ReceiverIcType = static_cast<int16_t>(k.ic);
    config().Frequency.Set(k.frequency);
    EncodeCodeplug();
    EXPECT_EQ((image()[116] & 0x20) != 0, k.high);
    EXPECT_EQ(config().HighBand, k.high ? 1 : 0);
    EXPECT_EQ(image()[116] & 0x03, k.ic);
  }
}

// The member pointer lets one loop check fields of different names. The index is a position in the
// field's list of choices, not the stored value.
struct CodedCase {
  int byte;
  uint8_t stored;
  int16_t PagerConfig::*field;
  int16_t index;
};

TEST_F(EncodingTest, CodedBytesDecodeWithTheirFallbacks) {
  const CodedCase cases[] = {
      {126, 16, &PagerConfig::ReminderAlertInterval, 0},
      {126, 225, &PagerConfig::ReminderAlertInterval, 7},
      {127, 23, &PagerConfig::ReminderAlertTimeout, 2},
      {128, 45, &PagerConfig::OutOfRangeTime, 7},
      {129, 38, &PagerConfig::SequentialLockoutPeriod, 9},
      {130, 3, &PagerConfig::ReadTimeout, 1},
      {130, 38, &PagerConfig::ReadTimeout, 3},
      {131, 240, &PagerConfig::AutomaticScrollTime, 8},
      {131, 5, &PagerConfig::AutomaticScrollTime, 4},
  };
  for (const CodedCase& k : cases) {
    // Joins byte and value into one number, such as 130038 for value 38 in byte 130; a value stays
    // below 1000, so the two never mix.
    SCOPED_TRACE(k.byte * 1000 + k.stored);
    Prepare(kPagerType33);
    image()[k.byte] = k.stored;
    DecodeCodeplug();
    EXPECT_EQ(config().*k.field, k.index);
  }
}

// The six fields go to bytes 126 to 131 in the order set here. What is stored is the value
// belonging to the index, not the index: 5 gives 75 and ReadTimeout 0 gives 2.
TEST_F(EncodingTest, CodedBytesEncodeByIndex) {
  Prepare(kPagerType33);
  config().ReminderAlertInterval = 5;
  config().ReminderAlertTimeout = 7;
  config().OutOfRangeTime = 9;
  config().SequentialLockoutPeriod = 3;
  config().ReadTimeout = 0;
  config().AutomaticScrollTime = 6;
  EncodeCodeplug();
  const uint8_t expected[6] = {75, 225, 113, 4, 2, 64};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(image()[126 + i], expected[i]) << 126 + i;
}

// Byte 113 holds a language code from bit 2 upward and the silent programming flag in bit 0. The
// code differs from the list index: index 2 has code 19, so the byte is 19 * 4 + 1 = 77. Index 18
// is written as code 0 and therefore reads back as index 0.
TEST_F(EncodingTest, PromptLanguageCodes) {
  const struct {
    int16_t index;
    int code;
    int16_t readBack;
  } cases[] = {{0, 0, 0},  {1, 2, 1},    {2, 19, 2},   {5, 11, 5}, {17, 18, 17},
               {18, 0, 0}, {19, 17, 19}, {22, 22, 22}, {13, 9, 13}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.index);
    Prepare(kPagerType33);
    config().InternationalPrompt = k.index;
    config().SilentOtaProgramming = 1;
    EncodeCodeplug();
    EXPECT_EQ(image()[113], (k.code << 2) | 1);
    DecodeCodeplug();
    EXPECT_EQ(config().InternationalPrompt, k.readBack);
  }
  Prepare(kPagerType33);
  image()[113] = 1 << 2;  // the older Korean code
  DecodeCodeplug();
  EXPECT_EQ(config().InternationalPrompt, 19);
  // 63 is the largest code that fits in the six bits; as an unknown code it falls back to index 0.
  image()[113] = 63 << 2;
  DecodeCodeplug();
  EXPECT_EQ(config().InternationalPrompt, 0);
}

TEST_F(EncodingTest, Type32WritesZeroGaugeAndEndOfMessageBytes) {
  Prepare(kPagerType32);
  config().EndOfMessageCharacter.Set("7F");
  config().BatteryGaugeLevelHigh = 9;
  config().BatteryGaugeLevelMed = 8;
  config().BatteryGaugeLevelLow = 7;
  // Nonzero beforehand, to show that type 32 really clears these bytes and does not just skip
  // them.
  image()[64] = image()[65] = image()[66] = 0x55;
  EncodeCodeplug();
  EXPECT_EQ(image()[64], 0);
  EXPECT_EQ(image()[65], 0);
  EXPECT_EQ(image()[66], 0);
  Prepare(kPagerType33);
  config().EndOfMessageCharacter.Set("7F");
  config().BatteryGaugeLevelHigh = 9;
  config().BatteryGaugeLevelMed = 8;
  config().BatteryGaugeLevelLow = 7;
  EncodeCodeplug();
  // The character is given as hex text. The gauge levels take a nibble each: high and medium share
  // byte 65 as 0x98, and low sits in the upper half of byte 66.
  EXPECT_EQ(image()[64], 0x7F);
  EXPECT_EQ(image()[65], 0x98);
  EXPECT_EQ(image()[66], 0x70);
}

// Bit 3 of byte 19 has the opposite sense for IC 3: when set it means inversion 0 for ICs 0 and 2,
// but 1 for IC 3. The low two bits are the coding format, where 3 reads as 2.
TEST_F(EncodingTest, Byte19ReceiverControl) {
  const struct {
    uint8_t byte19;
    uint8_t ic;
    int16_t inversion;
    int16_t format;
  } cases[] = {
      {0x0A, 0, 0, 2}, {0x0A, 2, 0, 2}, {0x0A, 3, 1, 2}, {0x01, 1, 1, 1},
      {0x01, 3, 0, 1}, {0x03, 0, 1, 2}, {0x00, 0, 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.byte19 * 10 + k.ic);
    Prepare(kPagerType33);
    image()[19] = k.byte19;
    image()[116] = k.ic;
    DecodeCodeplug();
    EXPECT_EQ(config().DataInversion, k.inversion);
    EXPECT_EQ(config().CodingFormat, k.format);
    EXPECT_EQ(config().ReceiverIcType, k.ic);
    EXPECT_EQ(config().DecodedReceiverIcType, k.ic);
    // Encoding gives the same bit 3 back.
    EncodeCodeplug();
    // The encoder must apply the same IC-dependent sense as the decoder, or a read followed by a
    // write would flip the pager's data inversion.
    EXPECT_EQ(image()[19] & 0x08, k.byte19 & 0x08);
  }
}

// The value sits in bits 3 and 4. Its meaning depends on the language: 1 reads as index 2 for
// language 2 but as index 1 for languages 0 and 1.
TEST_F(EncodingTest, Byte121IdeoNumericCannedMessages) {
  const struct {
    uint8_t bits;
    uint16_t language;
    int16_t index;
  } cases[] = {{3, 0, 2}, {1, 2, 2}, {1, 0, 1}, {1, 1, 1}, {2, 0, 2}, {0, 2, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.bits * 10 + k.language);
    Prepare(kPagerType33, k.language);
    image()[121] = static_cast<uint8_t>(k.bits << 3);
    DecodeCodeplug();
    EXPECT_EQ(config().IdeoNumericCannedMsgs, k.index);
  }
}

// The encoder first limits the setting to what the pager's language allows and writes the result
// back into the configuration. A given 2 becomes 0 for language 0 and 1 for languages 3 and 4; for
// language 1 it stays 2 and sets both bits, 0x18.
TEST_F(EncodingTest, IdeoNumericNormalisedOnEncoding) {
  const struct {
    uint16_t type;
    uint16_t language;
    int16_t given;
    int16_t stored;
    uint8_t bits;
  } cases[] = {{kPagerType33, 0, 2, 0, 0x00},
               {kPagerType33, 3, 2, 1, 0x08},
               {kPagerType33, 1, 2, 2, 0x18},
               {kPagerType35, 4, 2, 1, 0x08},
               {kPagerType35, 3, 0, 0, 0x00}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type * 100 + k.language);
    Prepare(k.type, k.language);
    config().IdeoNumericCannedMsgs = k.given;
    EncodeCodeplug();
    EXPECT_EQ(config().IdeoNumericCannedMsgs, k.stored);
    EXPECT_EQ(image()[121] & 0x18, k.bits);
  }
}

// Indexes 0 to 8 are stored as they are, and 9 to 16 as 8 minus the index in two's complement: 9
// is -1 (0xFF), 12 is -4 (0xFC) and 16 is -8 (0xF8).
TEST_F(EncodingTest, ClockSecondAdjustmentIsASignedNibble) {
  const struct {
    int16_t index;
    uint8_t byte;
  } cases[] = {{0, 0x00}, {5, 0x05}, {8, 0x08}, {9, 0xFF}, {12, 0xFC}, {16, 0xF8}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.index);
    Prepare(kPagerType33);
    config().ClockSecondAdjustment = k.index;
    EncodeCodeplug();
    EXPECT_EQ(image()[174], k.byte);
    // Not a position in the list, so the decoder has to replace it for the check to pass.
    config().ClockSecondAdjustment = -1;
    DecodeCodeplug();
    EXPECT_EQ(config().ClockSecondAdjustment, k.index);
  }
  // A byte outside both ranges still gives an index of the list.
  Prepare(kPagerType33);
  image()[174] = 0x10;
  DecodeCodeplug();
  EXPECT_GE(config().ClockSecondAdjustment, 0);
  EXPECT_LE(config().ClockSecondAdjustment, 16);
}

// The 14 bytes alone do not settle the character set. The bytes of row 8 read as set 9 with prompt
// 5 on type 33, but as set 8 with prompt 6 or on type 36; the bytes of row 0 read as set 4 with
// prompt 11.
TEST_F(EncodingTest, DanishNorwegianAndItalianCharacterSets) {
  const struct {
    uint16_t type;
    int16_t prompt;
    int row;
    int16_t expected;
  } cases[] = {
      {kPagerType33, 5, 8, 9},  {kPagerType36, 5, 8, 8}, {kPagerType33, 6, 8, 8},
      {kPagerType33, 11, 0, 4}, {kPagerType33, 0, 7, 7}, {kPagerType33, 0, 10, 10},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type * 100 + k.prompt);
    Prepare(k.type);
    // Turns the prompt index into its stored code, as byte 113 does not hold the index: 5 has code
    // 11, 6 has 10 and 11 has 4.
    image()[113] = static_cast<uint8_t>(k.prompt == 5    ? 11 << 2
                                        : k.prompt == 6  ? 10 << 2
                                        : k.prompt == 11 ? 4 << 2
                                                         : 0);
    memcpy(image() + 154, CharacterSetTable[k.row], 14);
    DecodeCodeplug();
    EXPECT_EQ(config().InternationalPrompt, k.prompt);
    EXPECT_EQ(config().InternationalCharacterSet, k.expected);
  }
  Prepare(kPagerType33);
  memset(image() + 154, 0x77, 14);  // no row matches
  DecodeCodeplug();
  EXPECT_EQ(config().InternationalCharacterSet, 0);
}

// One receiver setup and the bytes expected for it. The two flags and the revision describe the
// pager's firmware, and they can change the timing for an otherwise equal setup.
struct TimingCase {
  uint16_t type;
  bool r0100;
  bool r0200;
  uint16_t revision;
  int16_t ic;
  int16_t format;
  uint8_t bytes44to51[8];  // 44..51 after encoding (0xEE: left as it was)
  uint8_t byte54;
  uint8_t byte60;
  uint8_t byte63;
};

// Byte 51 follows the format in these rows (2, 4, 6 for formats 0, 1, 2), while the rest also
// depends on type, IC and firmware. On type 34 with IC 1 and format 2, the R0100 feature alone
// turns 48, 8 and 24 in bytes 44, 45 and 54 into 43, 7 and 18. In the last row, IC 3 with revision
// 2, bytes 44 to 46 and 48 stay untouched.
TEST_F(EncodingTest, ReceiverTimingTables) {
  const TimingCase cases[] = {
      {kPagerType33, false, false, 2, 2, 1, {24, 10, 10, 0x50, 8, 0, 0xEE, 4}, 9, 29, 0},
      {kPagerType32, false, false, 2, 0, 0, {5, 6, 0, 0x50, 0, 0, 0xEE, 2}, 0, 0, 0},
      {kPagerType32, false, false, 2, 2, 2, {28, 7, 10, 0x50, 8, 0, 0xEE, 6}, 0, 0, 0},
      {kPagerType34, true, false, 2, 1, 2, {43, 7, 0, 0x50, 0, 0, 0xEE, 6}, 18, 39, 0},
      {kPagerType34, false, false, 2, 1, 2, {48, 8, 0, 0x50, 0, 0, 0xEE, 6}, 24, 39, 0},
      {kPagerType36, false, false, 2, 2, 0, {12, 7, 10, 0x50, 8, 0, 0xEE, 2}, 6, 74, 0},
      {kPagerType36, false, false, 3, 3, 1, {31, 15, 0, 0x3C, 0, 0, 0, 4}, 12, 29, 0x46},
      {kPagerType36, false, true, 3, 3, 2, {42, 7, 0, 0x3C, 0, 0, 0, 6}, 24, 39, 0},
      {kPagerType33, true, false, 0, 3, 0, {9, 3, 0, 0x3C, 0, 0, 0, 2}, 3, 74, 0},
      {kPagerType33,
       false,
       false,
       2,
       3,
       0,
       {0xEE, 0xEE, 0xEE, 0x50, 0xEE, 0, 0xEE, 2},
       3,
       74,
       0x46},
  };
  for (const TimingCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " ic " << k.ic << " format " << k.format);
    Prepare(k.type);
    identity().FirmwareFeatures[kR0100] = k.r0100;
    identity().FirmwareFeatures[kR0200] = k.r0200;
    identity().FirmwareRevision = k.revision;
    // A filler that none of the expected timings uses, so a byte the encoder leaves alone can be
    // told from one it writes.
    for (int i = 44; i <= 63; ++i) image()[i] = 0xEE;
    config().ReceiverIcType = k.ic;
    config().CodingFormat = k.format;
    config().EnhancedFeatures = 0;
    EncodeCodeplug();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(image()[44 + i], k.bytes44to51[i]) << 44 + i;
    EXPECT_EQ(image()[54], k.byte54);
    if (k.type != kPagerType32) {  // type 32 clears 60..67 with its patch slot
      EXPECT_EQ(image()[60], k.byte60);
      EXPECT_EQ(image()[63], k.byte63);
    }
    // Just the top bits are cleared here, two in byte 55 and one in byte 56; the lower bits stay
    // as they were.
    EXPECT_EQ(image()[55], 0xEE & 0x3F);
    EXPECT_EQ(image()[56], 0xEE & 0x7F);
    EXPECT_EQ(image()[59], 0xEE);
    if (k.type != kPagerType32) {
      EXPECT_EQ(image()[62], 0xEE);
    }
  }
}

// Bytes 52 and 53 form one 16-bit number, high byte first, worked out from other timing bytes of
// the same image. 0x01F8 is 504.
TEST_F(EncodingTest, SyncWindowBytes52And53) {
  Prepare(kPagerType34);
  identity().FirmwareRevision = 2;  // IC 3 before revision 3 keeps byte 44
  config().ReceiverIcType = 3;
  config().CodingFormat = 2;
  image()[44] = 27;
  image()[56] = 20;
  image()[58] = 30;
  image()[18] |= 0x40;
  EncodeCodeplug();
  EXPECT_EQ(image()[52], 0x01);
  EXPECT_EQ(image()[53], 0xF8);
  // Type 32 has no 2400 correction; a clear bit 6 no long-sync correction.
  Prepare(kPagerType32);
  config().ReceiverIcType = 0;
  config().CodingFormat = 2;  // byte 44 = 23
  image()[56] = 0x85;         // 5 after the mask
  image()[58] = 3;
  // With this bit clear, the 3 in byte 58 must not enter the sum.
  image()[18] &= static_cast<uint8_t>(~0x40);
  EncodeCodeplug();
  // 572 - 23 - 5 is 544, or 0x0220, so the two bytes are 2 and 32.
  EXPECT_EQ(image()[52] * 256 + image()[53], 572 - 23 - 5);
}

// Either notebook being on sets ManualDelete, in the configuration as well as in bit 7 of byte
// 119. For type 32 the maildrop field is reset to 0 and has no such effect.
TEST_F(EncodingTest, NotebookForcesManualDelete) {
  const struct {
    uint16_t type;
    int16_t personal;
    int16_t maildrop;
    int16_t manual;
  } cases[] = {{kPagerType33, 1, 0, 1},
               {kPagerType33, 0, 1, 1},
               {kPagerType33, 0, 0, 0},
               {kPagerType32, 0, 1, 0}};  // type 32 has no maildrop notebook
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type * 100 + k.personal * 10 + k.maildrop);
    Prepare(k.type);
    config().PersonalMessageNotebook = k.personal;
    config().MaildropMessageNotebook = k.maildrop;
    config().ManualDelete = 0;
    EncodeCodeplug();
    EXPECT_EQ(config().ManualDelete, k.manual);
    EXPECT_EQ((image()[119] & 0x80) != 0, k.manual == 1);
    if (k.type == kPagerType32) {
      EXPECT_EQ(config().MaildropMessageNotebook, 0);
    }
  }
}

TEST_F(EncodingTest, FlagBytesFollowTheirFields) {
  Prepare(kPagerType33);
  // The same configuration and image are used throughout, so values set for an earlier byte still
  // hold when a later one is encoded.
  PagerConfig& c = config();
  c.OperatingMode = 0;  // Standard: bit set
  c.DisableAllAlerts = 0;
  c.AllowOff = 1;
  c.PersonalMessageNotebook = 0;
  c.MaildropMessageNotebook = 0;
  c.PrintEnabled = 0;
  c.IndividualMessageAlarm = 0;
  c.DeleteAll = 0;
  EncodeCodeplug();
  EXPECT_EQ(image()[118], 0x07);
  c.RealTimeClock = 1;
  c.ManualDelete = 0;
  c.MessageLocking = 0;
  c.AutoOnOff = 0;
  c.UserChangeableAlertMode = 0;
  c.UserSelectableAlerts = 0;
  c.EnableMaildropAlert = 0;
  EncodeCodeplug();
  EXPECT_EQ(image()[119], 0x28);  // bit 3 repeats the clock
  c.FunctionMenuDisplay = 1;
  c.MessagePreview = 0;
  c.ErroredDataIndication = 0;
  c.DeleteSlotNumber = 0;
  c.TruncatedMessageIndicator = 0;
  c.MessageContinueIndicator = 0;
  c.AsciiDefault = 1;
  EncodeCodeplug();
  EXPECT_EQ(image()[120], 0xA1);
  c.AutoBacklight = 0;
  c.KeyClick = 1;
  c.ReceiveMessagesWhileOff = 0;
  c.ShowMemoryFullPrompt = 0;
  c.EnableBatteryGauge = 0;
  c.AlarmAlwaysAudible = 0;
  image()[125] = 0x81;  // bit 0 kept, bit 7 written 0
  EncodeCodeplug();
  EXPECT_EQ(image()[125], 0x07);
  DecodeCodeplug();
  EXPECT_EQ(c.AutoBacklight, 0);
  EXPECT_EQ(c.KeyClick, 1);
}

// Codes A to D use bits 3 to 0, type 1 in byte 122 and type 2 in byte 123. A of type 1 gives 0x08
// in the first; B and D of type 2 give 0x04 | 0x01 in the second. Bit 7 of byte 122, set
// beforehand, is still set afterwards.
TEST_F(EncodingTest, CodeTypesAndMemoryBits) {
  Prepare(kPagerType33);
  for (int k = 0; k < 4; ++k) config().Code[k].Set("1234567");
  config().CodeType[0] = 1;
  config().CodeType[1] = 2;
  config().CodeType[2] = 0;
  config().CodeType[3] = 2;
  identity().MemorySizeK = 8;
  image()[122] = 0x80;
  EncodeCodeplug();
  EXPECT_EQ(image()[122] & 0x8F, 0x88);
  EXPECT_EQ(image()[123] & 0x8F, 0x05);
  EXPECT_FALSE(identity().LargeMemory);
  image()[122] |= 0x01;  // both bits of code D: individual
  image()[123] |= 0x80;
  DecodeCodeplug();
  EXPECT_EQ(config().CodeType[0], 1);
  EXPECT_EQ(config().CodeType[1], 2);
  EXPECT_EQ(config().CodeType[3], 0);
  EXPECT_EQ(identity().MemorySizeK, 32);
  // A factory image keeps the memory size learnt from the pager.
  identity().FactoryImage = true;
  identity().MemorySizeK = 8;
  DecodeCodeplug();
  EXPECT_EQ(identity().MemorySizeK, 8);
}

TEST_F(EncodingTest, PasswordsAreScrambled) {
  Prepare(kPagerType33);
  config().DownloadPassword.Set("ABC");
  config().PersonalOtaPassword.Set("PERSONAL12");
  config().GroupOtaPassword.Set("GROUP 9");
  EncodeCodeplug();
  // Padded to ten characters before scrambling.
  EXPECT_EQ(memcmp(image() + 83, kScrambledAbc, 10), 0);
  EXPECT_EQ(memcmp(image() + 8, kScrambledPersonal12, 10), 0);
  EXPECT_EQ(memcmp(image() + 221, kScrambledGroup9, 10), 0);
  DecodeCodeplug();
  // The padding stays after decoding, so code that compares passwords has to expect ten
  // characters.
  EXPECT_STREQ(config().DownloadPassword.c_str(), "ABC       ");
  EXPECT_STREQ(config().GroupOtaPassword.c_str(), "GROUP 9   ");
}

// Without FactoryImage the serial number bytes 93 to 102 keep what they held, whatever the
// configuration says. The inventory control number right behind them is written in either case.
TEST_F(EncodingTest, SerialNumberOnlyIntoAFactoryImage) {
  Prepare(kPagerType33);
  memset(image() + 93, 'Z', 10);
  config().SerialNumber.Set("SN1");
  config().InventoryControlNumber.Set("INV");
  EncodeCodeplug();
  EXPECT_EQ(memcmp(image() + 93, "ZZZZZZZZZZ", 10), 0);
  EXPECT_EQ(memcmp(image() + 103, "INV       ", 10), 0);
  identity().FactoryImage = true;
  EncodeCodeplug();
  EXPECT_EQ(memcmp(image() + 93, "SN1       ", 10), 0);
  EXPECT_EQ(image()[1], kPagerType33);
}

// Both OtaProgramming and the firmware revision change between the two encodings, and byte 0 and
// the six bytes from 2 change with them.
TEST_F(EncodingTest, HeaderBytes) {
  Prepare(kPagerType36);
  config().OtaProgramming = 1;
  identity().FirmwareRevision = 5;
  EncodeCodeplug();
  EXPECT_EQ(image()[0], 0x00);
  EXPECT_EQ(memcmp(image() + 2, ")&)ED0", 6), 0);
  config().OtaProgramming = 0;
  identity().FirmwareRevision = 4;
  EncodeCodeplug();
  EXPECT_EQ(image()[0], 0x80);
  EXPECT_EQ(memcmp(image() + 2, ")&)YC0", 6), 0);
  EXPECT_EQ(image()[20], 0x22);
  EXPECT_EQ(image()[21], 0x19);
  EXPECT_EQ(image()[22], 0xAA);
}

// Byte 186 is 3 for type 35 even with language 0, whereas type 33 with language 0 has 0. With
// language 3, byte 170 tells whether the regular canned messages are on: 16 if so, 255 if not.
TEST_F(EncodingTest, LanguageRomBytes) {
  const struct {
    uint16_t type;
    uint16_t language;
    int16_t regular;
    uint8_t b168, b169, b170, b186;
  } cases[] = {
      {kPagerType33, 0, 0, 0x00, 0x00, 0, 0},   {kPagerType33, 1, 0, 0x0F, 0x0E, 0, 1},
      {kPagerType33, 2, 0, 0x0F, 0x0E, 0, 1},   {kPagerType34, 3, 1, 0x0F, 0x0F, 16, 2},
      {kPagerType34, 3, 0, 0x0F, 0x0F, 255, 2}, {kPagerType35, 4, 0, 0x0F, 0x0E, 0, 3},
      {kPagerType35, 0, 0, 0x00, 0x00, 0, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type * 100 + k.language);
    Prepare(k.type, k.language);
    config().RegularCannedMessages = k.regular;
    EncodeCodeplug();
    EXPECT_EQ(image()[168], k.b168);
    EXPECT_EQ(image()[169], k.b169);
    EXPECT_EQ(image()[170], k.b170);
    EXPECT_EQ(image()[186], k.b186);
  }
}

// Decoding can change the identity as well as the configuration: the pager was prepared with
// language 0, and the code 3 in byte 186 overrides that.
TEST_F(EncodingTest, KoreanRomCodeSetsTheLanguage) {
  Prepare(kPagerType35, 0);
  image()[186] = 3;
  DecodeCodeplug();
  EXPECT_EQ(identity().PagerLanguage, kLanguageKorean);
}

// Each address is four hex digits stored as two bytes, high byte first. With language 0 the
// addresses do not apply, and whatever the image held there is cleared.
TEST_F(EncodingTest, CannedMessageAddresses) {
  Prepare(kPagerType33, 1);
  config().CannedMsgsStartAddress.Set("3321");
  config().CannedMsgsEndAddress.Set("3F7E");
  EncodeCodeplug();
  EXPECT_EQ(image()[150], 0x33);
  EXPECT_EQ(image()[151], 0x21);
  EXPECT_EQ(image()[152], 0x3F);
  EXPECT_EQ(image()[153], 0x7E);
  // Cleared so that the 1 found below must have been set by the decoder.
  config().RegularCannedMessages = 0;
  DecodeCodeplug();
  EXPECT_STREQ(config().CannedMsgsStartAddress.c_str(), "3321");
  EXPECT_EQ(config().RegularCannedMessages, 1);
  Prepare(kPagerType33, 0);
  memset(image() + 150, 0x44, 4);
  EncodeCodeplug();
  for (int i = 150; i <= 153; ++i) EXPECT_EQ(image()[i], 0);
}

TEST_F(EncodingTest, SourceCharacterSetsOfType36) {
  Prepare(kPagerType36);
  PagerConfig& c = config();
  c.SourceSpecificCharSetsEnabled = 1;
  c.SourceCharSetMode = 1;
  // Each source takes two bits, the lowest source in the lowest bits. Sources 0 to 3 with sets 0
  // to 3 give 0 + 4 + 32 + 192 = 0xE4, and the pattern repeats in each of the four bytes.
  for (int s = 0; s < kSourceCount; ++s) c.SourceCharSet[s] = static_cast<int16_t>(s % 4);
  c.AuxiliaryInternationalCharacterSet = 7;
  c.InternationalCharacterSet = 2;
  image()[168] = 0xA0;
  EncodeCodeplug();
  // With source-specific sets enabled, the auxiliary set replaces the chosen 2, and its table row
  // is what goes into the image.
  EXPECT_EQ(c.InternationalCharacterSet, 7);
  EXPECT_EQ(memcmp(image() + 154, CharacterSetTable[7], 14), 0);
  for (int i = 150; i <= 153; ++i) EXPECT_EQ(image()[i], 0xE4) << i;
  EXPECT_EQ(image()[168], 0xA0 | 0x08 | 0x04 | 0x01);
  for (int s = 0; s < kSourceCount; ++s) c.SourceCharSet[s] = 0;
  c.AuxiliaryInternationalCharacterSet = 0;
  DecodeCodeplug();
  EXPECT_EQ(c.SourceCharSet[5], 1);
  EXPECT_EQ(c.SourceCharSet[15], 3);
  EXPECT_EQ(c.SourceCharSetMode, 1);
  EXPECT_EQ(c.AuxiliaryInternationalCharacterSet, 7);
}

// Byte 172 has a different layout for each case. Type 32 puts LcdControl 9 in the low nibble,
// giving 0xF9 here, while type 33 stores the contrast, a decimal text, as the whole byte.
TEST_F(EncodingTest, LcdByte172ByType) {
  Prepare(kPagerType32);
  config().LcdControl = 9;
  config().AutoBacklight = 0;
  image()[172] = 0xE0;
  EncodeCodeplug();
  EXPECT_EQ(image()[172], 0xF9);
  Prepare(kPagerType33);
  config().LcdContrastAdjustment.Set("162");
  EncodeCodeplug();
  EXPECT_EQ(image()[172], 162);
  DecodeCodeplug();
  EXPECT_STREQ(config().LcdContrastAdjustment.c_str(), "162");
  // A configuration made for another type keeps the high nibble and takes LcdControl.
  identity().ConfiguredForType = kPagerType34;
  config().LcdControl = 3;
  image()[172] = 0x5A;
  EncodeCodeplug();
  EXPECT_EQ(image()[172], 0x53);
}

// Values outside 1 to 50 become 50, in the configuration as well as in byte 132, so the two agree
// after encoding.
TEST_F(EncodingTest, MessageMemoryByteNormalised) {
  const struct {
    int16_t given;
    int16_t stored;
  } cases[] = {{0, 50}, {51, 50}, {1, 1}, {50, 50}, {-3, 50}};
  for (const auto& k : cases) {
    Prepare(kPagerType33);
    config().MessageMemoryByte = k.given;
    EncodeCodeplug();
    EXPECT_EQ(config().MessageMemoryByte, k.stored);
    EXPECT_EQ(image()[132], k.stored);
  }
}

// There is no separate flag in play here: sixteen bytes of 0xE9 mean that the alert is off, and
// the notes 0x12 are not written.
TEST_F(EncodingTest, PleasingAlertNotes) {
  Prepare(kPagerType33);
  config().ProgrammablePleasingAlert = 0;
  memset(config().PleasingAlertNotes, 0x12, 16);
  EncodeCodeplug();
  for (int i = 134; i <= 149; ++i) EXPECT_EQ(image()[i], 0xE9);
  DecodeCodeplug();
  EXPECT_EQ(config().ProgrammablePleasingAlert, 0);
  config().ProgrammablePleasingAlert = 1;
  memset(config().PleasingAlertNotes, 0xE9, 16);
  // Just the last note differs from the filler, so the decoder has to look at all sixteen before
  // it takes the alert as off.
  config().PleasingAlertNotes[15] = 0x31;
  EncodeCodeplug();
  EXPECT_EQ(image()[149], 0x31);
  DecodeCodeplug();
  EXPECT_EQ(config().ProgrammablePleasingAlert, 1);
}

// The mode is the one set bit among the low five, 16 >> index. No bit or several bits read as
// index 2, and encoding then leaves one clean bit: 3 comes back as 4. Bits 5 and 6 are kept; bit 7
// is masked out, as it belongs to the fourteen-bit decoding.
TEST_F(EncodingTest, ReceiverModeOneHot) {
  const struct {
    uint8_t bits;
    int16_t index;
  } cases[] = {{16, 0}, {8, 1}, {4, 2}, {2, 3}, {1, 4}, {0, 2}, {3, 2}, {31, 2}};
  for (const auto& k : cases) {
    Prepare(kPagerType33);
    image()[117] = static_cast<uint8_t>(0x60 | k.bits);
    DecodeCodeplug();
    EXPECT_EQ(config().ReceiverMode, k.index) << int(k.bits);
    EncodeCodeplug();
    EXPECT_EQ(image()[117] & 0x7F, 0x60 | (16 >> k.index));
  }
}

// With language 0 the encoder turns the setting off in the configuration too. With language 1 it
// stays on and forces AsciiDefault to 0, so the two are not on together.
TEST_F(EncodingTest, FourteenBitDecodingNeedsACharacterRom) {
  Prepare(kPagerType33, 0);
  config().FourteenBitDecoding = 1;
  EncodeCodeplug();
  EXPECT_EQ(config().FourteenBitDecoding, 0);
  EXPECT_EQ(image()[117] & 0x80, 0);
  Prepare(kPagerType33, 1);
  config().FourteenBitDecoding = 1;
  config().AsciiDefault = 1;
  EncodeCodeplug();
  EXPECT_EQ(image()[117] & 0x80, 0x80);
  EXPECT_EQ(config().AsciiDefault, 0);
}

// Values set for type 32 are not carried over to type 33: the "10" and the level 1 given here give
// way to defaults, 0x04 and 0x98.
TEST_F(EncodingTest, TypeDefaultsWhenAType32ConfigurationGoesElsewhere) {
  Prepare(kPagerType33);
  identity().ConfiguredForType = kPagerType32;
  config().EndOfMessageCharacter.Set("10");
  config().BatteryGaugeLevelHigh = 1;
  EncodeCodeplug();
  EXPECT_EQ(image()[64], 0x04);
  EXPECT_EQ(image()[65], 0x98);
}

// A configuration read from a type-32 pager holds its prompts under type 32's numbers; the
// target pager must get each text in the place it has for that prompt.
TEST_F(EncodingTest, Type32PromptsLandInTheTargetsPlaces) {
  Prepare(kPagerType33);
  identity().ConfiguredForType = kPagerType32;
  config().ShowSource = 1;
  config().PromptText[13].Set("CLOCK");    // type 32's "Set Time"
  config().PromptText[18].Set("DESK");     // type 32's source 1
  config().PromptText[35].Set("ACME");     // type 32's Power Up
  config().PromptText[44].Set("WAKE ME");  // type 32's Set Alarm
  EncodeCodeplug();
  // Overwrites each prompt, so that the texts checked below must have come through the image.
  for (FixedText<kPromptWidth>& text : config().PromptText) text.Set("?");
  DecodeCodeplug();
  EXPECT_STREQ(config().PromptText[29].c_str(), "CLOCK");
  EXPECT_STREQ(config().PromptText[30].c_str(), "DESK");
  EXPECT_STREQ(config().PromptText[19].c_str(), "ACME");
  EXPECT_STREQ(config().PromptText[26].c_str(), "WAKE ME");
  // Place 13 means something else on the target, so it gets that prompt's default text and not the
  // "CLOCK" that type 32 kept there.
  EXPECT_STREQ(config().PromptText[13].c_str(), "SET TIME AND ALARM");
}

}  // namespace
