// Round trips over generated configurations and images, for every pager type of the model table
// and every prompt form: encode then decode gives the configuration back, decode then encode
// reproduces the image, and the bytes the layout does not name pass through untouched. Every
// stored image (the factory images, the tests' fixtures) decodes and encodes back to itself.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_models.h"
#include "model_fixture.h"
#include "tool/config_files.h"

namespace {

// All values come from the seed, so a failure can be repeated from the seed in its trace. The
// draws form one sequence: adding, removing or reordering one changes the values after it. The
// distribution is the library's own, so another standard library may draw other values from the
// same seed.
struct Rng {
  std::mt19937 engine;
  explicit Rng(unsigned seed) : engine(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
  int16_t Flag() { return static_cast<int16_t>(Int(0, 1)); }
  // A letter listed more than once is drawn more often; the string must not be empty.
  char Pick(const char* letters) { return letters[Int(0, static_cast<int>(strlen(letters)) - 1)]; }
};

struct RoundTripCase {
  uint16_t type;
  uint16_t language;
  PromptAreaForm form;
  int16_t enhanced;
};

// The first line where two descriptions differ, both versions; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size()) {
    size_t endA = a.find('\n', at), endB = b.find('\n', at);
    std::string la = a.substr(at, endA - at), lb = b.substr(at, endB - at);
    if (la != lb) return la + " <> " + lb;
    // The two lines were equal, so endA and endB are the same offset and one index serves both
    // texts.
    at = endA + 1;
  }
  return a.size() == b.size() ? "" : "length";
}

std::string Describe(const RoundTripCase& k) {
  return testing::PrintToString(k.type) + " lang " + testing::PrintToString(k.language) + " form " +
         testing::PrintToString(static_cast<int>(k.form)) + " enhanced " +
         testing::PrintToString(k.enhanced);
}

// The tests run EncodeCodeplug and DecodeCodeplug over one shared image and one shared record.
// What a step leaves behind is the input of the next, so anything needed for a comparison must be
// copied before the next call.
class RoundTripTest : public ModelTest {
 protected:
  // Fills the whole image with noise (the type byte and the model-features bit as the pager
  // would have them), then the configuration with valid values in their canonical form.
  void Generate(const RoundTripCase& k, unsigned seed) {
    Prepare(k.type, k.language);
    Rng r(seed);
    uint8_t* b = image();
    // The noise makes a byte that should pass through recognisable; zeros would hide an encoder
    // that clears it.
    for (int i = 0; i < kImageBytes; ++i) b[i] = static_cast<uint8_t>(r.Int(0, 255));
    b[1] = static_cast<uint8_t>(k.type);
    PutImageBit(b, 185, 1, k.enhanced != 0);
    // FillConfig copies these ten bytes into SerialNumber; letters keep a zero byte from ending
    // the text early.
    for (int i = 93; i <= 102; ++i) b[i] = static_cast<uint8_t>(r.Int('A', 'Z'));
    // Copied before any encoding, for the comparison over PassThrough. FillConfig has to come
    // after the noise, because it reads the serial number and the memory partition from the image.
    noise_.assign(b, b + kImageBytes);
    FillConfig(k, r);
  }

