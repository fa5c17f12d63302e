// The rules of the message-handling features: the Features and More Features checks, the canned
// adjustment and the values that follow every move. Expected values are worked out by hand from the
// rules.
#include "model/feature_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "model/code_rules.h"
#include "platform/headless.h"
#include "shell/program_data.h"
#include "ui/message_codes.h"

namespace {

// The starting point for the tests is a type 33 pager with one Individual code, manual delete on
// and an acceptable end-of-message character. The checks accept this base, so a refusal comes from
// what a case changes.
struct FeatureRules : ::testing::Test {
  // Both members are references into the global Shared data, which is also what the rules read and
  // change. Nothing is passed to the functions under test, so a setting left over from one case
  // would reach the next.
  PagerConfig& c = Shared.config;
  PagerIdentity& id = Shared.identity;

  // The framework calls this once per test, and the table loops call it again for each case,
  // because the checks rewrite settings as well as reading them. Anything a case needs must be set
  // after this call.
  void SetUp() override {
    ResetProgramData();
    id.PagerType = kPagerType33;
    // Seven spaces mean an empty slot. All four are emptied first, so that code A, set at the end,
    // is the only one entered.
    for (int s = 0; s < 4; ++s) {
      c.Code[s].Set("       ");
      c.CodeFunctions[s].Set("TNAA");
    }
    c.ManualDelete = 1;
    c.EndOfMessageCharacter.Set("04");
    c.CannedMsgsStartAddress.Set("0000");
    c.CannedMsgsEndAddress.Set("0000");
    SetCode(0, "0000100", "TNAA", kCodeIndividual);
  }

