// The five built-in factory images: the bytes every unprogrammed pager holds, and that decoding
// one gives the factory defaults of its type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/model.h"
#include "shell/program_data.h"
#include "tests/pager_types.h"
#include "tests/ui/password_vectors.h"

namespace {

// Compares the built-in factory images with fixed bytes at known offsets, then ties them to the
// codec in both directions: decoding an image has to give what SetDefaults loads, and encoding
// those defaults has to give the image back byte for byte. The two round trips prepare
// Shared.identity first, since defaults, decoder and encoder all work on that shared state. A
// change to a default, an offset or an image therefore has to be made in all of them together.
class FactoryImages : public testing::Test {
 protected:
  void SetUp() override { ResetProgramData(); }
  void TearDown() override { ResetProgramData(); }
};

// The explicit count keeps zero bytes inside the result, where a plain C string would end at the
// first one. The caller keeps first + count within the image.
std::string Bytes(const CodeplugImage& image, int first, int count) {
  return std::string(reinterpret_cast<const char*>(image.bytes) + first, count);
}

struct ImageCase {
  uint16_t type;
  uint8_t header;
  const char* identity;
};
// One row for each separate image. Types 35 and 36 are the exceptions, in the header byte and in
// the identity text.
const ImageCase kImages[] = {
    {32, 0x80, ")&)YC0"}, {33, 0x80, ")&)YC0"}, {34, 0x80, ")&)YC0"},
    {35, 0x00, ")&)YC0"}, {36, 0x80, ")&)ED0"},
};

TEST_F(FactoryImages, HeaderTypeIdentityCodesAndNotes) {
  for (const ImageCase& c : kImages) {
    SCOPED_TRACE(c.type);
    const CodeplugImage& image = FactoryImageFor(c.type);
    // Checked at compile time. The highest range read below, 22 bytes from 746, ends exactly at
    // 768.
    static_assert(sizeof image.bytes == 768);
    EXPECT_EQ(image.bytes[0], c.header);
    EXPECT_EQ(image.bytes[1], c.type);
    EXPECT_EQ(Bytes(image, 2, 6), c.identity);
    // The four codes take three bytes each, at 24, 27, 30 and 33. The length 3 is required,
    // because the literal starts with a zero byte and would otherwise become an empty string.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Bytes(image, 24 + 3 * k, 3), std::string("\0\0\xF0", 3));
    EXPECT_EQ(image.bytes[23], 0);  // no frame in use
    for (int i = 134; i < 150; ++i) EXPECT_EQ(image.bytes[i], 0xE9) << i;
    EXPECT_EQ(Bytes(image, 20, 3), "\x22\x19\xAA");
    EXPECT_EQ(Bytes(image, 746, 22), std::string(22, '9'));
    // The image carries a copy of the first 14 bytes of the table's first row, so changing that
    // row means changing the images too.
    EXPECT_EQ(memcmp(image.bytes + 154, CharacterSetTable[0], 14), 0);
    EXPECT_EQ(Bytes(image, 73, 3), c.type == 35 ? "\x31\xF9\xF2" : "\x17\x48\x28");
  }
}

TEST_F(FactoryImages, HoldTheFactoryPasswordsScrambled) {
  for (const ImageCase& c : kImages) {
    const CodeplugImage& image = FactoryImageFor(c.type);
    // In clear "MARIGOLD  " (download) and "MARIGOLDRF" (OTA; type 32 has no group one).
    EXPECT_EQ(Bytes(image, 83, 10), kScrambledMarigold) << c.type;
    // The images hold the scrambled form, so the comparison uses the scrambled vectors and not the
    // clear text.
    EXPECT_EQ(Bytes(image, 8, 10), kScrambledMarigoldRf) << c.type;
    if (c.type != 32) {
      EXPECT_EQ(Bytes(image, 221, 10), kScrambledMarigoldRf) << c.type;
    }
  }
}

TEST_F(FactoryImages, OtherTypesShareTheLastImage) {
  EXPECT_EQ(&FactoryImageFor(36), &FactoryImageFor(255));
  EXPECT_EQ(&FactoryImageFor(36), &FactoryImageFor(PagerTypeWithoutRow()));
  EXPECT_NE(&FactoryImageFor(35), &FactoryImageFor(36));
}

TEST_F(FactoryImages, TypeThirtyTwoLeavesItsPatchBytesZero) {
  const CodeplugImage& image = FactoryImageFor(32);
  for (int i = 175; i <= 200; ++i) EXPECT_EQ(image.bytes[i], 0) << i;
  for (int i = 60; i <= 67; ++i) EXPECT_EQ(image.bytes[i], 0) << i;
  for (int i = 710; i <= 745; ++i) EXPECT_EQ(image.bytes[i], 0) << i;
  for (int i = 64; i <= 66; ++i) EXPECT_EQ(image.bytes[i], 0) << i;
}

TEST_F(FactoryImages, KoreanImageHoldsTheKoreanLayout) {
  const CodeplugImage& image = FactoryImageFor(35);
  EXPECT_EQ(image.bytes[186], 3);
  // The language sits in the upper six bits, so the byte is between 68 and 71. This code is not
  // the configuration's own number, which is 19 for type 35.
  EXPECT_EQ(image.bytes[113] >> 2, 17);   // Korean language code
  EXPECT_NE(image.bytes[121] & 0x02, 0);  // fixed (ideographic) prompts
  Shared.identity.PagerType = 35;
  SetDefaults();
  // The two Korean prompts lie next to each other, 18 bytes each, from 236 to 253 and from 254 to
  // 271. Their expected texts come from the SetDefaults call above.
  EXPECT_EQ(Bytes(image, 236, 18), Shared.config.KoreanPowerUpPrompt.c_str());
  EXPECT_EQ(Bytes(image, 254, 18), Shared.config.KoreanStatusPrompt.c_str());
  for (int i = 311; i <= 734; ++i) EXPECT_EQ(image.bytes[i], 0) << i;
}

// Decoding a factory image gives the defaults SetDefaults loads, apart from the codes (the
// image has none) and the fields the pager learns elsewhere.
TEST_F(FactoryImages, DecodeToTheFactoryDefaults) {
  for (const ImageCase& c : kImages) {
    SCOPED_TRACE(c.type);
    ResetProgramData();
    Shared.identity.PagerType = c.type;
    Shared.identity.MemorySizeK = 32;
    Shared.identity.PagerLanguage = c.type == 35 ? kLanguageKorean : kLanguageLatin;
    SetDefaults();
    // A copy, needed because DecodeCodeplug writes its result into the same Shared.config that
    // SetDefaults filled.
    const PagerConfig expected = Shared.config;
    // Copies the image, so the decoder works on the shared buffer and the built-in one stays as it
    // is.
    Shared.image = FactoryImageFor(c.type);
    DecodeCodeplug();
    const PagerConfig& got = Shared.config;

    EXPECT_STREQ(got.Frequency.c_str(), expected.Frequency.c_str());
    EXPECT_STREQ(got.InventoryControlNumber.c_str(), expected.InventoryControlNumber.c_str());
    EXPECT_STREQ(got.DownloadPassword.c_str(), "MARIGOLD  ");
    EXPECT_STREQ(got.PersonalOtaPassword.c_str(), "MARIGOLDRF");
    for (int k = 0; k < 4; ++k) {
      // Compared with blanks instead of the expected configuration, because SetDefaults gives the
      // first code digits and the image holds none.
      EXPECT_STREQ(got.Code[k].c_str(), "       ");
      if (k > 0) {
        EXPECT_STREQ(got.CodeFunctions[k].c_str(), expected.CodeFunctions[k].c_str());
      }
    }
// Needs got and expected in scope and adds the field's name to the failure message. It is
// undefined again below, which keeps the short name local.
#define SAME(field) EXPECT_EQ(got.field, expected.field) << #field
    SAME(OtaProgramming);
    SAME(CodingFormat);
    SAME(ReceiverIcType);
    SAME(DataInversion);
    SAME(InternationalPrompt);
    SAME(InternationalCharacterSet);
    SAME(IdeographicPrompts);
    SAME(LatinPrompts);
    SAME(DisableAllAlerts);
    SAME(AlertFrequency);
    SAME(AlertDuration);
    SAME(UserChangeableAlertMode);
    SAME(UserSelectableAlerts);
    SAME(ProgrammablePleasingAlert);
    SAME(ReminderAlertInterval);
    SAME(ReminderAlertTimeout);
    SAME(EnableMaildropAlert);
    SAME(RealTimeClock);
    SAME(ShowTimeStamp);
    SAME(IndividualMessageAlarm);
    SAME(AutoAlarmTurnOn);
    SAME(AutoOnOff);
    SAME(OutOfRangeTime);
    SAME(Vibrator);
    SAME(Function4TonePulse);
    SAME(Function4RepeatPeriod);
    SAME(RetainErroredNumericMsg);
    SAME(RetainErroredNonNumMsg);
    SAME(RetainBetterMaildropMsg);
    SAME(PersonalMessageNotebook);
    SAME(MaildropMessageNotebook);
    SAME(DuplicateMessageDetection);
    SAME(TruncatedMessageIndicator);
    SAME(ErroredDataIndication);
    SAME(MessageContinueIndicator);
    SAME(ReadTimeout);
    SAME(AutomaticScrollTime);
    SAME(AllowOff);
    SAME(FunctionMenuDisplay);
    SAME(ManualDelete);
    SAME(MessageLocking);
    SAME(MemoryRetention);
    SAME(DeleteAll);
    SAME(IdeoNumericCannedMsgs);
    SAME(PrintEnabled);
    SAME(MessagePreview);
    SAME(OperatingMode);
    SAME(PeriodicLowBatteryCheck);
    SAME(ClockSecondAdjustment);
    SAME(EnhancedFeatures);
    SAME(FirstUnreadMessage);
    SAME(ShowSource);
    SAME(MessageMemoryByte);
    SAME(ReceiverMode);
    if (c.type != 32) {
      SAME(KeyClick);
      SAME(AlarmAlwaysAudible);
      SAME(ShowMemoryFullPrompt);
      SAME(EnableBatteryGauge);
      SAME(AutoBacklight);
      SAME(ReceiveMessagesWhileOff);
      SAME(BatteryGaugeLevelHigh);
      SAME(BatteryGaugeLevelMed);
      SAME(BatteryGaugeLevelLow);
      SAME(MemoryPartition);
      EXPECT_STREQ(got.EndOfMessageCharacter.c_str(), expected.EndOfMessageCharacter.c_str());
      EXPECT_STREQ(got.GroupOtaPassword.c_str(), "MARIGOLDRF");
    } else {
      SAME(LcdControl);
      SAME(AutoBacklight);
    }
    EXPECT_STREQ(got.LcdContrastAdjustment.c_str(),
                 c.type == 32 ? expected.LcdContrastAdjustment.c_str() : "162");
#undef SAME
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got.PleasingAlertNotes[i], 0xE9);

    if (c.type == 35) {
      EXPECT_STREQ(got.KoreanPowerUpPrompt.c_str(), expected.KoreanPowerUpPrompt.c_str());
      EXPECT_STREQ(got.KoreanStatusPrompt.c_str(), expected.KoreanStatusPrompt.c_str());
      // Type 35 is done here, since the loop below compares with the English texts.
      continue;
    }
    // Prompts: a built-in record reads back as the marker on types 32 and 33 and as the text
    // itself on the others; every other prompt holds its English default text.
    for (int n = 0; n < PromptCount(c.type); ++n) {
      if (IsSourcePrompt(c.type, n) && c.type != 32) continue;  // Show Source is off
      FixedText<kPromptWidth> text;
      DefaultPromptText(0, static_cast<int16_t>(n), text);
      // Trailing blanks are removed on both sides, so "SET TIME AND ALARM  " matches however far
      // the decoder pads it.
      std::string want = text.c_str();
      while (!want.empty() && want.back() == ' ') want.pop_back();
      // Applied after the trimming, and only up to type 33; from 34 on the expected value stays
      // the text itself.
      if (DefaultAvailability(c.type, 0, n) >= 0 && c.type <= 33) want = "<DEFAULT>";
      std::string have = got.PromptText[n].c_str();
      while (!have.empty() && have.back() == ' ') have.pop_back();
      EXPECT_EQ(have, want) << "prompt " << n;
    }
  }
}

}  // namespace

