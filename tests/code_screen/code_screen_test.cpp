// The Code screen run headless: drawing, navigation, code entry and the checks made when it is
// left.
#include "screens/code_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "freq/config_tuning.h"
#include "model/code_rules.h"
#include "ops/pager_operations.h"
#include "screens/editor_screens.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Drives the whole Code screen from queued keys and checks what was drawn, which field had the
// focus and what the shared configuration holds afterwards. A hook runs at each key read and
// stores the screen, the key and the focused field, so index k in those records is the state just
// before key k takes effect. The focus is found by looking for the editing colour at the known
// place of each field. A key script must also hold the keys that close messages. F9 ends many
// scripts because it leaves even when the codes would fail the checks made for the other leaving
// keys.
struct FieldPlace {
  int field, row, col;
};

// Where each field's value sits on a pager of type 33.
constexpr FieldPlace kPlaces[] = {
    {1, 7, 32},   {21, 8, 32},  {2, 9, 32},   {3, 10, 32},  {22, 10, 62}, {4, 11, 32},
    {5, 14, 32},  {6, 17, 32},  {7, 18, 32},  {8, 19, 32},  {9, 14, 44},  {10, 17, 44},
    {11, 18, 44}, {12, 19, 44}, {13, 14, 56}, {14, 17, 56}, {15, 18, 56}, {16, 19, 56},
    {17, 14, 68}, {18, 17, 68}, {19, 18, 68}, {20, 19, 68}, {23, 20, 32}, {24, 20, 44},
    {25, 20, 56}, {26, 20, 68},
};

// Extends the recorder of the base fixture with the focused field. The table has to match the
// screen layout, since a field drawn elsewhere would be recorded as -1.
struct CodeScreenTest : EditorScreenTest {
  // The field being edited at each key read: the one whose value shows in the editing role.
  std::vector<int> fields;

  void SetUp() override {
    EditorScreenTest::SetUp();
    // This hook takes the place of the one the base fixture installed, so it has to fill seen and
    // keys itself or SeenAt would find nothing.
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
      // Stays -1 when no listed place has the editing colour.
      int at = -1;
      for (const FieldPlace& p : kPlaces) {
        if (HeadlessAttr(p.row, p.col) == AttrEditing()) at = p.field;
      }
      fields.push_back(at);
    });
  }

  // Returns the key that closed the screen. The check for left-over keys catches a screen that
  // closed early or a message that did not appear, as either would leave part of the script
  // unread.
  int Run(std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    int key = RunCodeScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
};

TEST_F(CodeScreenTest, DrawsLabelsValuesAndCaptions) {
  Shared.config.SerialNumber.Set("SN0042");
  SetCode(0, "0000100", "TXAX", 0);
  Shared.config.CodePriority[0].Set("YYYY");
  Run({kKeyF9});
  const auto& screen = seen[0];
  EXPECT_TRUE(RowsContain(screen, "Main:Code;"));
  EXPECT_EQ(screen[6].substr(4, 10), "Serial No.");
  EXPECT_EQ(screen[6].substr(32, 6), "SN0042");
  // The partition of 10 set by the fixture is the personal share, and maildrop gets the rest of
  // the 32K: 32 - 10 = 22.
  EXPECT_EQ(screen[6].substr(48, 29), "Total Personal Memory [  10K]");
  EXPECT_EQ(screen[7].substr(48, 29), "Total Maildrop Memory [  22K]");
  EXPECT_EQ(screen[13].substr(32, 42), "Code A      Code B      Code C      Code D");
  EXPECT_EQ(screen[14].substr(32, 7), "0000100");
  EXPECT_EQ(screen[14].substr(44, 7), "None   ");
  EXPECT_EQ(screen[17].substr(4, 18), "Functions  T,N,A,X");
  // Priorities of inactive functions show as "." and are stored as "N".
  EXPECT_EQ(screen[18].substr(32, 4), "Y.Y.");
  // The functions are TXAX, so the second and fourth priorities are forced from Y to N while the
  // first and third keep their Y.
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "YNYN");
  EXPECT_EQ(screen[19].substr(32, 10), "Individual");
  EXPECT_EQ(screen[20].substr(4, 21), "Maildrop History  Y,N");
  EXPECT_EQ(screen[23].substr(10, 3), "PGM");
  EXPECT_EQ(screen[24].substr(9, 5), "PAGER");
  EXPECT_EQ(screen[23].substr(17, 4), "    ");  // its own key has no caption
  EXPECT_EQ(screen[23].substr(24, 6), "PROMPT");
  EXPECT_EQ(screen[23].substr(56, 8), "FEATURES");
  EXPECT_EQ(screen[23].substr(50, 3), "   ");  // no source-specific sets on type 33
  EXPECT_EQ(screen[2].substr(41, 19), "PgDn to other menu.");
  EXPECT_EQ(screen[1].substr(41, 25), "Enter characters.        ");
  EXPECT_EQ(fields[0], 1);  // editing starts on the inventory number
}