  // A code is spread over three parallel arrays, and this keeps the same slot in step in all of
  // them. The type matters as much as the digits, since several rules depend on whether a code is
  // personal or Mail Drop.
  void SetCode(int slot, const char* code, const char* functions, int16_t type) {
    c.Code[slot].Set(code);
    c.CodeFunctions[slot].Set(functions);
    c.CodeType[slot] = type;
  }
  // Only the two Chinese languages get a default canned range. For the others the defaults stay as
  // the reset left them. The reset also clears what is set here, so call this after SetUp.
  void SetRom(uint16_t language, bool cannedFirmware) {
    id.PagerLanguage = language;
    id.FirmwareFeatures[kR0102] = cannedFirmware;
    if (language == kLanguageTraditionalChinese) {
      id.DefaultCannedStart.Set("3321");
      id.DefaultCannedEnd.Set("3F7E");
    } else if (language == kLanguageSimplifiedChinese) {
      id.DefaultCannedStart.Set("7821");
      id.DefaultCannedEnd.Set("7D47");
    }
  }
};

// The refusals of the Features check and the order in which it makes them.
TEST_F(FeatureRules, FeaturesCheckRefusals) {
  using Setup = void (*)(FeatureRules&);
  // The setups are lambdas without captures, so they convert to plain function pointers and get
  // the fixture as an argument. A code of 0 means the check accepted the settings, perhaps after
  // correcting them.
  const struct {
    const char* what;
    Setup setup;
    int code;
  } cases[] = {
      {"personal notebook without manual delete",
       [](FeatureRules& t) {
         t.c.PersonalMessageNotebook = 1;
         t.c.ManualDelete = 0;
       },
       kMsgNotebookWithoutManualDelete},
      {"maildrop notebook without manual delete",
       [](FeatureRules& t) {
         // The Mail Drop code is needed here. Without it the check would clear the notebook before
         // looking at manual delete, and nothing would be left to refuse, as the next case shows.
         t.SetCode(1, "0000200", "AAAA", kCodeMailDrop);
         t.c.MaildropMessageNotebook = 1;
         t.c.ManualDelete = 0;
       },
       kMsgNotebookWithoutManualDelete},
      {"a maildrop notebook without a Mail Drop code is cleared first",
       [](FeatureRules& t) {
         t.c.MaildropMessageNotebook = 1;
         t.c.ManualDelete = 0;
       },
       0},
      {"type 36 keeps its maildrop notebook without a Mail Drop code",
       [](FeatureRules& t) {
         // These are the settings of the case before, with only the pager type changed. Type 36
         // skips the clearing, so the notebook is still on when manual delete is examined.
         t.id.PagerType = kPagerType36;
         t.c.MaildropMessageNotebook = 1;
         t.c.ManualDelete = 0;
       },
       kMsgNotebookWithoutManualDelete},
      {"end-of-message character 80", [](FeatureRules& t) { t.c.EndOfMessageCharacter.Set("80"); },
       kMsgInvalidEotCharacter},
      {"end-of-message character 7F", [](FeatureRules& t) { t.c.EndOfMessageCharacter.Set("7F"); },
       0},
      {"end-of-message character A0", [](FeatureRules& t) { t.c.EndOfMessageCharacter.Set("A0"); },
       kMsgInvalidEotCharacter},
      {"type 32 has LCD control, no end-of-message character",
       [](FeatureRules& t) {
         t.id.PagerType = kPagerType32;
         t.c.EndOfMessageCharacter.Set("FF");
       },
       0},
      {"the notebook comes before the end-of-message character",
       [](FeatureRules& t) {
         // Both rules are broken at once, so the returned code shows which one is tested first.
         // Swapping the two checks would change the message the user sees.
         t.c.PersonalMessageNotebook = 1;
         t.c.ManualDelete = 0;
         t.c.EndOfMessageCharacter.Set("80");
       },
       kMsgNotebookWithoutManualDelete},
      {"the end-of-message character comes before the canned range",
       [](FeatureRules& t) {
         // Here the canned range runs backwards, 3321 to 3320, and would be refused by itself. The
         // end-of-message code is returned because that check comes earlier.
         t.SetRom(kLanguageTraditionalChinese, false);
         t.c.RegularCannedMessages = 1;
         t.c.CannedMsgsStartAddress.Set("3321");
         t.c.CannedMsgsEndAddress.Set("3320");
         t.c.EndOfMessageCharacter.Set("80");
       },
       kMsgInvalidEotCharacter},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    k.setup(*this);
    EXPECT_EQ(CheckFeatures(), k.code);
  }
}

TEST_F(FeatureRules, CannedRanges) {
  // Both bounds are inclusive, and the start may not lie after the end. For Traditional Chinese,
  // 3321 to 3F7E is the widest range: 3320 is one below it and 3F7F one above. A range that suits
  // the other Chinese ROM is refused as well.
  const struct {
    uint16_t language;
    const char* start;
    const char* end;
    int code;
  } cases[] = {
      {kLanguageTraditionalChinese, "3321", "3F7E", 0},
      {kLanguageTraditionalChinese, "3321", "3321", 0},  // one message
      {kLanguageTraditionalChinese, "3321", "3320", kMsgInvalidIdeoCannedRange},
      {kLanguageTraditionalChinese, "3320", "3400", kMsgInvalidIdeoCannedRange},
      {kLanguageTraditionalChinese, "3400", "3F7F", kMsgInvalidIdeoCannedRange},
      {kLanguageTraditionalChinese, "7821", "7D47", kMsgInvalidIdeoCannedRange},
      {kLanguageTraditionalChinese, "332", "3F7E", kMsgInvalidIdeoCannedRange},  // 3 digits
      {kLanguageSimplifiedChinese, "7821", "7D47", 0},
      {kLanguageSimplifiedChinese, "7D47", "7D48", kMsgInvalidIdeoCannedRange},
      {kLanguageSimplifiedChinese, "7820", "7900", kMsgInvalidIdeoCannedRange},
      {kLanguageSimplifiedChinese, "3321", "3F7E", kMsgInvalidIdeoCannedRange},
      {kLanguageThai, "ZZZZ", "0000", 0},    // no range on a Thai ROM
      {kLanguageKorean, "ZZZZ", "0000", 0},  // nor on a Korean one
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.language) + " " + k.start + ".." + k.end);
    SetUp();
    SetRom(k.language, false);
    // Regular canned messages must be on, otherwise the check would set the range to 0000 and have
    // nothing to refuse.
    c.RegularCannedMessages = 1;
    c.CannedMsgsStartAddress.Set(k.start);
    c.CannedMsgsEndAddress.Set(k.end);
    EXPECT_EQ(CheckFeatures(), k.code);
    EXPECT_STREQ(c.CannedMsgsStartAddress.c_str(), k.start);  // a refused range stays as typed
  }
}