  // A value that encodes and decodes into a different one would fail the round trip even with
  // sound code. Fields that depend on each other are therefore brought into line after they are
  // drawn, and a new rule in the encoder needs its counterpart here.
  void FillConfig(const RoundTripCase& k, Rng& r) {
    PagerConfig& c = config();
    const uint16_t type = k.type;
    const PagerModel& model = PagerModelFor(type);
    const bool korean = k.form == kKoreanPromptLayout;
    const int lang = k.language;
    char text[64];
    const char* passwordLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

    // The serial number and the memory partition are taken from the image instead of drawn, so
    // that record and image agree on them.
    memcpy(c.SerialNumber.s, image() + 93, 10);
    c.SerialNumber.s[10] = '\0';
    for (int i = 0; i < 10; ++i)
      c.InventoryControlNumber.s[i] = static_cast<char>(r.Int(0x21, 0x7E));
    c.InventoryControlNumber.s[10] = '\0';
    if (model.memoryPartition) c.MemoryPartition = image()[201];
    c.OperatingMode = r.Flag();
    c.CodingFormat = static_cast<int16_t>(r.Int(0, 2));
    c.ReceiverType = 0;
    c.ReceiverIcType = static_cast<int16_t>(r.Int(0, 3));
    snprintf(text, sizeof text, "%03d.%04d", r.Int(0, 999), r.Int(0, 9999));
    c.Frequency.Set(text);
    c.ReceiverTuning = static_cast<int16_t>(r.Int(0, 7));
    for (int q = 0; q < 4; ++q) {
      // About one code in four is blank. A blank code goes with type 0 and fixed functions; in the
      // Korean form these are IIII for the second code and NIII for the others.
      const bool empty = r.Int(0, 3) == 0;
      if (empty) {
        c.Code[q].Set("       ");
        c.CodeFunctions[q].Set(korean ? (q == 1 ? "IIII" : "NIII") : "TNAA");
        c.CodeType[q] = 0;
      } else {
        // The upper end is 2^21 - 1. Smaller numbers are padded to seven digits, so 42 becomes
        // 0000042.
        snprintf(text, sizeof text, "%07d", r.Int(0, 2097151));
        c.Code[q].Set(text);
        for (int f = 0; f < 4; ++f) c.CodeFunctions[q].s[f] = r.Pick("TNAIPHXAAA");
        c.CodeType[q] = static_cast<int16_t>(r.Int(0, 2));
      }
      for (int f = 0; f < 4; ++f) c.CodePriority[q].s[f] = r.Pick("YN");
      if (model.maildropHistory)
        for (int f = 0; f < 4; ++f) c.MaildropHistory[q].s[f] = r.Pick("YN");
    }

    // Fields that take 0 or 1. A new flag belongs in this list to be tested with both values. Some
    // are overruled further down, such as ManualDelete and AsciiDefault, so the draws must come
    // before those rules.
    int16_t* flags[] = {&c.DisableAllAlerts,
                        &c.AlertDuration,
                        &c.UserChangeableAlertMode,
                        &c.UserSelectableAlerts,
                        &c.EnableMaildropAlert,
                        &c.ManualAlertReset,
                        &c.RealTimeClock,
                        &c.InternationalDate,
                        &c.ShowTimeStamp,
                        &c.IndividualMessageAlarm,
                        &c.LowBatteryAlert,
                        &c.KeyClick,
                        &c.AlarmAlwaysAudible,
                        &c.AutoAlarmTurnOn,
                        &c.AutoOnOff,
                        &c.AutoOnOffAlert,
                        &c.OutOfRangeAlert,
                        &c.Vibrator,
                        &c.Function4RepeatPeriod,
                        &c.Function4TonePulse,
                        &c.DownloadSecurityLevel,
                        &c.OtaProgramming,
                        &c.SilentOtaProgramming,
                        &c.DataInversion,
                        &c.RetainErroredNumericMsg,
                        &c.RetainErroredNonNumMsg,
                        &c.RetainBetterMaildropMsg,
                        &c.PersonalMessageNotebook,
                        &c.MaildropMessageNotebook,
                        &c.DuplicateMessageDetection,
                        &c.SourceIndependentDuplication,
                        &c.TruncatedMessageIndicator,
                        &c.ErroredDataIndication,
                        &c.MessageContinueIndicator,
                        &c.DeleteSlotNumber,
                        &c.StopDecodeOnMissSync,
                        &c.AllowOff,
                        &c.ManualDelete,
                        &c.MessageLocking,
                        &c.MemoryRetention,
                        &c.DeleteAll,
                        &c.MessagePreview,
                        &c.AutoBacklight,
                        &c.FourteenBitDecoding,
                        &c.AsciiDefault,
                        &c.EnableBatteryGauge,
                        &c.PrintEnabled,
                        &c.ShowMemoryFullPrompt,
                        &c.ReceiveMessagesWhileOff,
                        &c.ShowSource};
    for (int16_t* f : flags) *f = r.Flag();
    c.AlertFrequency = static_cast<int16_t>(r.Int(0, 15));
    c.ReminderAlertInterval = static_cast<int16_t>(r.Int(0, 7));
    c.ReminderAlertTimeout = static_cast<int16_t>(r.Int(0, 7));
    c.OutOfRangeTime = static_cast<int16_t>(r.Int(0, 9));
    c.SequentialLockoutPeriod = static_cast<int16_t>(r.Int(0, 9));
    c.ReadTimeout = static_cast<int16_t>(r.Int(0, 3));
    c.AutomaticScrollTime = static_cast<int16_t>(r.Int(0, 8));
    c.FunctionMenuDisplay = static_cast<int16_t>(r.Int(0, 2));
    c.ProgrammablePleasingAlert = r.Flag();
    memset(c.PleasingAlertNotes, 0xE9, 16);
    // The 0xE9 filler stands while the alert is off. With it on, the notes are drawn and the first
    // is then set to 0x10, so that step must follow the loop.
    if (c.ProgrammablePleasingAlert) {
      for (uint8_t& n : c.PleasingAlertNotes) n = static_cast<uint8_t>(r.Int(0, 255));
      c.PleasingAlertNotes[0] = 0x10;
    }
    for (FixedText<10>* p : {&c.DownloadPassword, &c.PersonalOtaPassword, &c.GroupOtaPassword}) {
      for (int i = 0; i < 10; ++i) p->s[i] = r.Pick(passwordLetters);
      p->s[10] = '\0';
    }
    c.LcdControl = static_cast<int16_t>(r.Int(0, 15));
    // Models with lcdControl get fixed values for the end character and the gauge levels, and
    // their contrast and memory byte stay as they were.
    if (model.lcdControl) {
      c.EndOfMessageCharacter.Set("00");
      c.BatteryGaugeLevelHigh = c.BatteryGaugeLevelMed = c.BatteryGaugeLevelLow = 0;
    } else {
      snprintf(text, sizeof text, "%02X", r.Int(0, 255));
      c.EndOfMessageCharacter.Set(text);
      c.BatteryGaugeLevelHigh = static_cast<int16_t>(r.Int(0, 15));
      c.BatteryGaugeLevelMed = static_cast<int16_t>(r.Int(0, 15));
      c.BatteryGaugeLevelLow = static_cast<int16_t>(r.Int(0, 15));
      snprintf(text, sizeof text, "%03d", r.Int(0, 255));
      c.LcdContrastAdjustment.Set(text);
      c.MessageMemoryByte = static_cast<int16_t>(r.Int(1, 50));
    }
    c.PeriodicLowBatteryCheck = static_cast<int16_t>(r.Int(0, 15));
    c.ClockSecondAdjustment = static_cast<int16_t>(r.Int(0, 16));
    c.ReceiverMode = static_cast<int16_t>(r.Int(0, 4));

    // The normalisations the encoder makes, made here first.
    if (!model.maildropNotebook) c.MaildropMessageNotebook = 0;
    // The maildrop notebook has just been cleared where the model has none; in the other order a
    // drawn 1 would set ManualDelete for a notebook that is then taken away. With neither
    // notebook, ManualDelete keeps its drawn value.
    if (c.PersonalMessageNotebook || c.MaildropMessageNotebook) c.ManualDelete = 1;
    if (lang == 0) c.FourteenBitDecoding = 0;
    if (lang == 1 || lang == 2) c.AsciiDefault = 0;
    // The range depends on the character ROM. For language 2 the doubled draw gives 0 or 2 and
    // leaves out 1; only language 1 reaches the last branch with all three values.
    if (lang == 0)
      c.IdeoNumericCannedMsgs = 0;
    else if (lang == 3)
      c.IdeoNumericCannedMsgs = static_cast<int16_t>(r.Int(0, 1));
    else if (korean)
      c.IdeoNumericCannedMsgs = 1;
    else if (lang == 2)
      c.IdeoNumericCannedMsgs = static_cast<int16_t>(2 * r.Int(0, 1));
    else
      c.IdeoNumericCannedMsgs = static_cast<int16_t>(r.Int(0, 2));

    // About one address in four is forced to 0000, which a plain draw would hardly ever give.
    // RegularCannedMessages follows from the pair: 0000 with 1F40 sets it, 0000 twice clears it.
    if (!model.sourceCharSets && (lang == 1 || lang == 2)) {
      snprintf(text, sizeof text, "%04X", r.Int(0, 3) == 0 ? 0 : r.Int(0, 0xFFFF));
      c.CannedMsgsStartAddress.Set(text);
      snprintf(text, sizeof text, "%04X", r.Int(0, 3) == 0 ? 0 : r.Int(0, 0xFFFF));
      c.CannedMsgsEndAddress.Set(text);
      c.RegularCannedMessages =
          !(c.CannedMsgsStartAddress == "0000") || !(c.CannedMsgsEndAddress == "0000");
    }
    if (lang == 3) c.RegularCannedMessages = r.Flag();

    // Languages and character sets.
    do {
      // 18 is drawn again, so it never reaches the record.
      c.InternationalPrompt = static_cast<int16_t>(r.Int(0, 22));
    } while (c.InternationalPrompt == 18);
    int row = r.Int(0, kCharacterSetRows - 1);
    // Rows 8 and 9 depend on the prompt language. On a model without sourceCharSets, prompt 5
    // turns a drawn 8 into 9; in all other cases a drawn 9 becomes 8. Prompt 11 is tested last and
    // forces row 4 whatever was drawn.
    if (row == 9 && (c.InternationalPrompt != 5 || model.sourceCharSets)) row = 8;
    if (row == 8 && c.InternationalPrompt == 5 && !model.sourceCharSets) row = 9;
    if (c.InternationalPrompt == 11) row = 4;
    c.InternationalCharacterSet = static_cast<int16_t>(row);
    if (model.sourceCharSets) {
      c.SourceSpecificCharSetsEnabled = r.Flag();
      c.SourceCharSetMode = static_cast<int16_t>(r.Int(0, 3));
      for (int16_t& s : c.SourceCharSet) s = static_cast<int16_t>(r.Int(0, 3));
      // With the source sets enabled, modes 0 to 2 need the auxiliary set to repeat the main one.
      // In mode 3, or with them disabled, it is left as it was.
      if (c.SourceSpecificCharSetsEnabled && c.SourceCharSetMode != 3)
        c.AuxiliaryInternationalCharacterSet = c.InternationalCharacterSet;
    }

    // The prompts depend on fields set above: InternationalPrompt and SourceCharSetMode go into
    // the choice of defaults and alphabet, and EnableMaildropAlert decides the first four bytes of
    // the Korean data.
    FillPrompts(k, r);
    FillSources(k, r);
  }

