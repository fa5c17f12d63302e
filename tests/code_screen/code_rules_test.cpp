// The code rules, the code checks and the sequential advance of codes and inventory numbers.
#include "model/code_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ops/pager_operations.h"
#include "screens/code_screen.h"
#include "screens/editor_screens.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"

namespace {

// Checks the code rules at their edges, then the checks that look over all four code slots, and
// last the two advances that step codes and the inventory number. The first test works on plain
// text. The others use the shared configuration, which the fixture resets to four blank slots
// before each test, fill it with SetCode, call one rule and read the result back from the same
// configuration. A check that shows a message also waits for a key, so that key has to be queued
// before the call.
TEST(CodeRules, RefusedAndAcceptedCodes) {
  const struct {
    const char* text;
    bool valid;
    const char* normalized;
  } cases[] = {
      {"7", false, "7"},
      {"0000007", false, "0000007"},
      {"8", true, "0000008"},
      {"2007663", true, "2007663"},
      {"2007664", false, "2007664"},
      {"2007671", false, "2007671"},
      {"2007672", true, "2007672"},
      {"2045055", true, "2045055"},
      {"2045056", false, "2045056"},
      {"2045063", false, "2045063"},
      {"2045064", true, "2045064"},
      {"2097143", true, "2097143"},
      {"2097144", false, "2097144"},
      {"9999999", false, "9999999"},
      {"123", true, "0000123"},
      {"0000123", true, "0000123"},
      {"", true, "       "},
      {"       ", true, "       "},
      {"12 3", false, "12 3"},
      {" 123", false, " 123"},
  };
  // Both functions must agree on validity, but the text is rewritten only when it is valid: 8
  // becomes 0000008 while 7 stays 7. The cases take the first and last number of the refused runs
  // 2007664 to 2007671 and 2045056 to 2045063 with their accepted neighbours. Blank text counts as
  // valid and becomes seven spaces.
  for (const auto& c : cases) {
    EXPECT_EQ(CodeTextValid(c.text), c.valid) << c.text;
    // NormalizeCode edits in place, so the literal is copied to a writable buffer of seven
    // characters plus the terminator.
    char code[8];
    snprintf(code, sizeof code, "%s", c.text);
    EXPECT_EQ(NormalizeCode(code), c.valid) << c.text;
    EXPECT_STREQ(code, c.normalized) << c.text;
  }
}

using CodeChecks = EditorScreenTest;

TEST_F(CodeChecks, ChecksOverTheFourCodes) {
  EXPECT_FALSE(AnyCodeEntered());
  EXPECT_FALSE(AnyActiveCode());
  // A blank slot's functions and type never count.
  SetCode(0, "       ", "NNNN", 2);
  EXPECT_FALSE(AnyCodeEntered());
  EXPECT_FALSE(HasNumericFunction());
  EXPECT_FALSE(HasMaildropCode());

  // The slots build up from here. Four X functions leave a code entered but not active, yet its
  // type still counts as maildrop.
  SetCode(1, "0000100", "XXXX", 2);
  EXPECT_TRUE(AnyCodeEntered());
  EXPECT_FALSE(AnyActiveCode());
  EXPECT_TRUE(HasMaildropCode());
  EXPECT_FALSE(HasPersonalCode());
  EXPECT_FALSE(HasIndividualCode());

  // Type 1 is personal without being individual, so the two checks give different answers here.
  SetCode(2, "0000200", "XXAX", 1);
  EXPECT_TRUE(AnyActiveCode());
  EXPECT_TRUE(HasPersonalCode());
  EXPECT_FALSE(HasIndividualCode());
  EXPECT_FALSE(HasNumericFunction());

  SetCode(3, "0000300", "XNXX", 0);
  EXPECT_TRUE(HasIndividualCode());
  EXPECT_TRUE(HasNumericFunction());
}

TEST_F(CodeChecks, DuplicatesAreFoundAfterLeadingZeros) {
  SetCode(0, "123");
  SetCode(2, "0000123");
  HeadlessPushKey(kKeyEnter);  // closes the message
  EXPECT_EQ(ValidateCodes(), -53);
  EXPECT_TRUE(SeenAt(0, "ERROR: Duplicate codes exist."));
}

// Slots 0 and 2 are also duplicates, so the result shows that the invalid code in slot 1 is
// reported first and alone: -27, not -53, with one key used.
TEST_F(CodeChecks, FirstInvalidCodeStopsTheCheck) {
  SetCode(0, "0000100");
  SetCode(1, "7");
  SetCode(2, "0000100");
  HeadlessPushKey(kKeyEnter);
  EXPECT_EQ(ValidateCodes(), -27);
  EXPECT_TRUE(SeenAt(0, "ERROR: Invalid POCSAG code."));
  EXPECT_EQ(HeadlessKeysLeft(), 0);
}

// Slots 1 and 2 are both blank here, which does not make them duplicates.
TEST_F(CodeChecks, ValidCodesGetLeadingZeros) {
  SetCode(0, "8");
  SetCode(3, "2097143");
  EXPECT_EQ(ValidateCodes(), 0);
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000008");
  EXPECT_STREQ(Shared.config.Code[1].c_str(), "       ");
  EXPECT_STREQ(Shared.config.Code[3].c_str(), "2097143");
  EXPECT_TRUE(keys.empty());  // nothing was shown
}

TEST_F(CodeChecks, ClearingASlot) {
  SetCode(0, "0000100", "XXXX", 1);
  Shared.config.CodePriority[0].Set("YYYY");
  ClearCodeSlot(0);
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "       ");
  EXPECT_STREQ(Shared.config.CodeFunctions[0].c_str(), "TNAA");
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "NNNN");
  EXPECT_EQ(Shared.config.CodeType[0], kCodeIndividual);

  Shared.identity.PagerType = 35;  // code B is the maildrop source there
  ClearCodeSlot(1);
  EXPECT_STREQ(Shared.config.CodeFunctions[1].c_str(), "IIII");
  EXPECT_EQ(Shared.config.CodeType[1], kCodeMailDrop);
  ClearCodeSlot(2);
  EXPECT_STREQ(Shared.config.CodeFunctions[2].c_str(), "NIII");
  EXPECT_EQ(Shared.config.CodeType[2], kCodeIndividual);
}

