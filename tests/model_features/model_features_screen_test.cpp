// The model features screen: its labels and values, which fields each source may use, the
// walks that open the subaddress editor, the rule messages and the encryption key check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model_features_fixture.h"
#include "platform/headless.h"
#include "ui/keyboard.h"

namespace {

using Fields = std::vector<std::string>;

constexpr const char* kNone = "     None          ";

// A source row from column 22: the four flags at 22, 32, 42, 52 and the summary at 59.
std::string Values(const char* cmd, const char* superMail, const char* rdLink, const char* timeDate,
                   const char* summary) {
  std::string row(56, ' ');
  row.replace(0, 3, cmd);
  row.replace(10, 3, superMail);
  row.replace(20, 3, rdLink);
  row.replace(30, 3, timeDate);
  row.replace(37, 19, summary);
  return row;
}

TEST_F(ModelFeaturesTest, LabelsValuesAndTheFieldsASourceMayNotUse) {
  PagerConfig& c = Shared.config;
  // A tone source with features left over: cleared as soon as the screen opens.
  SetList(0, {"AB", "CD"});
  c.SourceRdLink[0] = 1;
  c.SourceTimeDate[0] = 1;
  c.SourceCmdDecode[0] = 1;
  c.SourceRdLink[4] = 1;  // an Individual code's alpha source has CmdDecode only
  c.SourceTimeDate[5] = 1;
  c.EncryptionKey[1].Set("1F");
  c.FirstUnreadMessage = 1;
  EXPECT_EQ(Run({kKeyEsc}), kKeyEsc);
  const std::vector<std::string>& s = seen[0];
  EXPECT_EQ(s[1].substr(1, 31), "Main:Tessaraline Q7 Features;  ");
  EXPECT_EQ(s[1].substr(41, 38), "Use SPACE BAR to select.              ");
  EXPECT_EQ(s[2].substr(41, 38), "PgUp & PgDn to other menu.            ");
  EXPECT_EQ(s[5].substr(3, 6), "Source");
  EXPECT_EQ(s[5].substr(12, 5), "Funct");
  EXPECT_EQ(s[5].substr(19, 9), "CmdDecode");
  EXPECT_EQ(s[5].substr(30, 9), "SuperMail");
  EXPECT_EQ(s[5].substr(41, 6), "RdLink");
  EXPECT_EQ(s[5].substr(49, 9), "Time/Date");
  EXPECT_EQ(s[5].substr(62, 12), "SubAddresses");
  EXPECT_EQ(s[6].substr(2, 13), "1  Code A   T");
  EXPECT_EQ(s[9].substr(2, 13), "4__Code A   X");
  EXPECT_EQ(s[15].substr(2, 13), "10 Code C   N");
  EXPECT_EQ(s[21].substr(2, 13), "16_Code D   A");
  // Tone source: nothing.
  EXPECT_EQ(s[6].substr(22, 56), Values(" - ", " - ", " - ", " - ", kNone));
  // Mail Drop alpha source without SuperMail: CmdDecode and SuperMail only.
  EXPECT_EQ(s[8].substr(22, 56), Values("No ", "No ", " - ", " - ", kNone));
  // Individual alpha source: CmdDecode only.
  EXPECT_EQ(s[10].substr(22, 56), Values("No ", " - ", " - ", " - ", kNone));
  EXPECT_EQ(s[22].substr(5, 34), "Encryption Keys 1->4:  00 1F 00 00");
  EXPECT_EQ(s[22].substr(45, 25), "First Unread Message: Yes");
  // The tall frame: no key captions, F1 and F10 on row 24.
  EXPECT_EQ(s[24].substr(2, 9), "F1 - HELP");
  EXPECT_EQ(s[24].substr(67, 10), "F10 - EXIT");
  EXPECT_FALSE(RowsContain({s[23]}, "PGM"));
  EXPECT_EQ(at[0], "f11");  // the first field a source may use: source 3's CmdDecode
  EXPECT_EQ(c.SourceSubaddressCount[0], 0);
  EXPECT_EQ(Slot(0, 1), "\x1A\x1A");
  EXPECT_EQ(c.SourceRdLink[0], 0);
  EXPECT_EQ(c.SourceTimeDate[0], 0);
  EXPECT_EQ(c.SourceCmdDecode[0], 1);  // kept, only not shown
  EXPECT_EQ(c.SourceRdLink[4], 0);
  EXPECT_EQ(c.SourceTimeDate[5], 0);
}

TEST_F(ModelFeaturesTest, NavigationVisitsOnlyTheFieldsThatApply) {
  Run({kKeyTab, kKeyTab,      kKeyTab,  kKeyTab, kKeyTab,  kKeyTab,  kKeyTab,   kKeyTab,  kKeyTab,
       kKeyTab, kKeyTab,      kKeyTab,  kKeyTab, kKeyTab,  kKeyTab,  kKeyTab,   kKeyTab,  kKeyTab,
       kKeyTab, kKeyTab,      kKeyTab,  kKeyTab, kKeyTab,  // round to source 3's CmdDecode
       kKeyUp,  kKeyShiftTab, kKeyHome, kKeyEnd, kKeyLeft, kKeyHome, kKeyRight, kKeyLeft, kKeyEsc});
  const Fields expected = {"f11", "f12", "f16", "f17", "f21", "f26", "f31", "f36",
                           "f51", "f56", "f61", "f62", "f66", "f67", "f71", "f72",
                           "f76", "f77", "f81", "f82", "f83", "f84", "f85", "f11",
                           "f85", "f84", "f11", "f85", "f84", "f11", "f12", "f11"};
  EXPECT_EQ(at, expected);
}

TEST_F(ModelFeaturesTest, SuperMailOpensTheRestAndTimeDateLeadsIntoTheSubaddresses) {
  PagerConfig& c = Shared.config;
  // Source 3: SuperMail Yes, then past RdLink and Time/Date into its subaddress editor, one
  // entry, F10; the cursor goes on to the next row's CmdDecode.
  Run({kKeyTab, kKeySpace, kKeyTab, kKeyTab, kKeyTab, 'A', 'B', kKeyEnter, kKeyF10, kKeyEsc});
  const Fields expected = {"f11", "f12", "f12", "f13", "f14", "s1", "s1", "s1", "s2", "f16"};
  EXPECT_EQ(at, expected);
  EXPECT_EQ(SeenText(1, 8, 42, 3), " - ");
  EXPECT_EQ(SeenText(2, 8, 32, 23), "Yes       No        No ");
  EXPECT_EQ(SeenText(5, 1, 1, 27), "Available SubAddresses: 105");
  EXPECT_EQ(SeenText(5, 2, 1, 22), "SubAddresses Used:   0");
  EXPECT_EQ(SeenText(8, 1, 25, 3), "104");  // the counters follow the slots
  EXPECT_EQ(SeenText(8, 2, 20, 3), "  1");
  EXPECT_EQ(SeenText(9, 8, 59, 19), "AB                 ");
  EXPECT_EQ(SeenText(9, 1, 1, 31), "Main:Tessaraline Q7 Features;  ");  // counters gone
  EXPECT_EQ(c.SourceSuperMail[2], 1);
  EXPECT_EQ(c.SourceSubaddressCount[2], 1);
  EXPECT_EQ(Slot(2, 1), "AB");
}

TEST_F(ModelFeaturesTest, ReopeningTurnsSuperMailOffWhereThereAreNoSubaddresses) {
  PagerConfig& c = Shared.config;
  c.SourceSuperMail[2] = 1;  // as a previous visit left it, without subaddresses
  c.SourceRdLink[2] = 1;
  c.SourceTimeDate[2] = 1;
  SetList(12, {"AB"});
  c.SourceRdLink[12] = 1;
  Run({kKeyEsc});  // no rule message on the first pass
  EXPECT_EQ(c.SourceSuperMail[2], 0);
  EXPECT_EQ(c.SourceRdLink[2], 0);
  EXPECT_EQ(c.SourceTimeDate[2], 0);
  EXPECT_EQ(c.SourceSuperMail[12], 1);
  EXPECT_EQ(c.SourceRdLink[12], 1);
  EXPECT_EQ(SeenText(0, 18, 22, 56), Values("No ", "Yes", "Yes", "No ", "AB                 "));
}

TEST_F(ModelFeaturesTest, RuleMessagesSetTheValueBack) {
  PagerConfig& c = Shared.config;
  for (int code = 0; code < 3; ++code) c.CodeFunctions[code].Set("NNNN");
  SetList(12, {"AB"});
  SetList(13, {"CD"});
  c.MaildropHistory[3].Set("NYNN");    // source 14 keeps its maildrop history
  Run({kKeyTab, kKeySpace, kKeyEnter,  // SuperMail No: refused, Enter closes the message
       kKeyTab, kKeyTab, kKeyTab, kKeyF10, kKeyTab, kKeyTab, kKeySpace,
       kKeyEnter,  // ReadLink Yes: refused
       kKeyEsc});
  const Fields expected = {"f61", "f62", "",    "f62", "f63", "f64",
                           "s1",  "f66", "f67", "f68", "",    "f68"};
  EXPECT_EQ(at, expected);
  EXPECT_TRUE(SeenAt(2, "ERROR: The SuperMail feature cannot be disabled when subaddresses"));
  EXPECT_TRUE(SeenAt(10, "ERROR: The ReadLink feature cannot be enabled when Maildrop"));
  EXPECT_EQ(c.SourceSuperMail[12], 1);
  EXPECT_EQ(c.SourceRdLink[13], 0);
  EXPECT_EQ(SeenText(11, 19, 42, 3), "No ");
}

TEST_F(ModelFeaturesTest, BackwardWalksPassTheSubaddressFieldsOfTheRowAbove) {
  SetList(2, {"AB"});
  SetList(15, {"CD"});
  Run({kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyEsc,  // forward into source 3's editor
       kKeyUp, kKeyF10,                              // back from source 4: source 3's editor
       kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyF10, kKeyEsc});
  const Fields expected = {"f11", "f12", "f13", "f14", "s1",  "f16", "s1", "f14",
                           "f85", "f84", "f83", "f82", "f81", "s1",  "f79"};
  EXPECT_EQ(at, expected);
  EXPECT_EQ(SeenText(6, SlotRow(1), SlotCol(1), 4), " AB ");
  EXPECT_EQ(SeenText(13, SlotRow(1), SlotCol(1), 4), " CD ");  // source 16's list
}

TEST_F(ModelFeaturesTest, EncryptionKeysAboveOneFAreRefusedAlsoWhenLeft) {
  PagerConfig& c = Shared.config;
  const int key = Run({kKeyEnd, kKeyShiftTab, '2', 'F', kKeyEnter,
                       kKeyEnter,  // the message of the check after the field
                       kKeyShiftTab, '3', kKeyPgDn,
                       kKeyEnter,  // the message of the check on leaving: the screen stays
                       'G', kKeyEsc});
  EXPECT_EQ(key, kKeyEsc);
  const Fields expected = {"f11", "f85", "f84", "f84", "f84", "",
                           "f85", "f84", "f84", "",    "f84", "f84"};
  EXPECT_EQ(at, expected);
  EXPECT_TRUE(SeenAt(5, "ERROR: Invalid Encryption Key value. Valid selections: $00-$1F."));
  EXPECT_EQ(SeenText(6, 22, 37, 2), "00");
  EXPECT_TRUE(SeenAt(9, "ERROR: Invalid Encryption Key value."));
  EXPECT_EQ(SeenText(10, 22, 37, 2), "00");
  EXPECT_STREQ(c.EncryptionKey[3].c_str(), "00");
  EXPECT_EQ(SeenText(2, 1, 41, 30), "Enter HEX - Valid Range: 00-1F");
}

TEST_F(ModelFeaturesTest, OtherKeysAreRefusedOnTheStatusCellOfTheTallFrame) {
  // The status cell is on row 3, inside the hint box; row 4 is the frame.
  std::vector<std::string> shown;
  HeadlessOnWait([&](uint32_t) { shown.push_back(HeadlessText(3, 41, 11)); });
  Run({kKeyF2, kKeyAltV, kKeyF9, kKeyEnd, kKeyShiftTab, 'G', kKeyEsc});
  HeadlessOnWait(nullptr);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Invalid Key"), 3);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "R02.00.00  "), 1);
  for (const auto& screen : seen) EXPECT_EQ(static_cast<uint8_t>(screen[4][41]), 0xCD);
  EXPECT_EQ(Ui.statusRow, 4);
}

TEST_F(ModelFeaturesTest, CountsAboveTheRoomAreReportedWhenTheScreenOpens) {
  Shared.config.ShowSource = 1;  // room for 41 entries
  SetList(12, std::vector<std::string>(21, "AB"));
  SetList(13, std::vector<std::string>(21, "CD"));
  Run({kKeyEnter, kKeyEsc});
  EXPECT_TRUE(SeenAt(0, "ERROR: You've overlapped the Prompts and Subaddresses codeplug space!"));
  EXPECT_EQ(SeenText(1, 18, 59, 19), "AB,AB,AB,AB,AB,A*  ");
}

}  // namespace