TEST_F(FeatureRules, CannedRangeSetByTheCheck) {
  // A choice of 2 also switches regular canned messages on, from 0 to 1, before the range is
  // filled from the ROM defaults given by SetRom.
  const struct {
    uint16_t language;
    int16_t ideo;
    int16_t regular;
    int16_t regularAfter;
    const char* start;
    const char* end;
  } cases[] = {
      // "Extended" canned messages take the ROM's whole range.
      {kLanguageSimplifiedChinese, 2, 0, 1, "7821", "7D47"},
      {kLanguageTraditionalChinese, 2, 0, 1, "3321", "3F7E"},
      // Without regular canned messages there is no range.
      {kLanguageSimplifiedChinese, 0, 0, 0, "0000", "0000"},
      {kLanguageTraditionalChinese, 1, 0, 0, "0000", "0000"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.language) + " ideo " + std::to_string(k.ideo));
    SetUp();
    SetRom(k.language, false);
    c.IdeoNumericCannedMsgs = k.ideo;
    c.RegularCannedMessages = k.regular;
    // Neither address is acceptable on these ROMs. The result of 0 therefore shows that the check
    // replaces the range instead of refusing what was typed.
    c.CannedMsgsStartAddress.Set("1234");
    c.CannedMsgsEndAddress.Set("ZZZZ");
    EXPECT_EQ(CheckFeatures(), 0);
    EXPECT_EQ(c.RegularCannedMessages, k.regularAfter);
    EXPECT_STREQ(c.CannedMsgsStartAddress.c_str(), k.start);
    EXPECT_STREQ(c.CannedMsgsEndAddress.c_str(), k.end);
  }
}

TEST_F(FeatureRules, FeaturesCheckClearsWhatDoesNotApply) {
  // Without numeric codes there are no errored numeric messages to keep.
  c.CodeFunctions[0].Set("TAAA");
  c.RetainErroredNumericMsg = 1;
  c.SourceIndependentDuplication = 1;
  c.SequentialLockoutPeriod = 4;
  c.RetainBetterMaildropMsg = 1;
  // Settings whose precondition is missing are switched off silently. The check still returns 0,
  // so the caller gets no message about them.
  EXPECT_EQ(CheckFeatures(), 0);
  EXPECT_EQ(c.RetainErroredNumericMsg, 0);
  // Without duplicate detection: no source-independent duplication, no lockout.
  EXPECT_EQ(c.SourceIndependentDuplication, 0);
  EXPECT_EQ(c.SequentialLockoutPeriod, 0);
  // Without a Mail Drop code: no better maildrop message.
  EXPECT_EQ(c.RetainBetterMaildropMsg, 0);

  // The same four settings are tried again with their preconditions met: an N in code A's
  // functions, duplicate detection on and a Mail Drop code in slot B. This shows that the clearing
  // is conditional.
  SetUp();
  c.RetainErroredNumericMsg = 1;  // numeric code A
  c.DuplicateMessageDetection = 1;
  c.SourceIndependentDuplication = 1;
  c.SequentialLockoutPeriod = 4;
  SetCode(1, "0000200", "AAAA", kCodeMailDrop);
  c.RetainBetterMaildropMsg = 1;
  EXPECT_EQ(CheckFeatures(), 0);
  EXPECT_EQ(c.RetainErroredNumericMsg, 1);
  EXPECT_EQ(c.SourceIndependentDuplication, 1);
  EXPECT_EQ(c.SequentialLockoutPeriod, 4);
  EXPECT_EQ(c.RetainBetterMaildropMsg, 1);
}