  void FillPrompts(const RoundTripCase& k, Rng& r) {
    PagerConfig& c = config();
    const uint16_t type = k.type;
    if (k.form == kKoreanPromptLayout) {
      for (int i = 0; i < kKoreanPromptWidth; ++i) {
        c.KoreanPowerUpPrompt.s[i] = static_cast<char>(r.Int(0x21, 0x7E));
        c.KoreanStatusPrompt.s[i] = static_cast<char>(r.Int(0x21, 0x7E));
      }
      c.KoreanPowerUpPrompt.Terminate();
      c.KoreanStatusPrompt.Terminate();
      for (int i = 0; i < 420; ++i) c.KoreanData[i] = static_cast<uint8_t>(r.Int(0, 255));
      if (!c.EnableMaildropAlert) memset(c.KoreanData, 0, 4);
      return;
    }
    if (k.form == kFixedPromptLayout) {
      c.IdeographicPrompts = 1;
      c.LatinPrompts = 0;
      // Each prompt has a run of set length in this form. The text fills it to the last character
      // and holds no blank, so padding plays no part in the comparison.
      const PromptRun* runs = FixedRunsFor(type);
      for (int n = 0; n < PromptCount(type); ++n) {
        for (int i = 0; i < runs[n].length; ++i)
          c.PromptText[n].s[i] = static_cast<char>(r.Int(0x21, 0x7E));
        c.PromptText[n].s[runs[n].length] = '\0';
        c.PromptIsDefault[n] = 0;
      }
      c.PromptText[17].s[0] = '!';  // already carries the blank the writer would add
      return;
    }
    c.IdeographicPrompts = 0;
    c.LatinPrompts = 1;
    int codes = 0;
    // The texts are drawn from the alphabet for the type and source mode, so that each character
    // has a code in the packed table; codes receives the number of entries.
    const uint8_t* alphabet = PromptAlphabetFor(type, c.SourceCharSetMode, &codes);
    const int longest = k.enhanced ? 6 : 12;  // streams that fit, with room for the lists
    for (int n = 0; n < PromptCount(type); ++n) {
      // The marker is used only for types 32 and 33, and there only for prompts with a default
      // available. The draw stands last in the condition, so it is made only when a marker is
      // possible.
      const bool marker = (type == kPagerType32 || type == kPagerType33) &&
                          DefaultAvailability(type, c.InternationalPrompt, n) >= 0 &&
                          r.Int(0, 3) == 0;
      if (marker) {
        c.PromptText[n].Set("<DEFAULT>");
        c.PromptIsDefault[n] = 1;
        continue;
      }
      int max = PromptMaxLength(type, n);
      if (max > longest) max = longest;
      const int length = r.Int(1, max);
      for (int i = 0; i < length; ++i) {
        // A blank at either end is drawn again: with length 3 only the middle character may be
        // one, with length 1 none. The loop ends only if the alphabet holds something other than a
        // blank.
        uint8_t ch;
        do {
          ch = alphabet[r.Int(0, codes - 1)];
        } while (ch == ' ' && (i == 0 || i == length - 1));
        c.PromptText[n].s[i] = static_cast<char>(ch);
      }
      c.PromptText[n].s[length] = '\0';
      c.PromptIsDefault[n] = 0;
    }
  }

