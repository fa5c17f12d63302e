// The configuration record that the screens edit, the 768-byte codeplug image, and the pager
// identity learnt from the pager.
//
// Choice fields hold the index into the list their screen shows; Y/N fields hold 0 (No) or 1
// (Yes); per-function strings ("TNAA", "YNNN") are four letters, one per POCSAG function 1..4.
// Byte numbers in the comments are offsets into CodeplugImage (b7 = most significant bit).
#pragma once
#include <cstdint>

#include "ui/fixed_text.h"

constexpr int kImageBytes = 768;

struct CodeplugImage {
  uint8_t bytes[kImageBytes] = {};
};

// Pager types as stored in image byte 1.
constexpr uint16_t kPagerType32 = 32;  // ' '
constexpr uint16_t kPagerType33 = 33;  // '!'
constexpr uint16_t kPagerType34 = 34;  // '"'
constexpr uint16_t kPagerType35 = 35;  // '#', the Korean-ROM model
constexpr uint16_t kPagerType36 = 36;  // '$', source-specific character sets
constexpr uint16_t kNoPagerType = 255;
// The older Corvane pager read through the same box (its configuration then carries this type).
constexpr uint16_t kCorvanePagerType = 204;

// Indexes into PagerIdentity::FirmwareFeatures; FirmwareFeatureCodes[i] is the code whose
// presence in the pager's revision text sets flag i.
enum FirmwareFeature {
  kR0100 = 0,
  kR0101,
  kR0102,
  kR0104,
  kR0108,
  kR0109,
  kR0200,
  kR0301,
  kR0400,
  kR0500,
  kFirmwareFeatureCount
};
inline constexpr const char* FirmwareFeatureCodes[kFirmwareFeatureCount] = {
    "R0100", "R0101", "R0102", "R0104", "R0108", "R0109", "R0200", "R0301", "R0400", "R0500"};

// Character ROM variants (PagerLanguage).
constexpr uint16_t kLanguageLatin = 0;
constexpr uint16_t kLanguageTraditionalChinese = 1;
constexpr uint16_t kLanguageSimplifiedChinese = 2;
constexpr uint16_t kLanguageThai = 3;
constexpr uint16_t kLanguageKorean = 4;

struct PagerIdentity {
  uint16_t PagerType = kNoPagerType;   // 32..36; 255 before any pager was read
  uint16_t PagerLanguage = 0;          // character ROM, kLanguage*
  uint16_t PreviousPagerLanguage = 0;  // PagerLanguage before the last language reply
  bool FirmwareFeatures[kFirmwareFeatureCount] = {};  // indexed by FirmwareFeature
  uint16_t FirmwareRevision = 0;                      // two-digit revision number
  FixedText<6> RevisionText;         // the six revision characters of the identity record
  uint8_t ConfigPagerType = 0;       // type byte as answered to the probe (archive files keep it)
  bool FactoryImage = false;         // the pager reported itself unprogrammed
  uint16_t MemorySizeK = 8;          // message memory in K: 32 or 8
  bool LargeMemory = false;          // MemorySizeK > 31; image byte 123 b7
  uint16_t ConfiguredForType = 255;  // PagerType for which PagerConfig was last filled
  bool SequentialMode = false;       // programming sequential pagers
  // Canned-message address range that belongs to the reported character ROM.
  FixedText<4> DefaultCannedStart;
  FixedText<4> DefaultCannedEnd;
};

inline bool HasFeature(const PagerIdentity& id, FirmwareFeature f) {
  return id.FirmwareFeatures[f];
}

// Prompt numbers: type 32 uses 0..46, the other types 0..45.
constexpr int kPromptSlots = 47;
constexpr int kPromptCount32 = 47;
constexpr int kPromptCountOther = 46;
constexpr int kPromptWidth = 20;
constexpr int kSourceCount = 16;
constexpr int kSubaddressSlots = 32;
constexpr int kSubaddressListWidth = 97;
constexpr uint8_t kSubaddressEmpty = 0x1A;      // both characters of an empty slot
constexpr uint8_t kSubaddressSeparator = 0x15;  // at list positions 3, 6, ..., 96
constexpr int kKoreanDataBytes = 435;
constexpr int kKoreanPromptWidth = 18;
// KoreanData holds, in this order, the image runs 311..312, 315..316, 319..638, 639..702 and
// 703..734 (420 bytes); the rest of the block is spare.
constexpr int kKoreanItem1 = 0;     // 2 bytes, image 311..312
constexpr int kKoreanItem2 = 2;     // 2 bytes, image 315..316
constexpr int kKoreanBlock1 = 4;    // 320 bytes, image 319..638
constexpr int kKoreanBlock2 = 324;  // 64 bytes, image 639..702
constexpr int kKoreanBlock3 = 388;  // 32 bytes, image 703..734

