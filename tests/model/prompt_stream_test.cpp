// The packed prompt table against streams worked out by hand, and the fixed and Korean
// prompt layouts.
#include <cstring>
#include <vector>

#include "model/image_layout.h"
#include "model/model.h"
#include "model_fixture.h"

namespace {

// Tests of the packed table start from a known background, every prompt "A", and change single
// prompts, so the expected bytes can be worked out by hand. A custom record is a 0 bit, a 5-bit
// length and 6 bits per character; a built-in record is a 1 bit and a 7-bit index. Records follow
// each other without alignment, so a wrong length in one shifts all that come after it.
class PromptStreamTest : public ModelTest {
 protected:
  // Every prompt the custom text "A": the record 0 00001 001010 (12 bits), so two prompts
  // pack into the three bytes 04 A0 4A.
  void AllPromptsA(uint16_t type) {
    Prepare(type);
    // This pair of flags selects the packed table; the fixed-layout tests set the opposite pair.
    config().LatinPrompts = 1;
    config().IdeographicPrompts = 0;
    config().EnhancedFeatures = 0;
    for (int n = 0; n < kPromptSlots; ++n) {
      config().PromptText[n].Set("A");
      config().PromptIsDefault[n] = 0;
    }
  }
  std::vector<uint8_t> Area(int n) {
    return std::vector<uint8_t>(image() + kPromptAreaFirst, image() + kPromptAreaFirst + n);
  }
  static std::vector<uint8_t> RepeatA(int records) {
    std::vector<uint8_t> v;
    for (int i = 0; i < records / 2; ++i) v.insert(v.end(), {0x04, 0xA0, 0x4A});
    // An odd count ends in the middle of a byte, and the four spare bits are zero.
    if (records % 2) v.insert(v.end(), {0x04, 0xA0});
    return v;
  }
};

TEST_F(PromptStreamTest, CustomRecordsWithoutSourcePrompts) {
  AllPromptsA(kPagerType33);
  config().ShowSource = 0;
  // Filled with a marker so that the zeros checked at the end prove the writer clears the area
  // behind the stream, up to 745.
  memset(image() + kPromptAreaFirst, 0x5A, kPromptAreaBytes);
  const int last = WritePackedPrompts();
  // 30 prompts of 12 bits: 45 bytes.
  EXPECT_EQ(last, 44);
  EXPECT_EQ(Area(45), RepeatA(30));
  for (int i = kPromptAreaFirst + 45; i <= 745; ++i) ASSERT_EQ(image()[i], 0) << i;
}

TEST_F(PromptStreamTest, MeasuringLeavesTheImageAlone) {
  AllPromptsA(kPagerType33);
  config().PromptText[3].Set("HELLO WORLD");
  const std::vector<uint8_t> before(image(), image() + kImageBytes);
  const int bytes = PackedPromptBytes();
  EXPECT_EQ(std::vector<uint8_t>(image(), image() + kImageBytes), before);
  // The measuring call returns a byte count, while the writer returns the index of its last byte,
  // hence the + 1.
  EXPECT_EQ(WritePackedPrompts() + 1, bytes);
}

TEST_F(PromptStreamTest, SourcePromptsOnlyWithShowSource) {
  AllPromptsA(kPagerType33);
  config().ShowSource = 1;
  // ShowSource adds 16 prompts to the 30 stored without it.
  EXPECT_EQ(WritePackedPrompts(), 68);  // 46 records of 12 bits = 69 bytes
  EXPECT_EQ(Area(69), RepeatA(46));
  // Type 32 always stores its 47 prompts.
  AllPromptsA(kPagerType32);
  // Cleared to show that the flag makes no difference on this type.
  config().ShowSource = 0;
  EXPECT_EQ(WritePackedPrompts(), 70);  // 564 bits: the last byte is half used
}

TEST_F(PromptStreamTest, BuiltInRecordCarriesTheAvailabilityIndex) {
  AllPromptsA(kPagerType33);
  int prompt = -1;
  // Looks for the first prompt with a built-in entry instead of fixing a number; a negative result
  // means there is none.
  for (int n = 0; n < 30 && prompt < 0; ++n)
    if (DefaultAvailability(kPagerType33, 0, n) >= 0) prompt = n;
  ASSERT_GE(prompt, 0) << "no built-in English prompt on type 33";
  // An even number of 12-bit records ends on a byte boundary, so the 8-bit record fills exactly
  // one byte and the records behind it keep the 04 A0 4A pattern.
  ASSERT_EQ(prompt % 2, 0) << "the vector below assumes an even prompt number";
  const int16_t entry = DefaultAvailability(kPagerType33, 0, prompt);
  config().PromptText[prompt].Set("<DEFAULT>");
  const int last = WritePackedPrompts();
  // The records before it take 18 bytes per 12 prompts; then 1 + 7 bits, then "A" records
  // shifted by a whole byte.
  std::vector<uint8_t> expected = RepeatA(prompt);
  // The top bit marks the built-in record and the low seven bits hold the index; an entry of 5
  // would give 0x85.
  expected.push_back(static_cast<uint8_t>(0x80 | entry));
  // 30 prompts are stored in all, so 29 minus the prompt number remain after this one.
  std::vector<uint8_t> rest = RepeatA(29 - prompt);
  expected.insert(expected.end(), rest.begin(), rest.end());
  ASSERT_EQ(last + 1, static_cast<int>(expected.size()));
  EXPECT_EQ(Area(last + 1), expected);

  // Overwritten so that the marker text can only come back from the image.
  config().PromptText[prompt].Set("XYZ");
  ReadPackedPrompts();
  EXPECT_STREQ(config().PromptText[prompt].c_str(), "<DEFAULT>");
  EXPECT_EQ(config().PromptIsDefault[prompt], 1);
  // The next prompt still reads correctly, so the reader consumed exactly eight bits for the
  // built-in record.
  EXPECT_STREQ(config().PromptText[prompt + 1].c_str(), "A");
}

TEST_F(PromptStreamTest, BuiltInRecordReadsAsTextOnOtherTypes) {
  AllPromptsA(kPagerType34);
  int prompt = -1;
  for (int n = 0; n < 30 && prompt < 0; ++n)
    if (DefaultAvailability(kPagerType34, 0, n) >= 0) prompt = n;
  ASSERT_GE(prompt, 0);
  config().PromptText[prompt].Set("<DEFAULT>");
  WritePackedPrompts();
  ReadPackedPrompts();
  FixedText<kPromptWidth> builtIn;
  DefaultPromptText(0, static_cast<int16_t>(prompt), builtIn);
  // Type 34 gets the text itself back, with the default flag at 0, where type 33 returns the
  // marker with the flag at 1.
  EXPECT_STREQ(config().PromptText[prompt].c_str(), builtIn.c_str());
  EXPECT_EQ(config().PromptIsDefault[prompt], 0);
}

TEST_F(PromptStreamTest, DefaultWithoutBuiltInIsStoredAsItsText) {
  AllPromptsA(kPagerType33);
  int prompt = -1;
  // The opposite search: the first prompt that has no built-in entry on this type and so must be
  // spelled out in the stream.
  for (int n = 0; n < 30 && prompt < 0; ++n)
    if (DefaultAvailability(kPagerType33, 0, n) < 0) prompt = n;
  ASSERT_GE(prompt, 0);
  config().PromptText[prompt].Set("<DEFAULT>");
  WritePackedPrompts();
  config().PromptText[prompt].Set("");
  ReadPackedPrompts();
  FixedText<kPromptWidth> builtIn;
  DefaultPromptText(0, static_cast<int16_t>(prompt), builtIn);
  // The writer drops blanks at both ends, as the "  ab " case below shows, so the built-in text is
  // trimmed the same way before comparing. `start` skips the leading blanks, and the trailing ones
  // are overwritten with terminators.
  char trimmed[kPromptWidth + 1];
  strcpy(trimmed, builtIn.c_str());
  char* start = trimmed;
  while (*start == ' ') ++start;
  size_t n = strlen(start);
  while (n > 0 && start[n - 1] == ' ') start[--n] = '\0';
  EXPECT_STREQ(config().PromptText[prompt].c_str(), start);
}

struct TextCase {
  uint16_t type;
  int16_t mode;
  const char* text;
  std::vector<uint8_t> bytes;  // the first record, with the next "A" record after it
  const char* readBack;
};

TEST_F(PromptStreamTest, CustomTextsAgainstHandVectors) {
  // First case bit by bit: 000010 001010 001011 is the two-letter text, then 000001 001010 the
  // next "A". Regrouped in eights this is 08 A2 C1 and 0010 10, and the two zero bits that open
  // the third record complete 28.
  const TextCase cases[] = {
      // 0 00010 001010 001011 | 0 00001 001010 ...
      {kPagerType33, 0, "  ab ", {0x08, 0xA2, 0xC1, 0x28}, "AB"},
      // "*" is code 61 on type 33: 0 00001 111101
      {kPagerType33, 0, "*", {0x07, 0xD0, 0x4A}, "*"},
      // and has no code on type 32: code 0, read back as "0"
      {kPagerType32, 0, "*", {0x04, 0x00, 0x4A}, "0"},
      // empty text: one blank (code 54 = 110110)
      {kPagerType33, 0, "", {0x07, 0x60, 0x4A}, " "},
      // the small-letter alphabet of type 36 holds "a" at code 10
      {kPagerType36, 1, "Ab", {0x08, 0xA2, 0xC1, 0x28}, "ab"},
      // the mixed alphabet keeps small letters: "a" is code 36 = 100100
      {kPagerType36, 2, "aA", {0x0A, 0x42, 0x81, 0x28}, "aA"},
  };
  for (const TextCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " [" << k.text << "]");
    AllPromptsA(k.type);
    // The same mode applies to writing and reading, since it decides what a code stands for: code
    // 10 is "A" in mode 0 and "a" in mode 1.
    config().SourceCharSetMode = k.mode;
    config().PromptText[0].Set(k.text);
    WritePackedPrompts();
    EXPECT_EQ(Area(static_cast<int>(k.bytes.size())), k.bytes);
    ReadPackedPrompts();
    EXPECT_STREQ(config().PromptText[0].c_str(), k.readBack);
    // In mode 1 the "A" of the neighbouring prompt is folded to code 10 and comes back small.
    EXPECT_STREQ(config().PromptText[1].c_str(), k.mode == 1 ? "a" : "A");
  }
}