  void FillSources(const RoundTripCase& k, Rng& r) {
    PagerConfig& c = config();
    if (!PagerModelFor(k.type).modelFeatures) {
      c.EnhancedFeatures = 0;
      return;
    }
    c.EnhancedFeatures = k.enhanced;
    char text[8];
    // Emptied first, because the fill further down writes only the entries in use.
    for (int s = 0; s < kSourceCount; ++s) {
      ClearSubaddressList(c.SourceSubaddresses[s]);
      c.SourceSubaddressCount[s] = 0;
    }
    if (!k.enhanced) {
      for (int q = 0; q < 4; ++q) c.EncryptionKey[q].Set("00");
      for (int s = 0; s < kSourceCount; ++s)
        c.SourceCmdDecode[s] = c.SourceRdLink[s] = c.SourceTimeDate[s] = 0;
      c.FirstUnreadMessage = 0;
      return;
    }
    c.FirstUnreadMessage = r.Flag();
    for (int q = 0; q < 4; ++q) {
      snprintf(text, sizeof text, "%02X", r.Int(0, 0x1F));
      c.EncryptionKey[q].Set(text);
    }
    // All sources share 30 subaddresses. About one source in four may get up to 8, or what is
    // left: after 8, 8 and 8 the next can have at most 6. EncodeThenDecode asserts that
    // SubaddressSpaceExceeded stays 0, so a larger budget can break it.
    int budget = 30;
    for (int s = 0; s < kSourceCount; ++s) {
      c.SourceCmdDecode[s] = r.Flag();
      c.SourceRdLink[s] = r.Flag();
      c.SourceTimeDate[s] = r.Flag();
      c.SourceSuperMail[s] = r.Flag();
      const int count = r.Int(0, 3) == 0 ? r.Int(0, budget < 8 ? budget : 8) : 0;
      budget -= count;
      for (int e = 1; e <= count; ++e) {
        // Entries are three characters apart and counted from 1: entry 1 takes positions 1 and 2,
        // entry 2 takes 4 and 5. Positions 0, 3 and so on stay as ClearSubaddressList left them.
        c.SourceSubaddresses[s].s[3 * e - 2] = static_cast<char>(r.Int(0x20, 0x7F));
        c.SourceSubaddresses[s].s[3 * e - 1] = static_cast<char>(r.Int(0x20, 0x7F));
      }
      c.SourceSubaddressCount[s] = static_cast<int16_t>(count);
    }
    // Applied last, when flags and lists are all drawn, since a drawn combination need not obey
    // the rules.
    ApplySourceRules(1);
  }