TEST_F(CodeScreenTest, SequentialModeHidesTheSerialNumberAndShowsTheIncrement) {
  Shared.identity.SequentialMode = true;
  Shared.identity.PagerType = 32;
  Shared.config.SerialNumber.Set("SN0042");
  Shared.config.SequentialCodeIncrement = 0;  // out of range: reset to 1
  Run({kKeyF9});
  const auto& screen = seen[0];
  EXPECT_FALSE(RowsContain(screen, "Serial No."));
  EXPECT_FALSE(RowsContain(screen, "SN0042"));
  EXPECT_FALSE(RowsContain(screen, "Total Personal Memory"));
  EXPECT_FALSE(RowsContain(screen, "Maildrop History"));
  EXPECT_EQ(screen[13].substr(2, 29), "Sequential Code Increment [1]");
  EXPECT_EQ(screen[14].substr(2, 17), "(ALT-H to change)");
  EXPECT_EQ(screen[20].substr(4, 9), "Code Type");  // row 20 on type 32
  EXPECT_EQ(screen[24].substr(6, 10), "SEQUENTIAL");
}

TEST_F(CodeScreenTest, EmptyFrequencyStartsAsZero) {
  Shared.config.Frequency.Set("");
  Run({kKeyF9});
  EXPECT_STREQ(Shared.config.Frequency.c_str(), "000.0000");
}

// A slot's other fields are visited only when it holds a code, so blank slots B and D give just 9
// and 17. Slot C adds 25 as a maildrop code. Both directions wrap to field 1 after 17 moves.
TEST_F(CodeScreenTest, ForwardAndBackwardOrder) {
  SetCode(0, "0000100");             // A: Individual
  SetCode(2, "0000300", "NAXX", 2);  // C: Mail Drop with history (large memory)
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
                    kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
                    kKeyDown});
  for (int k = 0; k < 17; ++k) HeadlessPushKey(kKeyUp);
  HeadlessPushKey(kKeyF9);
  RunCodeScreen();
  const std::vector<int> forward = {1, 21, 2, 3, 4, 22, 5, 6, 7, 8, 9, 13, 14, 15, 16, 25, 17, 1};
  // This is not the forward list reversed: going up from 5 reaches 4 before 22, while going down
  // also reaches 4 before 22. Field 22 shares row 10 with field 3, and field 4 is on the row
  // below.
  const std::vector<int> backward = {1, 17, 25, 16, 15, 14, 13, 9, 8, 7, 6, 5, 4, 22, 3, 2, 21, 1};
  // Entry 17 is both the last forward stop and the first backward one, so the two ranges overlap
  // by one.
  EXPECT_EQ(std::vector<int>(fields.begin(), fields.begin() + 18), forward);
  EXPECT_EQ(std::vector<int>(fields.begin() + 17, fields.end()), backward);
}