TEST_F(PromptStreamTest, DecodingCutsToTheMaximumLength) {
  AllPromptsA(kPagerType33);
  config().PromptText[24].Set("ABCDEFGHIJKLMNOP");  // prompt 24 holds 9 characters
  config().PromptText[6].Set("ABCDEFGHIJKLMNOPQRST");
  WritePackedPrompts();
  ReadPackedPrompts();
  EXPECT_STREQ(config().PromptText[24].c_str(), "ABCDEFGHI");
  EXPECT_STREQ(config().PromptText[6].c_str(), "ABCDEFGHIJKLMNOPQRS");
  // The prompt after the cut one is intact, so characters beyond the limit do not upset the
  // position of the next record.
  EXPECT_STREQ(config().PromptText[25].c_str(), "A");
}

TEST_F(PromptStreamTest, LengthZeroRecordReadsAsEmptyText) {
  Prepare(kPagerType33);
  config().ShowSource = 0;
  memset(image() + kPromptAreaFirst, 0, kPromptAreaBytes);
  // The second record starts in the low half of A0 and consists of zeros: flag 0, length 0. The
  // writer does not produce this for an empty text, which it stores as one blank, but the reader
  // has to accept it.
  image()[kPromptAreaFirst] = 0x04;  // "A", then zero records
  image()[kPromptAreaFirst + 1] = 0xA0;
  ReadPackedPrompts();
  EXPECT_STREQ(config().PromptText[0].c_str(), "A");
  EXPECT_STREQ(config().PromptText[1].c_str(), "");
  EXPECT_EQ(config().PromptIsDefault[1], 0);
}