// Only type 0 moves, by the increment: 100 + 3 gives 0000103. A blank slot stays blank instead of
// becoming a number.
TEST_F(CodeChecks, SequentialAdvanceMovesIndividualCodesOnly) {
  SetCode(0, "0000100", "TNAA", kCodeIndividual);
  SetCode(1, "0000200", "TNAA", kCodeGroup);
  SetCode(2, "0000300", "NAXX", kCodeMailDrop);
  Shared.config.SequentialCodeIncrement = 3;
  AdvanceSequentialCodes();
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000103");
  EXPECT_STREQ(Shared.config.Code[1].c_str(), "0000200");
  EXPECT_STREQ(Shared.config.Code[2].c_str(), "0000300");
  EXPECT_STREQ(Shared.config.Code[3].c_str(), "       ");
}

// Only the digits at the end of the text count, and their leading zeros are kept, so AB007 gives
// AB008. Trailing blanks are dropped first. The field holds ten characters, which decides whether
// a carry adds a digit or is lost.
TEST_F(CodeChecks, InventoryNumberAdvance) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "1"},
      {"LOT", "LOT1"},
      {"AB007", "AB008"},
      {"AB007   ", "AB008"},
      {"X9", "X10"},
      {"AB99", "AB100"},             // the run grows while the field has room
      {"ABCDEFGH99", "ABCDEFGH00"},  // a full field wraps the run
      {"ABCDEFGHIJ", "ABCDEFGHI1"},  // a full field without digits
      {"A-0001", "A-0002"},
      {"0123456789", "0123456790"},
      {"0999999999", "1000000000"},  // ten digits: the first is a carry digit
      {"9999999999", "0000000000"},
      {"999999999", "1000000000"},  // nine digits grow into the tenth place
  };
  for (const auto& c : cases) {
    Shared.config.InventoryControlNumber.Set(c.before);
    AdvanceInventoryNumber();
    EXPECT_STREQ(Shared.config.InventoryControlNumber.c_str(), c.after) << c.before;
  }
}

}  // namespace