  // Bytes the layout does not name for the type: they must come through untouched.
  static std::vector<int> PassThrough(uint16_t type) {
    // DecodeThenEncode compares these bytes with noise_ after encoding. Once the encoder writes
    // one of them for a type, that byte has to leave the list for the type.
    std::vector<int> bytes = {68, 69, 70, 71, 72, 76, 171};
    if (type != kPagerType32) bytes.push_back(67);
    if (type == kPagerType32) {
      for (int i : {125, 132}) bytes.push_back(i);
      for (int i = 201; i <= 235; ++i) bytes.push_back(i);
    }
    if (type == kPagerType35) {
      // The ranges for type 35 leave gaps on purpose: 186 is among the bytes in
      // WrittenFromIdentity, and 201 is the byte FillConfig reads as the memory partition.
      for (int i = 175; i <= 185; ++i) bytes.push_back(i);
      for (int i = 187; i <= 200; ++i) bytes.push_back(i);
      for (int i = 202; i <= 220; ++i) bytes.push_back(i);
      for (int i = 231; i <= 235; ++i) bytes.push_back(i);
      for (int i = 272; i <= 310; ++i) bytes.push_back(i);
      for (int i : {313, 314, 317, 318}) bytes.push_back(i);
      for (int i = 735; i <= 745; ++i) bytes.push_back(i);
    }
    return bytes;
  }