TEST_F(CodeScreenTest, HomeAndEnd) {
  const struct {
    const char* codeD;
    int typeD;
    bool largeMemory;
    int end;
  } cases[] = {
      {"       ", 0, true, 17},   // a blank code: its code field
      {"0000400", 0, true, 20},   // its code type
      {"0000400", 2, true, 26},   // a Mail Drop code with large memory: its history
      {"0000400", 2, false, 20},  // no history without large memory
  };
  for (const auto& c : cases) {
    // The records keep growing over several runs in one test, so they are cleared to make index 1
    // mean the state after End in this run.
    fields.clear();
    SetCode(3, c.codeD, "NAXX", c.typeD);
    Shared.identity.LargeMemory = c.largeMemory;
    Run({kKeyEnd, kKeyHome, kKeyF9});
    EXPECT_EQ(fields[1], c.end) << c.codeD << " " << c.typeD;
    EXPECT_EQ(fields[2], 1);
  }
}

TEST_F(CodeScreenTest, NoMaildropHistoryOnTypes32And35) {
  SetCode(0, "0000100", "NAXX", 2);
  for (int type : {32, 35}) {
    fields.clear();
    Shared.identity.PagerType = static_cast<uint16_t>(type);
    Run({kKeyEnd, kKeyF9});
    EXPECT_EQ(fields[1], 17) << type;  // slot D is blank; no history field anywhere
  }
}

// The slot is set up as type 0 with priorities, and the screen must turn it into maildrop without
// priorities by itself. Slot A is blank, so the seventh move goes from 5 to 9 and the eighth
// reaches the functions of code B.
TEST_F(CodeScreenTest, CodeBOnType35IsTheFixedMaildropSource) {
  Shared.identity.PagerType = 35;
  SetCode(1, "0000200", "IIII", 0);
  Shared.config.CodePriority[1].Set("YYYY");
  // From code B: its functions, then straight on to code C.
  HeadlessPushKeys(
      {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyF9});
  RunCodeScreen();
  EXPECT_EQ(fields[6], 5);
  EXPECT_EQ(fields[7], 9);
  EXPECT_EQ(fields[8], 10);
  EXPECT_EQ(Shared.config.CodeType[1], 2);
  EXPECT_STREQ(Shared.config.CodePriority[1].c_str(), "NNNN");
  // The first recorded screen already shows the forced type, so it is corrected before any key is
  // read.
  EXPECT_EQ(seen[0][19].substr(44, 10), "Mail Drop ");
}

TEST_F(CodeScreenTest, TypedCodeGetsLeadingZeros) {
  // Down to code A (six moves), type 8, move on.
  HeadlessPushKeys(
      {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, '8', kKeyDown, kKeyF9});
  RunCodeScreen();
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000008");
  // The typed digit leaves the focus on the code. The zeros and the move to the functions come
  // with the next key, when the field is left.
  EXPECT_EQ(fields[7], 5);
  EXPECT_EQ(fields[8], 6);  // the code now has functions
  EXPECT_EQ(seen[8][14].substr(32, 7), "0000008");
}

// Leaving the field with 7 shows the error at key 8, Enter closes it, and key 9 finds the same
// field with its text unpadded. F9 then leaves although the code is still invalid.
TEST_F(CodeScreenTest, InvalidTypedCodeStaysAsTyped) {
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, '7', kKeyDown,
                    kKeyEnter, kKeyF9});
  RunCodeScreen();
  EXPECT_TRUE(SeenAt(8, "ERROR: Invalid POCSAG code."));
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "7");
  EXPECT_EQ(fields[9], 5);  // still on code A
}