TEST_F(FeatureRules, CannedAdjustment) {
  // The adjustment applies only with canned firmware and a numeric function in a personal code.
  // With alpha as well, as in TNAA, the choice falls to 0. With ideographic functions, as in NIII,
  // Traditional Chinese raises 0 to 1 but keeps 2, while Simplified Chinese always ends at 2.
  const struct {
    uint16_t language;
    bool firmware;
    const char* functionsA;  // code A, Individual
    const char* maildropB;   // code B as a Mail Drop code with these functions (nullptr: none)
    int16_t before;
    int16_t after;
  } cases[] = {
      {kLanguageTraditionalChinese, true, "NIII", nullptr, 0, 1},
      {kLanguageTraditionalChinese, true, "NIII", nullptr, 2, 2},  // a choice made stays
      {kLanguageSimplifiedChinese, true, "NIII", nullptr, 0, 2},
      {kLanguageSimplifiedChinese, true, "NIII", nullptr, 1, 2},
      {kLanguageThai, true, "NIII", nullptr, 0, 0},
      {kLanguageTraditionalChinese, false, "NIII", nullptr, 0, 0},  // no canned firmware
      {kLanguageLatin, true, "NIII", nullptr, 0, 0},
      {kLanguageTraditionalChinese, true, "TNAA", nullptr, 1, 0},  // alpha and numeric
      {kLanguageSimplifiedChinese, true, "TNAA", nullptr, 2, 0},
      {kLanguageThai, true, "TNAA", nullptr, 1, 0},
      {kLanguageSimplifiedChinese, true, "AAII", nullptr, 1, 1},  // no numeric function
      // Ideographic functions of a Mail Drop code are not personal ones.
      {kLanguageTraditionalChinese, true, "TNAA", "IIII", 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.language) + " " + k.functionsA + " " + std::to_string(k.before) +
                 (k.firmware ? " firmware" : ""));
    SetUp();
    SetRom(k.language, k.firmware);
    SetCode(0, "0000100", k.functionsA, kCodeIndividual);
    // Code B shows whose functions count. If its IIII were taken as personal, the case would look
    // like a mix with ideographic functions, but code A's TNAA alone decides and 1 becomes 0.
    if (k.maildropB != nullptr) SetCode(1, "0000200", k.maildropB, kCodeMailDrop);
    c.IdeoNumericCannedMsgs = k.before;
    ApplyCannedAdjustment();
    EXPECT_EQ(c.IdeoNumericCannedMsgs, k.after);
  }
  // Without personal codes nothing changes.
  SetUp();
  SetRom(kLanguageSimplifiedChinese, true);
  // As an Individual code, NIII would turn 0 into 2 on this ROM. As the only code and a Mail Drop
  // one, it leaves no personal code to judge by.
  SetCode(0, "0000100", "NIII", kCodeMailDrop);
  c.IdeoNumericCannedMsgs = 0;
  ApplyCannedAdjustment();
  EXPECT_EQ(c.IdeoNumericCannedMsgs, 0);
}

TEST_F(FeatureRules, DependenciesAfterEveryMove) {
  // The read time-out and the scroll time.
  const struct {
    // Only the pair of time-out 0 and scroll setting 8 is changed, to 7. A time-out of 1 or 3
    // allows 8, and a setting of 7 is left alone.
    int16_t timeout, scroll, scrollAfter;
  } times[] = {{0, 8, 7}, {1, 8, 8}, {0, 7, 7}, {3, 8, 8}};
  for (const auto& k : times) {
    SetUp();
    c.ReadTimeout = k.timeout;
    c.AutomaticScrollTime = k.scroll;
    ApplyFeatureDependencies();
    EXPECT_EQ(c.AutomaticScrollTime, k.scrollAfter) << k.timeout << " " << k.scroll;
  }
  // Thai ideographic prompts show the function menu as icons.
  const struct {
    uint16_t language;
    // Both conditions are needed: Thai without ideographic prompts keeps 2, and Simplified Chinese
    // with them keeps 0.
    int16_t ideographic, menu, menuAfter;
  } menus[] = {
      {kLanguageThai, 1, 2, 1}, {kLanguageThai, 0, 2, 2}, {kLanguageSimplifiedChinese, 1, 0, 0}};
  for (const auto& k : menus) {
    SetUp();
    id.PagerLanguage = k.language;
    c.IdeographicPrompts = k.ideographic;
    c.FunctionMenuDisplay = k.menu;
    ApplyFeatureDependencies();
    EXPECT_EQ(c.FunctionMenuDisplay, k.menuAfter) << k.language << " " << k.ideographic;
  }
  // Without errored non-numeric messages the better maildrop message is kept; a pager that
  // cannot be switched off has no automatic on/off; no delete all without manual delete.
  SetUp();
  // This base has no Mail Drop code, yet the setting still becomes 1. The rule here looks at
  // errored non-numeric messages, whereas the Mail Drop condition is applied by CheckFeatures.
  c.RetainErroredNonNumMsg = 0;
  c.RetainBetterMaildropMsg = 0;
  c.AllowOff = 0;
  c.AutoAlarmTurnOn = c.AutoOnOff = c.AutoOnOffAlert = 1;
  c.ManualDelete = 0;
  c.DeleteAll = 1;
  ApplyFeatureDependencies();
  EXPECT_EQ(c.RetainBetterMaildropMsg, 1);
  // The three switches are each 0 or 1, so a sum of 0 means that all were cleared. In the second
  // half, a sum of 3 means that none was.
  EXPECT_EQ(c.AutoAlarmTurnOn + c.AutoOnOff + c.AutoOnOffAlert, 0);
  EXPECT_EQ(c.DeleteAll, 0);
  SetUp();
  c.RetainErroredNonNumMsg = 1;
  c.RetainBetterMaildropMsg = 0;
  c.AllowOff = 1;
  c.AutoAlarmTurnOn = c.AutoOnOff = c.AutoOnOffAlert = 1;
  c.ManualDelete = 1;
  c.DeleteAll = 1;
  ApplyFeatureDependencies();
  EXPECT_EQ(c.RetainBetterMaildropMsg, 0);
  EXPECT_EQ(c.AutoAlarmTurnOn + c.AutoOnOff + c.AutoOnOffAlert, 3);
  EXPECT_EQ(c.DeleteAll, 1);
}

