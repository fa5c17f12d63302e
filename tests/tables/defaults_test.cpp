// SetDefaults for every pager type (with the type-35 overrides) and the type-change defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/default_prompts.h"
#include "model/model.h"
#include "shell/program_data.h"
#include "tests/pager_types.h"

namespace {

// Checks what SetDefaults writes into Shared.config for each pager type, and what
// ApplyTypeDefaults changes when a configuration made for type 32 goes to another type. Both work
// on global state: a test puts type and memory size into Shared.identity first, runs the
// operation, then reads the configuration back. Tables of member pointers let one loop compare
// many integer fields. Fields are often given wrong values beforehand, since a field the operation
// skips would otherwise look correct by chance.
class Defaults : public testing::Test {
 protected:
  void SetUp() override { ResetProgramData(); }
  void TearDown() override { ResetProgramData(); }

  // Type and memory size must be in place before SetDefaults, which takes no arguments and depends
  // on both. Nothing is reset here, so a second Load in one test starts from what the first one
  // left.
  static void Load(uint16_t type, uint16_t memoryK = 32) {
    Shared.identity.PagerType = type;
    Shared.identity.MemorySizeK = memoryK;
    SetDefaults();
  }
};

// The fields whose default is the same on every type but 35.
struct IntField {
  // Used only in the failure message, as a member pointer cannot be printed as a field name.
  const char* name;
  // A pointer to an int16_t member, applied as config.*field. Text, array and bool members do not
  // fit this type and are checked by hand.
  int16_t PagerConfig::*field;
  int16_t value;
};
// Fields that vary otherwise are kept out: MaildropMessageNotebook depends on the type and
// MemoryPartition on the memory size. A new row here is also scribbled over by Scribble, so it is
// tested for being set as well as for its value.
const IntField kCommonFields[] = {
    {"CodingFormat", &PagerConfig::CodingFormat, 0},
    {"ReceiverType", &PagerConfig::ReceiverType, 0},
    {"ReceiverIcType", &PagerConfig::ReceiverIcType, 2},
    {"DataInversion", &PagerConfig::DataInversion, 0},
    {"InternationalPrompt", &PagerConfig::InternationalPrompt, 0},
    {"InternationalCharacterSet", &PagerConfig::InternationalCharacterSet, 0},
    {"IdeographicPrompts", &PagerConfig::IdeographicPrompts, 0},
    {"LatinPrompts", &PagerConfig::LatinPrompts, 1},
    {"SourceCharSetMode", &PagerConfig::SourceCharSetMode, 0},
    {"SourceSpecificCharSetsEnabled", &PagerConfig::SourceSpecificCharSetsEnabled, 0},
    {"AuxiliaryInternationalCharacterSet", &PagerConfig::AuxiliaryInternationalCharacterSet, 0},
    {"DownloadSecurityLevel", &PagerConfig::DownloadSecurityLevel, 0},
    {"OtaProgramming", &PagerConfig::OtaProgramming, 0},
    {"SilentOtaProgramming", &PagerConfig::SilentOtaProgramming, 0},
    {"DisableAllAlerts", &PagerConfig::DisableAllAlerts, 0},
    {"AlertFrequency", &PagerConfig::AlertFrequency, 1},
    {"AlertDuration", &PagerConfig::AlertDuration, 1},
    {"UserChangeableAlertMode", &PagerConfig::UserChangeableAlertMode, 1},
    {"UserSelectableAlerts", &PagerConfig::UserSelectableAlerts, 1},
    {"ProgrammablePleasingAlert", &PagerConfig::ProgrammablePleasingAlert, 0},
    {"ReminderAlertInterval", &PagerConfig::ReminderAlertInterval, 1},
    {"ReminderAlertTimeout", &PagerConfig::ReminderAlertTimeout, 7},
    {"EnableMaildropAlert", &PagerConfig::EnableMaildropAlert, 1},
    {"ManualAlertReset", &PagerConfig::ManualAlertReset, 0},
    {"LowBatteryAlert", &PagerConfig::LowBatteryAlert, 0},
    {"RealTimeClock", &PagerConfig::RealTimeClock, 1},
    {"InternationalDate", &PagerConfig::InternationalDate, 0},
    {"ShowTimeStamp", &PagerConfig::ShowTimeStamp, 1},
    {"IndividualMessageAlarm", &PagerConfig::IndividualMessageAlarm, 1},
    {"AutoAlarmTurnOn", &PagerConfig::AutoAlarmTurnOn, 1},
    {"AutoOnOff", &PagerConfig::AutoOnOff, 1},
    {"AutoOnOffAlert", &PagerConfig::AutoOnOffAlert, 0},
    {"OutOfRangeTime", &PagerConfig::OutOfRangeTime, 0},
    {"OutOfRangeAlert", &PagerConfig::OutOfRangeAlert, 0},
    {"Vibrator", &PagerConfig::Vibrator, 1},
    {"Function4TonePulse", &PagerConfig::Function4TonePulse, 1},
    {"Function4RepeatPeriod", &PagerConfig::Function4RepeatPeriod, 1},
    {"AlarmAlwaysAudible", &PagerConfig::AlarmAlwaysAudible, 1},
    {"KeyClick", &PagerConfig::KeyClick, 0},
    {"RetainErroredNumericMsg", &PagerConfig::RetainErroredNumericMsg, 0},
    {"RetainErroredNonNumMsg", &PagerConfig::RetainErroredNonNumMsg, 1},
    {"RetainBetterMaildropMsg", &PagerConfig::RetainBetterMaildropMsg, 1},
    {"PersonalMessageNotebook", &PagerConfig::PersonalMessageNotebook, 1},
    {"DuplicateMessageDetection", &PagerConfig::DuplicateMessageDetection, 1},
    {"SourceIndependentDuplication", &PagerConfig::SourceIndependentDuplication, 0},
    {"SequentialLockoutPeriod", &PagerConfig::SequentialLockoutPeriod, 0},
    {"TruncatedMessageIndicator", &PagerConfig::TruncatedMessageIndicator, 0},
    {"ErroredDataIndication", &PagerConfig::ErroredDataIndication, 1},
    {"MessageContinueIndicator", &PagerConfig::MessageContinueIndicator, 1},
    {"DeleteSlotNumber", &PagerConfig::DeleteSlotNumber, 0},
    {"ShowSource", &PagerConfig::ShowSource, 0},
    {"ReadTimeout", &PagerConfig::ReadTimeout, 1},
    {"AutomaticScrollTime", &PagerConfig::AutomaticScrollTime, 4},
    {"AllowOff", &PagerConfig::AllowOff, 1},
    {"FunctionMenuDisplay", &PagerConfig::FunctionMenuDisplay, 2},
    {"ManualDelete", &PagerConfig::ManualDelete, 1},
    {"MessageLocking", &PagerConfig::MessageLocking, 1},
    {"MemoryRetention", &PagerConfig::MemoryRetention, 1},
    {"DeleteAll", &PagerConfig::DeleteAll, 1},
    {"FourteenBitDecoding", &PagerConfig::FourteenBitDecoding, 0},
    {"IdeoNumericCannedMsgs", &PagerConfig::IdeoNumericCannedMsgs, 0},
    {"PrintEnabled", &PagerConfig::PrintEnabled, 0},
    {"MessagePreview", &PagerConfig::MessagePreview, 1},
    {"AutoBacklight", &PagerConfig::AutoBacklight, 1},
    {"OperatingMode", &PagerConfig::OperatingMode, 0},
    {"LcdControl", &PagerConfig::LcdControl, 9},
    {"MessageMemoryByte", &PagerConfig::MessageMemoryByte, 50},
    {"ShowMemoryFullPrompt", &PagerConfig::ShowMemoryFullPrompt, 1},
    {"EnableBatteryGauge", &PagerConfig::EnableBatteryGauge, 1},
    {"BatteryGaugeLevelHigh", &PagerConfig::BatteryGaugeLevelHigh, 9},
    {"BatteryGaugeLevelMed", &PagerConfig::BatteryGaugeLevelMed, 8},
    {"BatteryGaugeLevelLow", &PagerConfig::BatteryGaugeLevelLow, 7},
    {"PeriodicLowBatteryCheck", &PagerConfig::PeriodicLowBatteryCheck, 12},
    {"ReceiveMessagesWhileOff", &PagerConfig::ReceiveMessagesWhileOff, 0},
    {"AsciiDefault", &PagerConfig::AsciiDefault, 0},
    {"RegularCannedMessages", &PagerConfig::RegularCannedMessages, 0},
    {"StopDecodeOnMissSync", &PagerConfig::StopDecodeOnMissSync, 0},
    {"FirstUnreadMessage", &PagerConfig::FirstUnreadMessage, 0},
};

// Scribbles over every integer field so that a default that is not set shows.
void Scribble() {
  // 99 is not the default of any row in the table, so a field that SetDefaults skips fails its
  // comparison. A new row with 99 as its default would lose that protection.
  for (const IntField& f : kCommonFields) Shared.config.*f.field = 99;
  Shared.config.Frequency.Set("999.9999");
  for (auto& code : Shared.config.Code) code.Set("7777777");
  // This flag lives in Shared itself, outside the configuration, and has to be cleared by
  // SetDefaults too.
  Shared.SubaddressSpaceExceeded = 1;
  // One source in the middle and one with a high index are dirtied, so clearing only the first few
  // sources would show.
  Shared.config.SourceSubaddressCount[5] = 4;
  Shared.config.SourceCmdDecode[15] = 1;
  // The type 35 test expects zeros here, so the pattern proves that the whole array is cleared.
  memset(Shared.config.KoreanData, 0x55, sizeof Shared.config.KoreanData);
}

TEST_F(Defaults, CommonFieldsOnEveryTypeButTheKoreanOne) {
  std::vector<uint16_t> types =
      PagerTypesWhere([](const PagerModel& m) { return !m.koreanPrompts; });
  types.push_back(255);
  for (uint16_t type : types) {
    ResetProgramData();
    Scribble();
    Load(type);
    for (const IntField& f : kCommonFields) {
      EXPECT_EQ(Shared.config.*f.field, f.value) << f.name << " on type " << type;
    }
    const PagerConfig& c = Shared.config;
    EXPECT_STREQ(c.InventoryControlNumber.c_str(), "1234567890");
    EXPECT_STREQ(c.Frequency.c_str(), "152.5800");
    EXPECT_STREQ(c.Code[0].c_str(), "1234567");
    for (int k = 0; k < 4; ++k) {
      if (k > 0) {
        EXPECT_STREQ(c.Code[k].c_str(), "       ");
      }
      EXPECT_STREQ(c.CodeFunctions[k].c_str(), "TNAA");
      EXPECT_STREQ(c.CodePriority[k].c_str(), "NNNN");
      EXPECT_STREQ(c.MaildropHistory[k].c_str(), "NNNN");
      EXPECT_EQ(c.CodeType[k], 0);
      EXPECT_STREQ(c.EncryptionKey[k].c_str(), "00");
    }
    for (int s = 0; s < kSourceCount; ++s) {
      EXPECT_EQ(c.SourceCharSet[s], 0);
      EXPECT_EQ(c.SourceSubaddressCount[s], 0);
      EXPECT_EQ(c.SourceCmdDecode[s], 0);
      EXPECT_EQ(c.SourceRdLink[s], 0);
      EXPECT_EQ(c.SourceTimeDate[s], 0);
      EXPECT_EQ(c.SourceSubaddresses[s].s[0], ' ');
      EXPECT_EQ(static_cast<uint8_t>(c.SourceSubaddresses[s].s[1]), kSubaddressEmpty);
      EXPECT_EQ(static_cast<uint8_t>(c.SourceSubaddresses[s].s[3]), kSubaddressSeparator);
    }
    for (uint8_t note : c.PleasingAlertNotes) EXPECT_EQ(note, 0xE9);
    EXPECT_STREQ(c.EndOfMessageCharacter.c_str(), "04");
    EXPECT_STREQ(c.CannedMsgsStartAddress.c_str(), "0000");
    EXPECT_STREQ(c.CannedMsgsEndAddress.c_str(), "0000");
    EXPECT_EQ(Shared.SubaddressSpaceExceeded, 0);
    EXPECT_TRUE(Shared.identity.LargeMemory);
    // English prompts: "Choose Alert" is built in on every type.
    EXPECT_STREQ(c.PromptText[1].c_str(), "<DEFAULT>");
    EXPECT_EQ(c.PromptIsDefault[1], 1);
  }
}

TEST_F(Defaults, TypeDependentFields) {
  struct Case {
    uint16_t type;
    const char* contrast;
    int16_t maildropNotebook;
  };
  // The passes share one configuration without a reset, so going from type 32 to 33 also shows
  // that "009" is replaced by "162".
  for (const Case c :
       {Case{32, "009", 0}, Case{33, "162", 1}, Case{34, "162", 1}, Case{36, "162", 1}}) {
    Load(c.type);
    EXPECT_STREQ(Shared.config.LcdContrastAdjustment.c_str(), c.contrast) << c.type;
    EXPECT_EQ(Shared.config.MaildropMessageNotebook, c.maildropNotebook) << c.type;
  }
}

TEST_F(Defaults, MemoryPartitionFollowsTheMemorySize) {
  // The default partition number depends on the memory size: 10 for 32K and 5 for 8K. The second
  // Load has to replace the number of the first.
  Load(33, 32);
  EXPECT_EQ(Shared.config.MemoryPartition, 10);
  Load(33, 8);
  EXPECT_EQ(Shared.config.MemoryPartition, 5);
  EXPECT_FALSE(Shared.identity.LargeMemory);
  // A partition number is looked up together with the memory size. Number 5 on 8K gives 5K
  // personal and 2.5K maildrop, both texts padded to four characters.
  const MemoryPartitionRow& row = MemoryPartitionLookup(8, Shared.config.MemoryPartition);
  EXPECT_STREQ(row.personal, "  5K");
  EXPECT_STREQ(row.maildrop, "2.5K");
}

TEST_F(Defaults, PasswordsComeFromTheSettings) {
  // The settings are read during Load, so they have to be filled before it.
  Settings.defaultDownloadPassword.Set("ALPHA 1234");
  Settings.defaultOtaPassword.Set("BRAVO 5678");
  Load(33);
  EXPECT_STREQ(Shared.config.DownloadPassword.c_str(), "ALPHA 1234");
  // One setting feeds both over-the-air passwords; there is no separate one for the group.
  EXPECT_STREQ(Shared.config.PersonalOtaPassword.c_str(), "BRAVO 5678");
  EXPECT_STREQ(Shared.config.GroupOtaPassword.c_str(), "BRAVO 5678");
}

TEST_F(Defaults, BlankPasswordSettingsGiveTheShippedPasswords) {
  // Two forms of blank are covered, an empty text and ten spaces. Each has to lead to the built-in
  // password instead of being stored as it is. The built-in ones fill ten characters, the shorter
  // with two trailing blanks.
  Settings.defaultDownloadPassword.Set("");
  Settings.defaultOtaPassword.Set("          ");
  Load(34);
  EXPECT_STREQ(Shared.config.DownloadPassword.c_str(), "MARIGOLD  ");
  EXPECT_STREQ(Shared.config.PersonalOtaPassword.c_str(), "MARIGOLDRF");
  EXPECT_STREQ(Shared.config.GroupOtaPassword.c_str(), "MARIGOLDRF");
}

TEST_F(Defaults, EnhancedFeaturesClearedOnlyForAFactoryImage) {
  // The first Load has to keep the 1, because the reset in SetUp leaves FactoryImage off. Only the
  // second, with FactoryImage on, may clear it, so SetDefaults treats this field as a property of
  // the pager rather than as a plain default.
  Shared.config.EnhancedFeatures = 1;
  Load(33);
  EXPECT_EQ(Shared.config.EnhancedFeatures, 1);
  Shared.identity.FactoryImage = true;
  Load(33);
  EXPECT_EQ(Shared.config.EnhancedFeatures, 0);
}

TEST_F(Defaults, TypeThirtyFiveOverrides) {
  // Puts wrong values in first, so that the overrides, the zeroed Korean data and the kept common
  // defaults all have to be written by Load.
  Scribble();
  Load(35);
  const PagerConfig& c = Shared.config;
  EXPECT_EQ(c.CodingFormat, 1);
  EXPECT_EQ(c.ReceiverIcType, 0);
  EXPECT_STREQ(c.Frequency.c_str(), "327.5250");
  EXPECT_STREQ(c.Code[0].c_str(), "1106798");
  EXPECT_STREQ(c.CodeFunctions[0].c_str(), "NIII");
  EXPECT_EQ(c.CodeType[0], 0);
  // Type 35 starts with two codes filled instead of one, and the second is the only one with a
  // code type other than 0.
  EXPECT_STREQ(c.Code[1].c_str(), "2000008");
  EXPECT_STREQ(c.CodeFunctions[1].c_str(), "IIII");
  EXPECT_EQ(c.CodeType[1], 2);
  // The two unused codes are blank, yet they carry the same function text as the first code rather
  // than the common one.
  for (int k : {2, 3}) {
    EXPECT_STREQ(c.Code[k].c_str(), "       ");
    EXPECT_STREQ(c.CodeFunctions[k].c_str(), "NIII");
    EXPECT_EQ(c.CodeType[k], 0);
  }
  // The values are the final ones after both steps, common defaults and overrides.
  // FourteenBitDecoding therefore appears with 0, the same as its common default.
  const IntField overrides[] = {
      {"InternationalPrompt", &PagerConfig::InternationalPrompt, 19},
      {"IdeographicPrompts", &PagerConfig::IdeographicPrompts, 1},
      {"LatinPrompts", &PagerConfig::LatinPrompts, 0},
      {"FunctionMenuDisplay", &PagerConfig::FunctionMenuDisplay, 0},
      {"FourteenBitDecoding", &PagerConfig::FourteenBitDecoding, 0},
      {"IdeoNumericCannedMsgs", &PagerConfig::IdeoNumericCannedMsgs, 1},
      {"RegularCannedMessages", &PagerConfig::RegularCannedMessages, 1},
      {"KeyClick", &PagerConfig::KeyClick, 1},
      {"OutOfRangeTime", &PagerConfig::OutOfRangeTime, 7},
      {"RetainErroredNumericMsg", &PagerConfig::RetainErroredNumericMsg, 1},
      {"TruncatedMessageIndicator", &PagerConfig::TruncatedMessageIndicator, 1},
      {"OtaProgramming", &PagerConfig::OtaProgramming, 1},
      {"ReceiveMessagesWhileOff", &PagerConfig::ReceiveMessagesWhileOff, 1},
      // and the common defaults stay
      {"AlertFrequency", &PagerConfig::AlertFrequency, 1},
      {"MaildropMessageNotebook", &PagerConfig::MaildropMessageNotebook, 1},
  };
  for (const IntField& f : overrides) EXPECT_EQ(c.*f.field, f.value) << f.name;
  for (uint8_t b : c.KoreanData) EXPECT_EQ(b, 0);
  EXPECT_STREQ(c.LcdContrastAdjustment.c_str(), "162");
}

TEST_F(Defaults, TypeThirtyFiveKoreanPromptsAreSet) {
  LoadKoreanDefaultPrompts();
  // A copy, not a reference: a reference would follow the field and become "X" on the next line,
  // and the comparison after Load would then compare the field with itself.
  const FixedText<kKoreanPromptWidth> powerUp = Shared.config.KoreanPowerUpPrompt;
  // Overwrites the text, so the match below can only come from Load.
  Shared.config.KoreanPowerUpPrompt.Set("X");
  Load(35);
  EXPECT_STREQ(Shared.config.KoreanPowerUpPrompt.c_str(), powerUp.c_str());
  EXPECT_EQ(Shared.config.KoreanPowerUpPrompt.Length(), kKoreanPromptWidth);
  EXPECT_EQ(Shared.config.KoreanStatusPrompt.Length(), kKoreanPromptWidth);
  EXPECT_STRNE(Shared.config.KoreanPowerUpPrompt.c_str(), Shared.config.KoreanStatusPrompt.c_str());
}

// A configuration made for type 32, then programmed into another type.
class TypeDefaults : public Defaults {
 protected:
  // Starts from the type 32 defaults, then moves fields away from what the target type expects,
  // for instance KeyClick to 1 where 0 is due and the partition to 26 where 10 or 5 is due.
  // PagerType is still 32 on return, so the caller sets the target type and then calls
  // ApplyTypeDefaults. Changes to the memory size also have to come after this call, since Load
  // sets it to 32.
  void MadeFor32(int16_t language, int16_t latin) {
    Load(32);
    PagerConfig& c = Shared.config;
    c.InternationalPrompt = language;
    c.LatinPrompts = latin;
    // Keeps the two flags opposite: latin 1 gives 0 and latin 0 gives 1.
    c.IdeographicPrompts = !latin;
    // Number 13 means different prompts on type 32 and on the other types, so the marker must not
    // simply stay there on 33, 34 and 36.
    c.PromptText[13].Set("<DEFAULT>");
    c.PromptIsDefault[13] = 1;
    c.AlarmAlwaysAudible = 0;
    c.KeyClick = 1;
    c.EndOfMessageCharacter.Set("1A");
    c.EnableBatteryGauge = 0;
    c.BatteryGaugeLevelHigh = c.BatteryGaugeLevelMed = c.BatteryGaugeLevelLow = 1;
    c.PeriodicLowBatteryCheck = 3;
    c.PrintEnabled = 1;
    c.MessagePreview = 0;
    c.ShowMemoryFullPrompt = 0;
    c.LcdContrastAdjustment.Set("009");
    c.MemoryPartition = 26;
    c.StopDecodeOnMissSync = 1;
    // Stays at 32 while the tests change PagerType. The two values then differ, which describes a
    // configuration on its way to another type.
    Shared.identity.ConfiguredForType = 32;
  }
  // The partition is a parameter because it follows the memory size, while the other expected
  // values are fixed: 10 goes with 32K and 5 with 8K.
  static void ExpectFieldDefaults(int16_t partition) {
    const PagerConfig& c = Shared.config;
    EXPECT_EQ(c.AlarmAlwaysAudible, 1);
    EXPECT_EQ(c.KeyClick, 0);
    EXPECT_STREQ(c.EndOfMessageCharacter.c_str(), "04");
    EXPECT_EQ(c.EnableBatteryGauge, 1);
    EXPECT_EQ(c.BatteryGaugeLevelHigh, 9);
    EXPECT_EQ(c.BatteryGaugeLevelMed, 8);
    EXPECT_EQ(c.BatteryGaugeLevelLow, 7);
    EXPECT_EQ(c.PeriodicLowBatteryCheck, 12);
    EXPECT_EQ(c.PrintEnabled, 0);
    EXPECT_EQ(c.MessagePreview, 1);
    EXPECT_EQ(c.ShowMemoryFullPrompt, 1);
    EXPECT_STREQ(c.LcdContrastAdjustment.c_str(), "162");
    EXPECT_EQ(c.MemoryPartition, partition);
    EXPECT_EQ(c.StopDecodeOnMissSync, 0);
  }
};

TEST_F(TypeDefaults, LatinPromptThirteenGetsTheLanguagesText) {
  struct Case {
    int16_t language;
    const char* text;
  };
  for (const Case k : {Case{0, "SET TIME AND ALARM  "}, Case{3, "REGL.HEURE ET ALARME"},
                       Case{13, "TIJD INSTELLEN      "}}) {
    for (uint16_t target : NewerNumberingPagerTypes()) {
      MadeFor32(k.language, 1);
      Shared.identity.PagerType = target;
      ApplyTypeDefaults();
      EXPECT_STREQ(Shared.config.PromptText[13].c_str(), k.text) << target;
      EXPECT_EQ(Shared.config.PromptIsDefault[13], 0);
      ExpectFieldDefaults(10);
    }
  }
}

TEST_F(TypeDefaults, IdeographicPromptThirteen) {
  MadeFor32(16, 0);
  Shared.identity.PagerType = 33;
  ApplyTypeDefaults();
  FixedText<kPromptWidth> expected;
  // Called with PagerType already at 33, so 13 is read in the target's numbering, the same one the
  // conversion writes in.
  DefaultPromptText(16, 13, expected);
  EXPECT_STREQ(Shared.config.PromptText[13].c_str(), expected.c_str());
  // Ten bytes are five characters of two bytes each.
  EXPECT_EQ(Shared.config.PromptText[13].Length(), 10);

  MadeFor32(17, 0);
  Shared.identity.PagerType = 34;
  ApplyTypeDefaults();
  // The Thai set leaves prompt 13 blank, as ten bytes of 0xA0 rather than ASCII spaces.
  EXPECT_STREQ(Shared.config.PromptText[13].c_str(), std::string(10, '\xA0').c_str());
}

TEST_F(TypeDefaults, PromptsMoveToTheTargetsNumbers) {
  // A selection of pairs. Those for 18 and 33 are the first and last source prompt, so they show
  // that the whole block moves by 12.
  const struct {
    int from;  // type 32's number
    int to;    // the other types' number
  } moves[] = {{0, 0},   {12, 12}, {13, 29}, {14, 14}, {17, 17}, {18, 30}, {33, 45}, {34, 18},
               {35, 19}, {36, 20}, {39, 23}, {40, 24}, {41, 25}, {44, 26}, {46, 28}};
  MadeFor32(0, 1);
  // A reference, so the checks after ApplyTypeDefaults see the converted configuration.
  PagerConfig& c = Shared.config;
  for (int m = 0; m < kPromptCount32; ++m) {
    // Each slot gets a text naming its old number and a flag equal to that number's parity, so
    // both can be traced after the move. Slot 13 holds "P13" with flag 1, and both have to turn up
    // in slot 29.
    c.PromptText[m].Set(("P" + std::to_string(m)).c_str());
    c.PromptIsDefault[m] = m % 2;
  }
  Shared.identity.PagerType = 34;
  ApplyTypeDefaults();
  // Some targets are also sources of other moves: 18 receives the text of 34 while its own goes to
  // 30. Copying in place without care for the order would lose texts, and this loop would show it.
  for (const auto& k : moves) {
    EXPECT_EQ(c.PromptText[k.to].c_str(), "P" + std::to_string(k.from)) << k.from;
    EXPECT_EQ(c.PromptIsDefault[k.to], k.from % 2) << k.from;
  }
  // No type 32 prompt moves to 13; it gets the language's default text, while the old 13 is found
  // at 29.
  EXPECT_STREQ(c.PromptText[13].c_str(), "SET TIME AND ALARM  ");
  // The slot held "P46", which moved to 28, so the old text must not stay behind.
  EXPECT_STREQ(c.PromptText[46].c_str(), "");  // no 47th prompt on the other types
}

TEST_F(TypeDefaults, TypeThirtyFiveKeepsPromptThirteen) {
  MadeFor32(0, 1);
  Shared.identity.PagerType = 35;
  // Set after MadeFor32, whose Load puts 32 there. With 8 the expected partition becomes 5, so the
  // size is taken at conversion time.
  Shared.identity.MemorySizeK = 8;
  ApplyTypeDefaults();
  // Only the prompt is spared on type 35; the field defaults checked below still apply.
  EXPECT_STREQ(Shared.config.PromptText[13].c_str(), "<DEFAULT>");
  EXPECT_EQ(Shared.config.PromptIsDefault[13], 1);
  ExpectFieldDefaults(5);
}

}  // namespace