  std::vector<uint8_t> noise_;
};

// Every pager type of the model table, under every character ROM, in every prompt form it can
// have, with and without the model features where it can have them.
std::vector<RoundTripCase> Cases() {
  std::vector<RoundTripCase> cases;
  // Each byte value is tried, so a type added to the model table is covered without a change here.
  for (int type = 0; type < 256; ++type) {
    const uint16_t t = static_cast<uint16_t>(type);
    if (!KnownPagerType(t)) continue;
    PagerConfig packed;
    // The form is asked for with a default record. A type that answers Korean gets a single case
    // with the Korean ROM and skips the other forms.
    if (PromptAreaFormFor(t, packed) == kKoreanPromptLayout) {
      cases.push_back({t, kLanguageKorean, kKoreanPromptLayout, 0});
      continue;
    }
    for (uint16_t language = kLanguageLatin; language <= kLanguageThai; ++language) {
      for (PromptAreaForm form : {kPackedPromptTable, kFixedPromptLayout}) {
        cases.push_back({t, language, form, 0});
        if (PagerModelFor(t).modelFeatures) cases.push_back({t, language, form, 1});
      }
    }
  }
  return cases;
}
const std::vector<RoundTripCase> kCases = Cases();
constexpr unsigned kSeeds = 40;

TEST_F(RoundTripTest, EncodeThenDecodeGivesTheConfigurationBack) {
  for (const RoundTripCase& k : kCases) {
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
      SCOPED_TRACE(Describe(k) + " seed " + testing::PrintToString(seed));
      // Types are below 256 and the seeds 7919 apart, so no two types share a seed. Cases of one
      // type that differ in language or form do share it.
      Generate(k, seed * 7919 + k.type);
      EncodeCodeplug();
      ASSERT_EQ(Shared.SubaddressSpaceExceeded, 0);
      // Described after encoding, so a change the encoder makes to the record itself does not
      // count as a decoding error. A field the decoder skips would keep its value and pass here;
      // DecodeThenEncodeReproducesTheImage is the test that can catch it.
      const std::string written = DescribeConfig(config());
      DecodeCodeplug();
      ASSERT_EQ(FirstDifference(DescribeConfig(config()), written), "");
    }
  }
}