TEST_F(PromptStreamTest, AStreamLongerThanTheAreaStopsAtItsEnd) {
  AllPromptsA(kPagerType33);
  config().ShowSource = 1;
  // A record of 20 characters takes 6 + 20 × 6 = 126 bits; 46 of them need 725 bytes, while the
  // area ends at index 509.
  for (int n = 0; n < kPromptCountOther; ++n) config().PromptText[n].Set("ABCDEFGHIJKLMNOPQRST");
  memset(image() + 746, 0x77, 22);
  const int last = WritePackedPrompts();
  // The returned index runs past the area although no byte behind it is written, so a caller can
  // see from it that the prompts do not fit.
  EXPECT_GT(last, 509);
  for (int i = 746; i < kImageBytes; ++i) ASSERT_EQ(image()[i], 0x77) << i;
  // With the prompts alone overrunning the area, the room left for subaddresses comes out
  // negative.
  EXPECT_LT(SubaddressCapacity(), 0);
  // Reading such an area stays inside it.
  ReadPackedPrompts();
  EXPECT_STREQ(config().PromptText[0].c_str(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(PromptStreamTest, Type32WithR0102UsesTheShortArea) {
  AllPromptsA(kPagerType32);
  identity().FirmwareFeatures[kR0102] = true;
  memset(image() + 700, 0x66, 46);
  WritePackedPrompts();
  // With this firmware 710 to 745 belong to a built-in patch block (36 bytes from 710), so neither
  // the prompts nor the clearing may reach them.
  for (int i = 710; i <= 745; ++i) ASSERT_EQ(image()[i], 0x66) << i;
  // 47 records of 12 bits take 71 bytes from 236; the clearing stops at 709.
  for (int i = 236 + 71; i <= 709; ++i) ASSERT_EQ(image()[i], 0) << i;
}

TEST_F(PromptStreamTest, EnhancedPagersKeepTheBytesAfterTheStream) {
  AllPromptsA(kPagerType33);
  config().EnhancedFeatures = 1;
  config().ShowSource = 0;
  memset(image() + 700, 0x66, 46);
  WritePackedPrompts();
  // The 45-byte stream ends at 280. On enhanced pagers these later bytes keep their values, where
  // the plain case above clears them.
  for (int i = 700; i <= 745; ++i) ASSERT_EQ(image()[i], 0x66) << i;
}

TEST_F(PromptStreamTest, MaximumLengthsByType) {
  const struct {
    uint16_t type;
    int prompt;
    int max;
  } cases[] = {{kPagerType33, 6, 19},  {kPagerType33, 7, 19},  {kPagerType33, 15, 19},
               {kPagerType33, 21, 18}, {kPagerType33, 24, 9},  {kPagerType33, 25, 9},
               {kPagerType33, 37, 20}, {kPagerType32, 37, 18}, {kPagerType32, 40, 9},
               {kPagerType32, 24, 20}, {kPagerType32, 21, 20}, {kPagerType36, 0, 20}};
  // The limit belongs to the pair of type and prompt: number 24 holds 9 characters on type 33 but
  // 20 on type 32, where number 40 is one of the short ones.
  for (const auto& k : cases)
    EXPECT_EQ(PromptMaxLength(k.type, k.prompt), k.max) << k.type << " " << k.prompt;
}

// ---- Fixed layouts ----

class FixedLayoutTest : public ModelTest {
 protected:
  void PrepareFixed(uint16_t type, uint16_t language = 2) {
    Prepare(type, language);
    config().IdeographicPrompts = 1;
    config().LatinPrompts = 0;
    config().EnhancedFeatures = 0;
    for (int n = 0; n < kPromptSlots; ++n) {
      char text[kPromptWidth + 1];
      // Ten characters whose first three depend on the prompt number, such as "S8sBCDEFGH" for 18.
      // The letter and digit together repeat only after 130 prompts, so a text in the wrong run is
      // noticed.
      snprintf(text, sizeof text, "%c%c%c%c%c%c%c%c%c%c", 'A' + n % 26, '0' + n % 10, 'a' + n % 26,
               'B', 'C', 'D', 'E', 'F', 'G', 'H');
      config().PromptText[n].Set(text);
    }
  }
};

TEST_F(FixedLayoutTest, PromptsGoToTheirRunsAndBack) {
  const struct {
    uint16_t type;
    int prompt;
    int first;
    int length;
  } cases[] = {
      {kPagerType32, 0, 236, 10},  {kPagerType32, 18, 416, 8},  {kPagerType32, 34, 544, 14},
      {kPagerType32, 41, 618, 6},  {kPagerType32, 46, 664, 10}, {kPagerType33, 18, 416, 14},
      {kPagerType33, 29, 526, 10}, {kPagerType33, 45, 656, 8},  {kPagerType34, 0, 236, 8},
      {kPagerType34, 19, 424, 16}, {kPagerType34, 27, 500, 18}, {kPagerType36, 7, 302, 12}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " prompt " << k.prompt);
    PrepareFixed(k.type);
    EncodeCodeplug();
    const char* text = config().PromptText[k.prompt].c_str();
    // Runs differ in length from the ten-character texts. An 8-byte run takes the first eight
    // characters, and a 14-byte run gets four "!" behind the text.
    const int n = static_cast<int>(strlen(text));
    for (int i = 0; i < k.length; ++i)
      EXPECT_EQ(image()[k.first + i], i < n ? static_cast<uint8_t>(text[i]) : '!') << i;
    EXPECT_EQ(image()[121] & 0x02, 0x02);
    // Taken from the image before decoding, padding included, because the decoder returns the
    // whole run without stripping the "!" characters.
    std::string expected(reinterpret_cast<const char*>(image() + k.first), k.length);
    config().PromptText[k.prompt].Set("");
    DecodeCodeplug();
    EXPECT_EQ(config().LatinPrompts, 0);
    EXPECT_EQ(std::string(config().PromptText[k.prompt].c_str()), expected);
  }
}

TEST_F(FixedLayoutTest, ThaiPadsWithA0) {
  PrepareFixed(kPagerType34, 3);
  config().InternationalPrompt = 17;
  config().PromptText[0].Set("\xA1\xA2");
  EncodeCodeplug();
  EXPECT_EQ(image()[236], 0xA1);
  EXPECT_EQ(image()[237], 0xA2);
  // Prompt 0 has an 8-byte run on this type; two bytes are text, and the other six get 0xA0
  // instead of "!".
  for (int i = 238; i <= 243; ++i) EXPECT_EQ(image()[i], 0xA0);
}

TEST_F(FixedLayoutTest, Prompt17KeepsItsBlankInsideItsOwnRun) {
  const struct {
    uint16_t type;
    bool r0200;
    bool prefixed;
  } cases[] = {
      {kPagerType32, false, true}, {kPagerType33, true, true}, {kPagerType33, false, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " R0200 " << k.r0200);
    PrepareFixed(k.type);
    identity().FirmwareFeatures[kR0200] = k.r0200;
    config().PromptText[17].Set("0123456789");
    EncodeCodeplug();
    // The two-character prefix pushes the last two digits out, so the text still fits the ten
    // bytes from 406 and does not spill into 416.
    const char* expected = k.prefixed ? "!!01234567" : "0123456789";
    EXPECT_EQ(memcmp(image() + 406, expected, 10), 0);
    // The run after it (source 1 on type 32, Pager Disable on type 33) is intact.
    const int next = 18;
    const char* nextText = config().PromptText[next].c_str();
    EXPECT_EQ(image()[416], static_cast<uint8_t>(nextText[0]));
    EXPECT_EQ(image()[417], static_cast<uint8_t>(nextText[1]));
    DecodeCodeplug();
    EXPECT_STREQ(config().PromptText[17].c_str(), expected);
    // Encoding what was read changes nothing more.
    std::vector<uint8_t> before(image(), image() + kImageBytes);
    // The text read back already begins with the prefix; a second encode must not add another pair
    // and push out more digits.
    EncodeCodeplug();
    EXPECT_EQ(std::vector<uint8_t>(image(), image() + kImageBytes), before);
  }
}

TEST_F(ModelTest, KoreanLayout) {
  Prepare(kPagerType35, 4);
  PagerConfig& c = config();
  c.KoreanPowerUpPrompt.Set("POWERUP");
  // Exactly 18 characters, the full width, so it shows the case without padding, next to the
  // 7-character text above that is filled up with blanks.
  c.KoreanStatusPrompt.Set("STATUS123456789012");
  // Neighbouring bytes differ, so a block copied from a shifted offset fails the comparisons.
  for (int i = 0; i < kKoreanDataBytes; ++i) c.KoreanData[i] = static_cast<uint8_t>(i * 7 + 1);
  c.EnableMaildropAlert = 1;
  EncodeCodeplug();
  const uint8_t* b = image();
  EXPECT_EQ(memcmp(b + 236, "POWERUP           ", 18), 0);
  EXPECT_EQ(memcmp(b + 254, "STATUS123456789012", 18), 0);
  EXPECT_EQ(memcmp(b + 311, c.KoreanData + kKoreanItem1, 2), 0);
  EXPECT_EQ(memcmp(b + 315, c.KoreanData + kKoreanItem2, 2), 0);
  EXPECT_EQ(memcmp(b + 319, c.KoreanData + kKoreanBlock1, 320), 0);
  EXPECT_EQ(memcmp(b + 639, c.KoreanData + kKoreanBlock2, 64), 0);
  EXPECT_EQ(memcmp(b + 703, c.KoreanData + kKoreanBlock3, 32), 0);
  // A real copy is needed: `c` refers to the shared record, which is wiped next and then filled by
  // the decoder.
  PagerConfig written = c;
  memset(c.KoreanData, 0, sizeof c.KoreanData);
  c.KoreanPowerUpPrompt.Clear();
  DecodeCodeplug();
  EXPECT_STREQ(c.KoreanPowerUpPrompt.c_str(), "POWERUP           ");
  // 420 is the sum of the five pieces checked above: 2 + 2 + 320 + 64 + 32.
  EXPECT_EQ(memcmp(c.KoreanData, written.KoreanData, 420), 0);
  c.EnableMaildropAlert = 0;
  EncodeCodeplug();
  // Both two-byte items depend on the maildrop alert: with it off they are written as zeros,
  // although KoreanData still holds values for them.
  EXPECT_EQ(b[311] | b[312] | b[315] | b[316], 0);
}

}  // namespace