// Space puts back the whole slot, not only the code: functions, priorities and type return to the
// same values ClearCodeSlot gives on this pager.
TEST_F(CodeScreenTest, SpaceResetsTheSlot) {
  SetCode(0, "0000100", "XXAX", 1);
  Shared.config.CodePriority[0].Set("YYYY");
  HeadlessPushKeys(
      {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeySpace, kKeyDown, kKeyF9});
  RunCodeScreen();
  EXPECT_TRUE(SeenAt(6, "Press SPACE BAR to reset."));
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "       ");
  EXPECT_STREQ(Shared.config.CodeFunctions[0].c_str(), "TNAA");
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "NNNN");
  EXPECT_EQ(Shared.config.CodeType[0], 0);
  EXPECT_EQ(seen[8][14].substr(32, 7), "None   ");  // once the field is left
  EXPECT_EQ(fields[8], 9);                          // a blank code skips its functions
}

TEST_F(CodeScreenTest, FunctionHints) {
  SetCode(0, "0000100");
  Shared.identity.PagerLanguage = 1;
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyF9});
  RunCodeScreen();
  const auto& screen = seen[7];
  EXPECT_EQ(fields[7], 6);
  EXPECT_EQ(screen[1].substr(41, 25), "Enter characters.        ");
  EXPECT_EQ(screen[3].substr(41, 28), "T=Tone | A=Alpha | N=Numeric");
  EXPECT_EQ(screen[4].substr(41, 11), "X=Inactive ");
  EXPECT_EQ(screen[4].substr(54, 8), "| I=Ideo");
  EXPECT_EQ(screen[17].substr(15, 9), "T,N,A,I,X");
}

// Each refused letter beeps and leaves the cursor where it was, so the x still lands on the first
// position. It is stored in upper case, turning TNAA into XNAA.
TEST_F(CodeScreenTest, FunctionLettersAreLimited) {
  SetCode(0, "0000100");
  // "I" needs a pager with an ideographic ROM; "Q" is never a function.
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, 'i', 'q',
                    'x', kKeyF9});
  RunCodeScreen();
  EXPECT_STREQ(Shared.config.CodeFunctions[0].c_str(), "XNAA");
  EXPECT_EQ(HeadlessBeeps(), 2);
}

// The increment runs from 1 to 8 and then wraps, so 7 becomes 8 and then 1. Each new value is
// already drawn when the following key is read.
TEST_F(CodeScreenTest, AltHStepsTheIncrementCyclically) {
  Shared.identity.SequentialMode = true;
  Shared.config.SequentialCodeIncrement = 7;
  Run({kKeyAltH, kKeyAltH, kKeyF9});
  EXPECT_EQ(seen[1][13].substr(2, 29), "Sequential Code Increment [8]");
  EXPECT_EQ(seen[2][13].substr(2, 29), "Sequential Code Increment [1]");
  EXPECT_EQ(Shared.config.SequentialCodeIncrement, 1);
}

// The same key is refused with a beep on the default pager and closes the screen once the type is
// 36 and the sets are enabled.
TEST_F(CodeScreenTest, F7OnlyWithSourceSpecificSets) {
  SetCode(0, "0000100");
  EXPECT_EQ(Run({kKeyF7, kKeyF9}), kKeyF9);
  EXPECT_EQ(HeadlessBeeps(), 1);  // "Invalid Key"
  Shared.identity.PagerType = 36;
  Shared.config.SourceSpecificCharSetsEnabled = 1;
  EXPECT_EQ(Run({kKeyF7}), kKeyF7);
}

TEST_F(CodeScreenTest, OtherKeysAreInvalid) {
  EXPECT_EQ(Run({kKeyF3, kKeyPgUp, kKeyF9}), kKeyF9);
  EXPECT_EQ(HeadlessBeeps(), 2);
}

// ---- Leaving ----

TEST_F(CodeScreenTest, LeavingKeysPassTheChecks) {
  // The code is put back to its short form for each key, so the padded result proves that this key
  // ran the checks. No second key is queued, so a message would upset the script.
  for (int key : {kKeyEsc, kKeyF4, kKeyF5, kKeyF6, kKeyF8, kKeyF10, kKeyPgDn}) {
    SetCode(0, "100");
    EXPECT_EQ(Run({key}), key);
    EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000100");
  }
}