// The patch slot at the end of the image (byte 746 and 747..767); more patch bytes go to
// 187..200 and 231..235 (types other than 32) or 60..67, 175..201 and 710..745 (type 32).
constexpr int kPatchSlotFirst = 746;
constexpr int kPatchSlotBytes = 22;

// The three forms the prompt area (image bytes 236..745) takes.
enum PromptAreaForm {
  kPackedPromptTable = 0,   // LatinPrompts: bit stream of built-in and custom records
  kFixedPromptLayout = 1,   // IdeographicPrompts on types 32, 33, 34: fixed runs of raw bytes
  kKoreanPromptLayout = 2,  // type 35
};

// The note byte of an unused pleasing-alert note; sixteen of them are the pager's own
// pleasing alert.
constexpr uint8_t kDefaultPleasingNote = 0xE9;

struct PagerConfig {
  // ---- Code screen ----
  FixedText<10> SerialNumber;            // 93..102 plain (written only for a factory image)
  FixedText<10> InventoryControlNumber;  // 103..112 plain, space padded
  int16_t OperatingMode = 0;             // 0 Standard, 1 Deaf; 118 b1 set = Standard
  int16_t CodingFormat = 0;              // 0 512, 1 1200, 2 2400; 19 b1..b0 = 00, 01, 10
  int16_t ReceiverType = 0;              // 0 Crystal, 1 Synthesized; 19 b2
  int16_t ReceiverIcType = 0;            // 0..3; 116 b1..b0
  FixedText<8> Frequency;                // "152.5800" MHz; 73..75 in units of 100 Hz
  FixedText<7> Code[4];                  // codes A..D: seven digits or seven spaces; 24..35
  FixedText<4> CodeFunctions[4];         // "T" "N" "A" "I" "P" "H" "X"; nibbles of 36..43
  FixedText<4> CodePriority[4];          // "Y"/"N"; 82 (A, B), 81 (C, D)
  int16_t CodeType[4] = {};              // 0 Individual, 1 Group, 2 Mail Drop; 122/123 b3..b0
  FixedText<4> MaildropHistory[4];       // "Y"/"N"; 219 (A, B), 218 (C, D)
  int16_t MemoryPartition = 10;          // partition byte; 201 (factory image only, not 32)
  int16_t SequentialCodeIncrement = 1;   // 1..8, not stored in the image
  int16_t ReceiverTuning = 0;            // 0..7; 115 b2..b0
  int16_t HighBand = 0;                  // derived by the encoder; 116 b5
  uint8_t FrameMask = 0;                 // 23: bit (code mod 8) for every non-empty code

  // ---- Alert screen ----
  int16_t DisableAllAlerts = 0;           // 118 b2 set = N
  int16_t AlertFrequency = 0;             // 133, the index
  int16_t AlertDuration = 0;              // 124 b1
  int16_t UserChangeableAlertMode = 0;    // 119 b2
  int16_t UserSelectableAlerts = 0;       // 119 b1
  int16_t ProgrammablePleasingAlert = 0;  // 0 default, 1 custom
  uint8_t PleasingAlertNotes[16] = {};    // 134..149; all 0xE9 = the default alert
  int16_t ReminderAlertInterval = 0;      // 0..7, coded 126
  int16_t ReminderAlertTimeout = 0;       // 0..7, coded 127
  int16_t EnableMaildropAlert = 0;        // 119 b0
  int16_t ManualAlertReset = 0;           // 124 b0
  int16_t RealTimeClock = 0;              // 119 b5 (and its copy in b3)
  int16_t InternationalDate = 0;          // 121 b7
  int16_t ShowTimeStamp = 0;              // 121 b6
  int16_t IndividualMessageAlarm = 0;     // 118 b4
  int16_t LowBatteryAlert = 0;            // 124 b2
  int16_t KeyClick = 0;                   // 125 b2 (not 32)
  int16_t AlarmAlwaysAudible = 0;         // 125 b3 (not 32)
  int16_t AutoAlarmTurnOn = 0;            // 121 b5
  int16_t AutoOnOff = 0;                  // 119 b4
  int16_t AutoOnOffAlert = 0;             // 124 b4
  int16_t OutOfRangeAlert = 0;            // 124 b3
  int16_t OutOfRangeTime = 0;             // 0..9, coded 128
  int16_t Vibrator = 0;                   // 124 b6
  int16_t Function4RepeatPeriod = 0;      // 124 b7
  int16_t Function4TonePulse = 0;         // 124 b5