TEST_F(RoundTripTest, DecodeThenEncodeReproducesTheImage) {
  for (const RoundTripCase& k : kCases) {
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
      SCOPED_TRACE(Describe(k) + " seed " + testing::PrintToString(seed));
      Generate(k, seed * 104729 + k.type);
      EncodeCodeplug();
      const std::vector<uint8_t> generated(image(), image() + kImageBytes);
      for (int i : PassThrough(k.type)) ASSERT_EQ(generated[i], noise_[i]) << "byte " << i;
      // Decode into a different configuration: whatever the decoder fails to fill shows up
      // in the image written from it.
      Rng other(seed + 17);
      FillConfig(k, other);
      Shared.image.bytes[0] = generated[0];
      memcpy(Shared.image.bytes, generated.data(), kImageBytes);
      DecodeCodeplug();
      EncodeCodeplug();
      for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(image()[i], generated[i]) << "byte " << i;
    }
  }
}

// Any image at all decodes, and after one pass through the encoder the image is stable.
TEST_F(RoundTripTest, AnyImageSettlesAfterOnePass) {
  struct Case {
    uint16_t type;
    uint16_t language;
  };
  std::vector<Case> cases;
  // The noise decides form and features by itself here, so the filter keeps each pair of type and
  // language once.
  for (const RoundTripCase& k : kCases)
    if (k.form != kFixedPromptLayout && !k.enhanced) cases.push_back({k.type, k.language});
  for (const auto& k : cases) {
    int checked = 0;
    for (unsigned seed = 0; seed < 150; ++seed) {
      SCOPED_TRACE(testing::Message() << k.type << " lang " << k.language << " seed " << seed);
      Prepare(k.type, k.language);
      Rng r(seed * 31 + k.type);
      for (uint8_t& b : Shared.image.bytes) b = static_cast<uint8_t>(r.Int(0, 255));
      Shared.image.bytes[1] = static_cast<uint8_t>(k.type);
      if (seed % 3 == 0) Shared.image.bytes[121] |= 0x02;  // fixed layouts too
      DecodeCodeplug();
      EncodeCodeplug();
      // A prompt stream the area cannot hold loses its end; such images settle later.
      if (PromptAreaFormFor(k.type, config()) == kPackedPromptTable && WritePackedPrompts() > 473)
        continue;
      if (Shared.SubaddressSpaceExceeded) continue;
      // After the first pass the image is in the encoder's own form; a second pass must change no
      // byte of it.
      const std::vector<uint8_t> settled(image(), image() + kImageBytes);
      DecodeCodeplug();
      EncodeCodeplug();
      for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(image()[i], settled[i]) << "byte " << i;
      ++checked;
    }
    // Skipped seeds are not counted. Without this check, a type whose images were all skipped
    // would pass with nothing compared.
    EXPECT_GT(checked, 20) << k.type;
  }
}

// The bytes the encoder writes from the pager's identity, not from the record: the identity text
// (from the firmware revision) and the character ROM bytes.
bool WrittenFromIdentity(int byte) {
  return (byte >= 2 && byte <= 7) || (byte >= 168 && byte <= 170) || byte == 186;
}