namespace {

// Programming an unprogrammed pager with the factory defaults (and no codes) writes the
// factory image back unchanged: the image holds what the encoder writes for those defaults.
TEST_F(FactoryImages, EncodingTheFactoryDefaultsReproducesTheImage) {
  for (const ImageCase& c : kImages) {
    ResetProgramData();
    Shared.identity.PagerType = c.type;
    Shared.identity.MemorySizeK = 32;
    // Makes SetDefaults clear EnhancedFeatures, so it has to be set before that call.
    Shared.identity.FactoryImage = true;
    Shared.identity.ConfiguredForType = c.type;
    Shared.identity.PagerLanguage = c.type == 35 ? kLanguageKorean : kLanguageLatin;
    Shared.identity.FirmwareRevision = c.type == 36 ? 5 : 2;  // ")&)ED0" comes with revision 5
    SetDefaults();
    for (int k = 0; k < 4; ++k) {
      // Comes after SetDefaults, which fills the first code, and on type 35 a second one with code
      // type 2. The image has neither.
      Shared.config.Code[k].Set("       ");
      Shared.config.CodeType[k] = 0;
    }
    Shared.config.SerialNumber.Set("0000000000");
    EncodeCodeplug();
    const CodeplugImage& factory = FactoryImageFor(c.type);
    // A mismatch does not stop the loop, so one run lists each differing byte with its offset.
    for (int i = 0; i < kImageBytes; ++i) {
      EXPECT_EQ(Shared.image.bytes[i], factory.bytes[i]) << "type " << c.type << " byte " << i;
    }
  }
}

}  // namespace