  // ---- Password / OTA screen ----
  int16_t DownloadSecurityLevel = 0;  // 114 b1..b0 = 3 when 1
  FixedText<10> DownloadPassword;     // 83..92 scrambled
  FixedText<10> PersonalOtaPassword;  // 8..17 scrambled
  FixedText<10> GroupOtaPassword;     // 221..230 scrambled (not 32)
  int16_t OtaProgramming = 0;         // 0 b7 clear = Y
  int16_t SilentOtaProgramming = 0;   // 113 b0
  int16_t DataInversion = 0;          // 19 b3 clear = Y (IC 3: set = Y)

  // ---- Features screens ----
  int16_t RetainErroredNumericMsg = 0;       // 122 b4
  int16_t RetainErroredNonNumMsg = 0;        // 122 b5
  int16_t RetainBetterMaildropMsg = 0;       // 122 b6
  int16_t PersonalMessageNotebook = 0;       // 118 b6
  int16_t MaildropMessageNotebook = 0;       // 118 b7 (0 on type 32)
  int16_t DuplicateMessageDetection = 0;     // 123 b5
  int16_t SourceIndependentDuplication = 0;  // 123 b6
  int16_t TruncatedMessageIndicator = 0;     // 120 b2
  int16_t ErroredDataIndication = 0;         // 120 b4
  int16_t MessageContinueIndicator = 0;      // 120 b1
  int16_t DeleteSlotNumber = 0;              // 120 b3
  int16_t StopDecodeOnMissSync = 0;          // 18 b4
  int16_t AllowOff = 0;                      // 118 b0
  int16_t ManualDelete = 0;                  // 119 b7
  int16_t MessageLocking = 0;                // 119 b6
  int16_t MemoryRetention = 0;               // 123 b4
  int16_t DeleteAll = 0;                     // 118 b3
  int16_t MessagePreview = 0;                // 120 b5 set = N
  int16_t AutoBacklight = 0;                 // 125 b1 set = N; type 32: 172 b4 set = N
  int16_t FourteenBitDecoding = 0;           // 117 b7
  int16_t AsciiDefault = 0;                  // 120 b0
  int16_t RegularCannedMessages = 0;         // 170 (Thai) / canned range in use
  int16_t SequentialLockoutPeriod = 0;       // 0..9, coded 129
  int16_t ReadTimeout = 0;                   // 0..3, coded 130
  int16_t AutomaticScrollTime = 0;           // 0..8, coded 131
  int16_t FunctionMenuDisplay = 0;           // 0..2; 120 b7..b6 = 01, 10, 11
  int16_t IdeoNumericCannedMsgs = 0;         // 0..2; 121 b4..b3 = 00, 01, 11
  int16_t LcdControl = 0;                    // 0..15; type 32: 172 b3..b0
  FixedText<2> EndOfMessageCharacter;        // two hex digits of 64
  FixedText<4> CannedMsgsStartAddress;       // four hex digits, 150..151 (languages 1, 2)
  FixedText<4> CannedMsgsEndAddress;         // four hex digits, 152..153
  int16_t EnableBatteryGauge = 0;            // 125 b4
  int16_t PrintEnabled = 0;                  // 118 b5
  int16_t ShowMemoryFullPrompt = 0;          // 125 b5
  int16_t ReceiveMessagesWhileOff = 0;       // 125 b6
  int16_t BatteryGaugeLevelHigh = 0;         // 0..15; 65 high nibble
  int16_t BatteryGaugeLevelMed = 0;          // 0..15; 65 low nibble
  int16_t BatteryGaugeLevelLow = 0;          // 0..15; 66 high nibble
  int16_t PeriodicLowBatteryCheck = 0;       // 0 none, n hours; 173 b3..b0