// Battery levels are list indexes: 7 "1.24v", 8 "1.29v", 9 "1.34v".
TEST_F(FeatureRules, MoreFeaturesCheck) {
  // With the gauge on, the levels must fall strictly from High to Low: 9, 8, 7 passes, but 9, 8, 8
  // does not. Gaps are allowed, as in 15, 1, 0. Refused levels stay as entered. With the gauge off
  // the order is not judged, so 3, 5, 2 is replaced by 9, 8, 7.
  const struct {
    int16_t gauge, high, med, low;
    int code;
    int16_t highAfter, medAfter, lowAfter;
  } cases[] = {
      {0, 3, 5, 2, 0, 9, 8, 7},  // the gauge off takes the levels of a new pager
      {1, 7, 7, 2, kMsgInvalidBatteryLevel, 7, 7, 2},  // High "1.24v", Med "1.24v"
      {1, 9, 8, 8, kMsgInvalidBatteryLevel, 9, 8, 8},
      {1, 9, 8, 9, kMsgInvalidBatteryLevel, 9, 8, 9},
      {1, 8, 9, 7, kMsgInvalidBatteryLevel, 8, 9, 7},
      {1, 9, 8, 7, 0, 9, 8, 7},
      {1, 15, 1, 0, 0, 15, 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.gauge) + ": " + std::to_string(k.high) + " " +
                 std::to_string(k.med) + " " + std::to_string(k.low));
    SetUp();
    c.EnableBatteryGauge = k.gauge;
    c.BatteryGaugeLevelHigh = k.high;
    c.BatteryGaugeLevelMed = k.med;
    c.BatteryGaugeLevelLow = k.low;
    EXPECT_EQ(CheckMoreFeatures(), k.code);
    EXPECT_EQ(c.BatteryGaugeLevelHigh, k.highAfter);
    EXPECT_EQ(c.BatteryGaugeLevelMed, k.medAfter);
    EXPECT_EQ(c.BatteryGaugeLevelLow, k.lowAfter);
  }
}

TEST_F(FeatureRules, MemoryFullPromptNeedsPersonalCodesAndNoThaiIdeographicPrompts) {
  // Individual and Group codes both count as personal. The prompt is cleared if no such code
  // exists, or if the ROM is Thai and ideographic prompts are on. Either condition alone is
  // enough.
  const struct {
    const char* what;
    int16_t typeA;
    uint16_t language;
    int16_t ideographic;
    int16_t after;
  } cases[] = {
      {"personal code", kCodeIndividual, kLanguageLatin, 0, 1},
      {"group code", kCodeGroup, kLanguageThai, 0, 1},
      {"Mail Drop code only", kCodeMailDrop, kLanguageLatin, 0, 0},
      {"Thai ideographic prompts", kCodeIndividual, kLanguageThai, 1, 0},
      {"Chinese ideographic prompts", kCodeIndividual, kLanguageSimplifiedChinese, 1, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    c.CodeType[0] = k.typeA;
    id.PagerLanguage = k.language;
    c.IdeographicPrompts = k.ideographic;
    c.ShowMemoryFullPrompt = 1;
    // With the gauge off the battery rule cannot refuse, so the result depends on the prompt rule
    // alone.
    c.EnableBatteryGauge = 0;
    EXPECT_EQ(CheckMoreFeatures(), 0);
    EXPECT_EQ(c.ShowMemoryFullPrompt, k.after);
  }
  // A refused battery level stops the check before the prompt is looked at.
  SetUp();
  // With only a Mail Drop code, the prompt rule would clear the setting if it were reached. Its
  // remaining at 1 proves that the equal battery levels, 7 and 7, ended the check first.
  c.CodeType[0] = kCodeMailDrop;
  c.ShowMemoryFullPrompt = 1;
  c.EnableBatteryGauge = 1;
  c.BatteryGaugeLevelHigh = c.BatteryGaugeLevelMed = 7;
  EXPECT_EQ(CheckMoreFeatures(), kMsgInvalidBatteryLevel);
  EXPECT_EQ(c.ShowMemoryFullPrompt, 1);
}

}  // namespace