// A stored image, opened as a retrieve opens it and saved again, comes back byte for byte where
// the record holds the bytes. Its prompt area may hold built-in prompts that read as their
// texts and are written as such: the prompts read back the same.
void ExpectWrittenBack(const LoadedConfig& loaded) {
  OpenConfiguration(loaded);
  // Described before encoding: this is what the stored image says, and the decode at the end must
  // give it again.
  const std::string read = DescribeConfig(Shared.config);
  Shared.identity.ConfiguredForType = Shared.identity.PagerType;  // as a save does
  EncodeCodeplug();
  for (int i = 0; i < kImageBytes; ++i) {
    // Bytes 236 to 745 are the prompt area, where the same text may be stored in another way; the
    // decode below checks it by its contents instead.
    if (WrittenFromIdentity(i) || (i >= 236 && i <= 745)) continue;
    ASSERT_EQ(Shared.image.bytes[i], loaded.image.bytes[i]) << "byte " << i;
  }
  DecodeCodeplug();
  ASSERT_EQ(FirstDifference(DescribeConfig(Shared.config), read), "");
}

LoadedConfig LoadTestFile(const char* path) {
  LoadedConfig loaded;
  std::string error;
  // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a failure
  // the caller goes on with whatever was loaded. The source directory in front makes the path
  // independent of the working directory.
  EXPECT_TRUE(LoadConfigFile(std::string(VANTIC_SOURCE_DIR) + "/" + path, loaded, error)) << error;
  return loaded;
}

TEST(StoredImages, FactoryImagesOfEveryTypeAndRomAreWrittenBack) {
  for (int type = 0; type < 256; ++type) {
    const uint16_t t = static_cast<uint16_t>(type);
    if (!KnownPagerType(t)) continue;
    for (uint16_t language = kLanguageLatin; language <= kLanguageKorean; ++language) {
      for (uint16_t memoryK : {8, 32}) {
        SCOPED_TRACE(testing::Message()
                     << "type " << t << " ROM " << language << " " << memoryK << "K");
        LoadedConfig loaded;
        ASSERT_TRUE(FactoryConfig(t, language, memoryK, loaded));
        ExpectWrittenBack(loaded);
      }
    }
  }
  // These tests have no fixture and work on Shared, so they reset the program data themselves.
  ResetProgramData();
}

TEST(StoredImages, AProgrammedPagerIsWrittenBackWhole) {
  const LoadedConfig loaded = LoadTestFile("tests/e2e/pager33.img");
  ExpectWrittenBack(loaded);
  // Stricter than ExpectWrittenBack: the identity bytes and the prompt area must match here too.
  for (int i = 0; i < kImageBytes; ++i)
    ASSERT_EQ(Shared.image.bytes[i], loaded.image.bytes[i]) << "byte " << i;
  ResetProgramData();
}

// The fuzzer's seed archives hold byte ramps, not a pager's memory: one save settles them, and a
// second gives the same bytes.
TEST(StoredImages, SeedArchivesSettleAfterOneSave) {
  for (const char* path :
       {"tests/fuzz/seeds/written_by_the_program", "tests/fuzz/seeds/older_header_at_0100"}) {
    SCOPED_TRACE(path);
    LoadedConfig loaded = LoadTestFile(path);
    OpenConfiguration(loaded);
    Shared.identity.ConfiguredForType = Shared.identity.PagerType;
    EncodeCodeplug();
    // The settled image takes the place of the stored one, so what follows checks the second save
    // against the first.
    loaded.image = Shared.image;
    ExpectWrittenBack(loaded);
    for (int i = 0; i < kImageBytes; ++i)
      ASSERT_EQ(Shared.image.bytes[i], loaded.image.bytes[i]) << "byte " << i;
  }
  ResetProgramData();
}

}  // namespace