  // ---- Prompt and character-set screens ----
  int16_t InternationalPrompt = 0;            // language index 0..22; 113 b7..b2 language code
  int16_t InternationalCharacterSet = 0;      // row of CharacterSetTable; 154..167
  int16_t ShowSource = 0;                     // 121 b0
  int16_t IdeographicPrompts = 0;             // 121 b1: fixed prompt layout
  int16_t LatinPrompts = 1;                   // packed prompt table (121 b1 clear)
  int16_t SourceSpecificCharSetsEnabled = 0;  // type 36: 168 b2
  int16_t SourceCharSetMode = 0;              // type 36: 0..3, 168 b1..b0
  int16_t SourceCharSet[kSourceCount] = {};   // type 36: 0..3, 2 bits each in 150..153
  int16_t AuxiliaryInternationalCharacterSet = 0;
  // Per prompt number: the text (raw bytes for the fixed layouts) or "<DEFAULT>".
  FixedText<kPromptWidth> PromptText[kPromptSlots];
  int16_t PromptIsDefault[kPromptSlots] = {};         // the pager's built-in text is used
  FixedText<kKoreanPromptWidth> KoreanPowerUpPrompt;  // type 35: 236..253
  FixedText<kKoreanPromptWidth> KoreanStatusPrompt;   // type 35: 254..271
  uint8_t KoreanData[kKoreanDataBytes] = {};          // type 35: opaque, see kKorean*

  // ---- Model features screen ----
  int16_t EnhancedFeatures = 0;                      // 185 b1 (not 32, not 35)
  int16_t FirstUnreadMessage = 0;                    // 185 b0
  FixedText<2> EncryptionKey[4];                     // two hex digits 00..1F each; 177..180
  int16_t SourceCmdDecode[kSourceCount] = {};        // 176 (sources 1..8), 175 (9..16)
  int16_t SourceSuperMail[kSourceCount] = {};        // not stored in the image
  int16_t SourceRdLink[kSourceCount] = {};           // 182, 181
  int16_t SourceTimeDate[kSourceCount] = {};         // 184, 183
  int16_t SourceSubaddressCount[kSourceCount] = {};  // 202..217
  // Position 0 a space; separators 0x15 at 3, 6, ..., 96; slot k (1..32) at 3k-2, 3k-1;
  // an empty slot holds 0x1A in both positions. The bytes are raw: use s[], not c_str().
  FixedText<kSubaddressListWidth> SourceSubaddresses[kSourceCount];

  // ---- Hardware tuned values screen ----
  int16_t ClockSecondAdjustment = 0;   // 0..16: "0", "+1".."+8", "-1".."-8"; 174 signed
  FixedText<3> LcdContrastAdjustment;  // decimal text; other types: 172

  // ---- Carried through, shown on no screen ----
  int16_t ReceiverMode = 2;        // 117 b4..b0 one-hot: index 0 = 16, 1 = 8, 2 = 4, 3 = 2, 4 = 1
  int16_t MessageMemoryByte = 50;  // 132, 1..50 (not 32)

  // ---- Change-detection copies taken by the decoder for the Code screen ----
  FixedText<8> DecodedFrequency;
  int16_t DecodedReceiverType = 0;
  int16_t DecodedReceiverIcType = 0;
  int16_t ReceiverTuningRecompute = 0;  // the Code screen recomputes ReceiverTuning when set
};

// The pager data that every part of the program shares for the whole run: the identity learnt
// from the pager (or an archive), the configuration the screens edit, its codeplug image, and
// the encoder's report that prompts and subaddresses overlapped.
struct PagerData {
  PagerIdentity identity;
  PagerConfig config;
  CodeplugImage image;
  int16_t SubaddressSpaceExceeded = 0;
};

extern PagerData Shared;