// F2 programs the pager once the checks pass; here the program flow itself refuses (no active
// code), so no pager is needed.
TEST_F(CodeScreenTest, F2ProgramsThenLeavesOrStaysInASequentialRun) {
  SetCode(0, "100", "XXXX");
  // Outside a sequential run the screen closes with F2 even though programming was refused. Enter
  // only closes the error message.
  EXPECT_EQ(Run({kKeyF2, kKeyEnter}), kKeyF2);
  EXPECT_TRUE(SeenAt(1, "ERROR: No active code selected."));
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000100");  // checked before programming
  EXPECT_EQ(ProgramIdentityChanged, nullptr);

  // SeenAt counts from the start of the records, so they are emptied before the second run.
  seen.clear();
  Shared.identity.SequentialMode = true;
  EXPECT_EQ(Run({kKeyF2, kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(SeenAt(1, "ERROR: No active code selected."));
  EXPECT_TRUE(SeenAt(2, "Main:Code;"));                    // the screen stays for the next pager
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000100");  // nothing programmed, no advance
  EXPECT_EQ(ProgramIdentityChanged, nullptr);
}

// PgDn is turned down and the screen goes on reading keys. F9 then leaves with the duplicates
// still in place.
TEST_F(CodeScreenTest, DuplicateCodesKeepTheScreen) {
  SetCode(0, "123");
  SetCode(1, "0000123");
  EXPECT_EQ(Run({kKeyPgDn, kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(SeenAt(1, "ERROR: Duplicate codes exist."));
}

// The frame is the code modulo 8: 16, 17 and 18 give 0, 1 and 2. Three different frames bring up
// the message, but once it is closed the original PgDn still leaves.
TEST_F(CodeScreenTest, ThreeFramesOnlyWarn) {
  SetCode(0, "0000016");  // frame 0
  SetCode(1, "0000017");  // frame 1
  SetCode(2, "0000018");  // frame 2
  EXPECT_EQ(Run({kKeyPgDn, kKeyEnter}), kKeyPgDn);
  EXPECT_TRUE(SeenAt(1, "Warning: You have entered more than 2 frames."));
  EXPECT_TRUE(SeenAt(1, "This will reduce the battery life of the pager."));
}

// Frames are counted, not codes: 16 and 24 both give 0 and 17 gives 1, so three codes use two
// frames. The single key in the script shows that no message waited.
TEST_F(CodeScreenTest, TwoFramesGiveNoWarning) {
  SetCode(0, "0000016");
  SetCode(1, "0000024");  // frame 0 again
  SetCode(2, "0000017");
  EXPECT_EQ(Run({kKeyPgDn}), kKeyPgDn);
}

// The first function is T and the type is 2, a pair that keeps the screen open. Other maildrop
// tests use NAXX to stay clear of this refusal.
TEST_F(CodeScreenTest, MaildropCodeWithToneCannotBeLeft) {
  SetCode(0, "0000100", "TNAA", 2);
  EXPECT_EQ(Run({kKeyPgDn, kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(SeenAt(1, "ERROR: Pager does not support a maildrop source with a tone "));
  // The adjustments made before the refusal stay.
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "NNNN");
}

TEST_F(CodeScreenTest, DeafModeClearsAlerts) {
  SetCode(0, "0000100");
  PagerConfig& c = Shared.config;
  // Operating mode 1 is the deaf mode. The alert settings start at values the check has to change,
  // so each assertion sees a real write.
  c.OperatingMode = 1;
  c.EnableMaildropAlert = 1;
  c.OutOfRangeAlert = 0;
  c.UserChangeableAlertMode = 1;
  c.UserSelectableAlerts = 1;
  c.ProgrammablePleasingAlert = 1;
  memset(c.PleasingAlertNotes, 0x11, sizeof c.PleasingAlertNotes);
  EXPECT_EQ(Run({kKeyPgDn}), kKeyPgDn);
  EXPECT_EQ(c.EnableMaildropAlert, 0);
  // This one goes the other way, from 0 to 1, while the other settings are cleared.
  EXPECT_EQ(c.OutOfRangeAlert, 1);
  EXPECT_EQ(c.UserChangeableAlertMode, 0);
  EXPECT_EQ(c.UserSelectableAlerts, 0);
  EXPECT_EQ(c.ProgrammablePleasingAlert, 0);
  // Every note byte is replaced by 0xE9 and none keeps the 0x11 filled in above.
  for (uint8_t note : c.PleasingAlertNotes) EXPECT_EQ(note, 0xE9);
}

TEST_F(CodeScreenTest, StandardModeKeepsAlerts) {
  SetCode(0, "0000100");
  Shared.config.EnableMaildropAlert = 1;
  Run({kKeyPgDn});
  EXPECT_EQ(Shared.config.EnableMaildropAlert, 1);
}

// The only code is maildrop, so no personal code exists and the four settings that depend on one
// are zeroed. The screen is left without a message.
TEST_F(CodeScreenTest, NoPersonalCodeClearsPersonalFeatures) {
  SetCode(0, "0000100", "NAXX", 2);
  PagerConfig& c = Shared.config;
  c.DuplicateMessageDetection = c.PersonalMessageNotebook = c.SourceIndependentDuplication = 1;
  c.SequentialLockoutPeriod = 4;
  EXPECT_EQ(Run({kKeyPgDn}), kKeyPgDn);
  EXPECT_EQ(c.DuplicateMessageDetection, 0);
  EXPECT_EQ(c.PersonalMessageNotebook, 0);
  EXPECT_EQ(c.SourceIndependentDuplication, 0);
  EXPECT_EQ(c.SequentialLockoutPeriod, 0);
}

// Each type loses what it cannot use: the maildrop slot loses its priorities and keeps its
// history, and the individual slot loses its history.
TEST_F(CodeScreenTest, PriorityAndHistoryFollowTheCodeType) {
  SetCode(0, "0000100", "NAXX", 2);
  SetCode(1, "0000200", "TNAA", 0);
  Shared.config.CodePriority[0].Set("YYNN");
  Shared.config.MaildropHistory[0].Set("YYNN");
  Shared.config.MaildropHistory[1].Set("YYYY");
  Run({kKeyPgDn});
  EXPECT_STREQ(Shared.config.CodePriority[0].c_str(), "NNNN");
  EXPECT_STREQ(Shared.config.MaildropHistory[0].c_str(), "YYNN");
  EXPECT_STREQ(Shared.config.MaildropHistory[1].c_str(), "NNNN");
}

TEST_F(CodeScreenTest, NumericRetentionNeedsANumericFunction) {
  SetCode(0, "0000100", "TAXX");
  Shared.config.RetainErroredNumericMsg = 1;
  Run({kKeyPgDn});
  EXPECT_EQ(Shared.config.RetainErroredNumericMsg, 0);
  SetCode(0, "0000100", "TNXX");
  // The first run cleared the setting, so it is set again to show that a numeric function lets it
  // survive.
  Shared.config.RetainErroredNumericMsg = 1;
  Run({kKeyPgDn});
  EXPECT_EQ(Shared.config.RetainErroredNumericMsg, 1);
}

// The two letters are in different slots, so the rule looks across all personal codes. It applies
// only with this firmware feature, as IdeographicRuleNeedsTheFirmwareFeature shows with the same
// codes.
TEST_F(CodeScreenTest, IdeographicAndAlphaTogetherAreRefused) {
  Shared.identity.PagerLanguage = 1;
  Shared.identity.FirmwareFeatures[kR0101] = true;
  SetCode(0, "0000100", "IXXX", 0);
  SetCode(1, "0000200", "AXXX", 1);
  EXPECT_EQ(Run({kKeyPgDn, kKeyEnter, kKeyF9}), kKeyF9);
  EXPECT_TRUE(SeenAt(1, "ERROR : Not allowed to select personal message type with"));
}

TEST_F(CodeScreenTest, IdeographicNumericCannedMessages) {
  const struct {
    uint16_t language;
    const char* functionsA;
    const char* functionsB;
    int16_t before, after;
  } cases[] = {
      {1, "IXXX", "NXXX", 0, 1},  // ideographic and numeric, Traditional Chinese
      {2, "INXX", "XXXX", 0, 2},  // other ideographic ROMs
      {1, "ANXX", "XXXX", 2, 0},  // alpha and numeric without ideographic
      {1, "TXXX", "XXXX", 2, 2},  // neither: unchanged
  };
  for (const auto& c : cases) {
    Shared.identity.PagerLanguage = c.language;
    Shared.identity.FirmwareFeatures[kR0104] = true;
    SetCode(0, "0000100", c.functionsA, 0);
    SetCode(1, "0000200", c.functionsB, 0);
    Shared.config.IdeoNumericCannedMsgs = c.before;
    EXPECT_EQ(Run({kKeyPgDn}), kKeyPgDn);
    EXPECT_EQ(Shared.config.IdeoNumericCannedMsgs, c.after) << c.functionsA << c.functionsB;
  }
}

TEST_F(CodeScreenTest, IdeographicRuleNeedsTheFirmwareFeature) {
  Shared.identity.PagerLanguage = 1;
  SetCode(0, "0000100", "IXXX", 0);
  SetCode(1, "0000200", "AXXX", 1);
  EXPECT_EQ(Run({kKeyPgDn}), kKeyPgDn);
}

// What counts is the memory left beside the personal partition. On type 33, 32 - 32 and 8 - 8
// leave nothing and are refused, while 32 - 26 leaves 6 and 8 - 5 leaves 3. Type 32 passes even
// with nothing left.
TEST_F(CodeScreenTest, MaildropNeedsMaildropMemory) {
  const struct {
    uint16_t type, memory;
    int16_t partition;
    bool refused;
  } cases[] = {
      {33, 32, 32, true}, {33, 8, 8, true},    {33, 32, 26, false},
      {33, 8, 5, false},  {32, 32, 32, false},
  };
  for (const auto& c : cases) {
    Shared.identity.PagerType = c.type;
    Shared.identity.MemorySizeK = c.memory;
    Shared.config.MemoryPartition = c.partition;
    SetCode(0, "0000100", "NAXX", 2);
    seen.clear();
    if (c.refused) {
      // The text says warning, but unlike the one about frames it keeps the screen open, so F9 is
      // needed to leave.
      EXPECT_EQ(Run({kKeyPgDn, kKeyEnter, kKeyF9}), kKeyF9);
      EXPECT_TRUE(SeenAt(1, "WARNING: Pager does not have memory allocated for Maildrop. "));
    } else {
      EXPECT_EQ(Run({kKeyPgDn}), kKeyPgDn) << c.type << " " << c.partition;
    }
  }
}

// The fixture sets both frequencies to 152.8400, so changing one makes them differ. That
// difference triggers the tuning, and the decoded copy then takes the new value.
TEST_F(CodeScreenTest, ChangedFrequencyRetunesTheReceiver) {
  SetCode(0, "0000100");
  Shared.config.Frequency.Set("280.0125");
  Shared.config.ReceiverTuning = 7;
  Run({kKeyPgDn});
  EXPECT_EQ(Shared.config.ReceiverTuningRecompute, 1);
  EXPECT_STREQ(Shared.config.DecodedFrequency.c_str(), "280.0125");
  // Kept before UpdateReceiverTuning is called again, so the value left by the screen is compared
  // with a separate computation.
  const int16_t tuned = Shared.config.ReceiverTuning;
  EXPECT_EQ(tuned, UpdateReceiverTuning());
  EXPECT_NE(tuned, 7);
}

TEST_F(CodeScreenTest, UnchangedReceiverKeepsItsTuning) {
  SetCode(0, "0000100");
  Shared.config.ReceiverTuning = 7;
  Run({kKeyPgDn});
  EXPECT_EQ(Shared.config.ReceiverTuningRecompute, 0);
  EXPECT_EQ(Shared.config.ReceiverTuning, 7);
}

// The frequency differs just as in the retuning test, so the inactive functions alone hold the
// computation back.
TEST_F(CodeScreenTest, NoTuningWithoutAnActiveCode) {
  SetCode(0, "0000100", "XXXX");
  Shared.config.Frequency.Set("280.0125");
  Shared.config.ReceiverTuning = 7;
  Run({kKeyPgDn});
  EXPECT_EQ(Shared.config.ReceiverTuningRecompute, 0);
  EXPECT_EQ(Shared.config.ReceiverTuning, 7);
}

TEST_F(CodeScreenTest, SlowTuningShowsAPleaseWaitBox) {
  SetCoprocessorPresent(false);
  SetCode(0, "0000100");
  Shared.config.Frequency.Set("280.0125");
  const std::string before = HeadlessRow(11);
  // Without a coprocessor the box waits for a key when the work is done, so Enter is queued after
  // PgDn. At that read both the progress line and Done are on the screen.
  Run({kKeyPgDn, kKeyEnter});
  // The fixture does not restore this setting, so it is put back right after the run, before any
  // check.
  SetCoprocessorPresent(true);
  EXPECT_TRUE(SeenAt(1, "Calculating the spur frequency."));
  EXPECT_TRUE(SeenAt(1, "Done !!"));
  EXPECT_TRUE(SeenAt(1, "Press any key to continue."));
  EXPECT_FALSE(ScreenContains("Calculating the spur frequency."));
  EXPECT_EQ(Shared.config.ReceiverTuningRecompute, 1);
}

TEST_F(CodeScreenTest, SlowTuningWithoutMemorySkipsTheRecomputation) {
  SetCoprocessorPresent(false);
  SetCode(0, "0000100");
  Shared.config.Frequency.Set("280.0125");
  Shared.config.ReceiverTuning = 7;
  // Only a request of exactly 4 * 41 * 2 = 328 bytes fails, so the screen can still get memory of
  // other sizes. The fixture removes the hook afterwards.
  SetAllocationFailureHook([](long bytes) { return bytes == 4 * 41 * 2; });
  // The message takes the Enter and the screen still closes without F9, so running out of memory
  // skips the tuning but does not block leaving.
  Run({kKeyPgDn, kKeyEnter});
  SetCoprocessorPresent(true);
  EXPECT_TRUE(SeenAt(1, "ERROR : Out of memory"));
  EXPECT_EQ(Shared.config.ReceiverTuning, 7);
  EXPECT_EQ(Shared.config.ReceiverTuningRecompute, 0);
}

TEST_F(CodeScreenTest, UnsynthesizableFrequencyIsRefused) {
  Shared.config.ReceiverType = 1;  // Synthesized
  // The decoded type is set to match, so the receiver type counts as unchanged.
  Shared.config.DecodedReceiverType = 1;
  Shared.config.Frequency.Set("152.0025");
  // Down past the receiver type to the frequency, then on: refused, the field stays.
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyEnter, kKeyF9});
  RunCodeScreen();
  EXPECT_EQ(seen[3][10].substr(32, 11), "Synthesized");
  EXPECT_EQ(Shared.config.ReceiverType, 1);  // passing the field keeps the pager's receiver
  EXPECT_EQ(fields[4], 4);
  EXPECT_TRUE(SeenAt(5, "ERROR: Frequency is not synthesizable."));
  EXPECT_EQ(fields[6], 4);
}

// The same path with a frequency 5 kHz higher needs only one Enter, and the focus moves on to
// field 22.
TEST_F(CodeScreenTest, SynthesizableFrequencyIsTaken) {
  Shared.config.ReceiverType = 1;
  Shared.config.DecodedReceiverType = 1;
  Shared.config.Frequency.Set("152.0075");
  HeadlessPushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyF9});
  RunCodeScreen();
  EXPECT_EQ(fields[5], 22);
}

}  // namespace
