// Subaddress lists packed downward from the top of the prompt area, the room in byte 220, and
// the source rules that decide which sources keep their features.
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "model_fixture.h"
#include "platform/headless.h"
#include "ui/keyboard.h"

namespace {

// Drives the subaddress packer, unpacker, source rules and whole encoder against one shared
// configuration and byte image. A test calls PrepareEnhanced, which empties the lists, then fills
// some with SetList, runs the model code and reads back both the image bytes and the
// configuration. In the image, lists grow downward from byte 745 at two bytes an entry, with entry
// counts in bytes 202 to 217 and the remaining room in byte 220. Encoding applies the source rules
// before packing, so a list survives only if its source's function and code type allow it.
class SubaddressTest : public ModelTest {
 protected:
  // An enhanced type-33 pager with fixed prompts: the capacity is 41 or 105 entries.
  void PrepareEnhanced(int16_t showSource) {
    Prepare(kPagerType33, 2);
    config().EnhancedFeatures = 1;
    config().IdeographicPrompts = 1;
    config().LatinPrompts = 0;
    // Decides the room: with source prompts shown their 16 runs of 8 bytes (536 to 663) stay
    // reserved, leaving 41 entries; hidden, those 128 bytes add 64 more, making 105.
    config().ShowSource = showSource;
    image()[185] |= 0x02;  // the image says the pager has the model features
    for (int s = 0; s < kSourceCount; ++s) {
      ClearSubaddressList(config().SourceSubaddresses[s]);
      config().SourceSubaddressCount[s] = 0;
    }
  }
  // Sources count from 0 here and slots from 1. Each entry must have at least two characters, and
  // there may be at most 32, since neither is checked. Clearing first keeps entries of a longer,
  // earlier list from staying behind the new ones.
  void SetList(int source, const std::vector<std::string>& entries) {
    FixedText<kSubaddressListWidth>& list = config().SourceSubaddresses[source];
    ClearSubaddressList(list);
    for (size_t k = 0; k < entries.size(); ++k) {
      // Slot k + 1 starts at 3 * (k + 1) - 2, so the first entry fills characters 1 and 2, the
      // second 4 and 5. The separators between them stay as ClearSubaddressList wrote them.
      list.s[3 * (k + 1) - 2] = entries[k][0];
      list.s[3 * (k + 1) - 1] = entries[k][1];
    }
    // The count is kept apart from the text, so whoever changes slots directly must set it too.
    config().SourceSubaddressCount[source] = static_cast<int16_t>(entries.size());
  }
  std::string Slot(int source, int slot) {
    const char* s = config().SourceSubaddresses[source].s;
    return std::string(s + 3 * slot - 2, 2);
  }
};

TEST(SubaddressList, ClearedListLayout) {
  // The list is a leading blank followed by three characters per slot: two 0x1A for an empty
  // entry, then the separator 0x15. Slot 1 is therefore characters 1 to 3, and the last separator
  // is directly followed by the terminator.
  FixedText<kSubaddressListWidth> list;
  ClearSubaddressList(list);
  EXPECT_EQ(list.s[0], ' ');
  for (int k = 1; k <= kSubaddressSlots; ++k) {
    EXPECT_EQ(list.s[3 * k - 2], 0x1A);
    EXPECT_EQ(list.s[3 * k - 1], 0x1A);
    EXPECT_EQ(list.s[3 * k], 0x15);
  }
  EXPECT_EQ(list.s[kSubaddressListWidth], '\0');
}

TEST_F(SubaddressTest, PackedDownwardSourceSixteenFirst) {
  PrepareEnhanced(0);
  SetList(15, {"AB", "CD"});
  SetList(0, {"2!"});
  // The return value is the room left over: three entries stored out of 105.
  EXPECT_EQ(PackSubaddresses(), 105 - 3);
  const uint8_t* b = image();
  // Source 16 takes the highest bytes, 742 to 745, and source 1 goes below it at 740. Within a
  // list the entries still run upward. The first character of an entry is stored as twice its code
  // plus 1, the second unchanged.
  EXPECT_EQ(b[742], 2 * 'A' + 1);
  EXPECT_EQ(b[743], 'B');
  EXPECT_EQ(b[744], 2 * 'C' + 1);
  EXPECT_EQ(b[745], 'D');
  EXPECT_EQ(b[740], 2 * '2' + 1);
  EXPECT_EQ(b[741], '!');
  // Counts sit at 202 plus the source index, so source 16 is byte 217 and source 1 byte 202.
  EXPECT_EQ(b[217], 2);
  EXPECT_EQ(b[202], 1);
  EXPECT_EQ(b[220], 102);
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 0);

  // And back.
  SetList(15, {});
  // Both lists are emptied so that what is read next can only come from the image.
  SetList(0, {});
  UnpackSubaddresses(true);
  EXPECT_EQ(config().SourceSubaddressCount[15], 2);
  EXPECT_EQ(Slot(15, 1), "AB");
  EXPECT_EQ(Slot(15, 2), "CD");
  EXPECT_EQ(Slot(15, 3), "\x1A\x1A");
  EXPECT_EQ(config().SourceSubaddresses[15].s[3], 0x15);
  EXPECT_EQ(config().SourceSubaddressCount[0], 1);
  EXPECT_EQ(Slot(0, 1), "2!");
}

TEST_F(SubaddressTest, GapsInAListAreClosedUp) {
  PrepareEnhanced(0);
  SetList(3, {"AB", "CD", "EF"});
  // Overwriting just the first of the two characters is enough to make the slot count as empty.
  // The count is then lowered by hand to match the two slots still filled.
  config().SourceSubaddresses[3].s[4] = 0x1A;  // slot 2 emptied
  config().SourceSubaddressCount[3] = 2;
  PackSubaddresses();
  EXPECT_EQ(image()[742], 2 * 'A' + 1);
  EXPECT_EQ(image()[744], 2 * 'E' + 1);
  UnpackSubaddresses(true);
  // The gap is not restored: the entry that stood in slot 3 comes back in slot 2.
  EXPECT_EQ(Slot(3, 2), "EF");
}

TEST_F(SubaddressTest, RoomByPromptForm) {
  const struct {
    int16_t latin;
    int16_t showSource;
    int capacity;
  } cases[] = {{0, 1, 41}, {0, 0, 105}};
  for (const auto& k : cases) {
    PrepareEnhanced(k.showSource);
    config().LatinPrompts = k.latin;
    EXPECT_EQ(SubaddressCapacity(), k.capacity);
  }
  // Packed prompts: (509 - last byte of the stream) / 2, at most 128.
  PrepareEnhanced(0);
  config().LatinPrompts = 1;
  config().IdeographicPrompts = 0;
  for (int n = 0; n < kPromptSlots; ++n) config().PromptText[n].Set("A");
  // Thirty one-letter prompts end at byte 44, which would give 232 entries, so the upper limit of
  // 128 applies here.
  EXPECT_EQ(SubaddressCapacity(), 128);  // (509 - 44) / 2 = 232
  for (int n = 0; n < kPromptSlots; ++n) config().PromptText[n].Set("ABCDEFGHIJKLMNOPQRST");
  // 30 records of 126 bits: 3780 bits, last byte 472.
  EXPECT_EQ(SubaddressCapacity(), (509 - 472) / 2);
}

TEST_F(SubaddressTest, OverflowSetsTheFlagAndZeroRoom) {
  PrepareEnhanced(1);  // 41 entries
  // Two lists of 21 make 42 entries, one more than fits.
  for (int s = 0; s < 2; ++s) {
    std::vector<std::string> entries(21, "XY");
    SetList(s, entries);
  }
  // The shortage is returned as a negative number, here -1, while byte 220 holds 0 instead of a
  // wrapped value.
  EXPECT_EQ(PackSubaddresses(), 41 - 42);
  EXPECT_EQ(image()[220], 0);
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 1);
  // Back within the room, the flag clears.
  SetList(1, {});
  EXPECT_EQ(PackSubaddresses(), 20);
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 0);
}

TEST_F(SubaddressTest, ListsNeverReachBelowThePromptArea) {
  PrepareEnhanced(0);
  // The copy is taken before packing, to compare the bytes below the prompt area afterwards. Bytes
  // 202 to 220 are left out of the comparison because the counts and the room are written there.
  std::vector<uint8_t> before(image(), image() + kPromptAreaFirst);
  std::vector<std::string> full(32, "QQ");
  for (int s = 0; s < kSourceCount; ++s) SetList(s, full);  // 1024 bytes of entries
  PackSubaddresses();
  EXPECT_EQ(std::vector<uint8_t>(image(), image() + 202),
            std::vector<uint8_t>(before.begin(), before.begin() + 202));
  EXPECT_EQ(std::vector<uint8_t>(image() + 221, image() + kPromptAreaFirst),
            std::vector<uint8_t>(before.begin() + 221, before.end()));
  EXPECT_EQ(Shared.SubaddressSpaceExceeded, 1);
  int stored = 0;
  for (int s = 0; s < kSourceCount; ++s) stored += image()[202 + s];
  // The counts must describe what was stored, not the 512 entries asked for; at two bytes each,
  // 510 bytes hold 255.
  EXPECT_EQ(stored, 255);  // 510 bytes of area
}

TEST_F(SubaddressTest, ReadingStaysInsideThePromptAreaAndTheList) {
  PrepareEnhanced(0);
  // A count of 200 exceeds the 32 slots of a list, and sixteen of them exceed the area, so the
  // reader has to limit both the single list and the total.
  for (int s = 0; s < kSourceCount; ++s) image()[202 + s] = 200;
  UnpackSubaddresses(true);
  int total = 0;
  for (int s = 0; s < kSourceCount; ++s) {
    EXPECT_LE(config().SourceSubaddressCount[s], kSubaddressSlots);
    total += config().SourceSubaddressCount[s];
    // An intact terminator shows that no entry was written past the last slot.
    EXPECT_EQ(config().SourceSubaddresses[s].s[kSubaddressListWidth], '\0');
  }
  EXPECT_LE(total, 255);
}

TEST_F(SubaddressTest, WithoutEnhancedFeaturesEveryListIsEmpty) {
  PrepareEnhanced(0);
  SetList(2, {"AB"});
  // The image claims one entry for source 3, and the configuration holds one as well; with false
  // passed, neither may remain.
  image()[204] = 1;
  UnpackSubaddresses(false);
  EXPECT_EQ(config().SourceSubaddressCount[2], 0);
  EXPECT_EQ(Slot(2, 1), "\x1A\x1A");
}

TEST_F(SubaddressTest, EncoderPacksAfterTheRules) {
  PrepareEnhanced(0);
  // Code A is a Mail Drop code with alpha functions; code B numeric.
  config().Code[0].Set("1234567");
  config().CodeType[0] = 2;
  config().CodeFunctions[0].Set("AAAA");
  config().Code[1].Set("0000008");
  config().CodeFunctions[1].Set("NNNN");
  SetList(0, {"AB"});
  SetList(4, {"CD"});  // source 5: code B, numeric: cleared by the rules
  EncodeCodeplug();
  EXPECT_EQ(image()[202], 1);
  EXPECT_EQ(image()[206], 0);
  EXPECT_EQ(config().SourceSubaddressCount[4], 0);
  // SuperMail was not set above: the rules turn it on because the source has a subaddress.
  EXPECT_EQ(config().SourceSuperMail[0], 1);
  // With source 5 cleared before packing, the entry of source 1 gets the topmost pair, 744 and
  // 745, and one of 105 entries is used.
  EXPECT_EQ(image()[744], 2 * 'A' + 1);
  EXPECT_EQ(image()[220], 104);
  // Without enhanced features the source bytes are cleared.
  config().EnhancedFeatures = 0;
  // The bytes are filled with a pattern first, so zeros afterwards prove that the encoder wrote
  // them.
  memset(image() + 175, 0x5A, 11);
  EncodeCodeplug();
  for (int i = 175; i <= 185; ++i) EXPECT_EQ(image()[i], 0) << i;
  for (int i = 202; i <= 217; ++i) EXPECT_EQ(image()[i], 0) << i;
  EXPECT_EQ(image()[220], 0);
}

TEST_F(SubaddressTest, HiddenSourcePromptsLeaveTheirRunsToTheLists) {
  PrepareEnhanced(0);  // 105 entries: down to byte 536, over the source prompt runs
  std::vector<std::string> entries(32, "ZZ");
  for (int s = 0; s < 3; ++s) {
    config().Code[0].Set("1234567");
    config().CodeType[0] = 2;
    config().CodeFunctions[0].Set("AAAA");
    SetList(s, entries);
  }
  for (int n = 30; n < 46; ++n) config().PromptText[n].Set("SOURCE");
  EncodeCodeplug();
  EXPECT_EQ(image()[220], 105 - 96);
  // The 96 entries take 192 bytes, 554 to 745, and run over prompt runs that would hold source
  // names if these were shown.
  for (int i = 746 - 192; i <= 745; i += 2) ASSERT_EQ(image()[i], 2 * 'Z' + 1) << i;
  // Changed only after encoding: if decoding read the hidden run, this text would be replaced.
  config().PromptText[30].Set("KEPT");
  DecodeCodeplug();
  EXPECT_EQ(config().SourceSubaddressCount[0], 32);
  EXPECT_STREQ(config().PromptText[30].c_str(), "KEPT");
  // Shown sources keep their runs.
  config().ShowSource = 1;
  // With the prompts shown there is room for 41 entries, so just one list of 32 may stay; it ends
  // at byte 682, above the runs.
  SetList(1, {});
  SetList(2, {});
  EncodeCodeplug();
  // Each run is 8 bytes, a shorter text being filled up with '!'.
  EXPECT_EQ(memcmp(image() + 536, "KEPT!!!!", 8), 0);
  EXPECT_EQ(memcmp(image() + 544, "SOURCE!!", 8), 0);
}

TEST_F(SubaddressTest, SourceFlagBytes) {
  PrepareEnhanced(0);
  // Codes B and D are alpha Mail Drop codes: sources 8 and 16 have SuperMail, and with it
  // ReadLink and Time/Date. Code A is an individual code.
  for (int k : {1, 3}) {
    config().Code[k].Set(k == 1 ? "0000008" : "0000016");
    config().CodeType[k] = 2;
    config().CodeFunctions[k].Set("AAAA");
    config().MaildropHistory[k].Set("NNNN");
  }
  config().SourceSuperMail[7] = config().SourceSuperMail[14] = config().SourceSuperMail[15] = 1;
  for (int s = 0; s < kSourceCount; ++s) config().SourceCmdDecode[s] = s == 0 || s == 9;
  config().SourceRdLink[7] = 1;
  config().SourceTimeDate[15] = 1;
  config().SourceTimeDate[14] = 2;  // only exactly 1 counts
  config().SourceTimeDate[2] = 1;   // the rules clear it: it never reaches the image
  config().SourceRdLink[1] = 1;
  config().EncryptionKey[2].Set("1F");
  config().FirstUnreadMessage = 1;
  EncodeCodeplug();
  // Each flag takes two bytes, sources 9 to 16 in the lower address. Source 1 is bit 0 of byte 176
  // and source 10 bit 1 of byte 175; ReadLink uses 181 and 182, Time/Date 183 and 184 in the same
  // way.
  EXPECT_EQ(image()[176], 0x01);
  EXPECT_EQ(image()[175], 0x02);
  EXPECT_EQ(image()[182], 0x80);
  EXPECT_EQ(image()[181], 0x00);
  EXPECT_EQ(image()[184], 0x00);
  EXPECT_EQ(image()[183], 0x80);
  EXPECT_EQ(image()[179], 0x1F);
  EXPECT_EQ(image()[185] & 0x03, 0x03);
  // These values are altered after encoding, so the checks below pass only if decoding restores
  // them from the image.
  config().SourceCmdDecode[9] = 0;
  config().EncryptionKey[2].Set("00");
  // The image keeps no SuperMail: a Time/Date or ReadLink bit says the source has it. A bit
  // the rules would clear (source 3 belongs to an individual code) is read as cleared.
  for (int16_t& superMail : config().SourceSuperMail) superMail = 0;
  image()[184] |= 0x04;
  DecodeCodeplug();
  EXPECT_EQ(config().SourceCmdDecode[9], 1);
  EXPECT_STREQ(config().EncryptionKey[2].c_str(), "1F");
  EXPECT_EQ(config().SourceTimeDate[15], 1);
  EXPECT_EQ(config().SourceSuperMail[15], 1);
  EXPECT_EQ(config().SourceRdLink[7], 1);
  EXPECT_EQ(config().SourceTimeDate[2], 0);
}

TEST_F(SubaddressTest, FactoryImageClearsEnhancedFeatures) {
  PrepareEnhanced(0);
  identity().FactoryImage = true;
  EncodeCodeplug();
  // The encoder changes the configuration itself, not just the image byte.
  EXPECT_EQ(config().EnhancedFeatures, 0);
  EXPECT_EQ(image()[185] & 0x02, 0);
}

// ---- Source rules ----

struct RuleCase {
  const char* what;
  // The rules treat 'X' like 'A'. Code types are 0 for individual, 1 for group and 2 for Mail
  // Drop.
  char function;
  int16_t codeType;
  char history;
  int16_t superMail;
  int16_t count;
  int16_t rdLink;
  // Expected after the rules.
  int16_t superMailAfter;
  int16_t countAfter;
  int16_t rdLinkAfter;
  int16_t timeDateAfter;
  // The last three flags describe the source's screen fields: CmdDecode, SuperMail, and then
  // ReadLink, Time/Date and subaddresses together.
  bool cmdDecodeDisabled;
  bool superMailDisabled;
  bool restDisabled;
};

TEST_F(SubaddressTest, SourceRules) {
  const RuleCase cases[] = {
      {"numeric source", 'N', 2, 'N', 1, 3, 1, 1, 0, 0, 0, true, true, true},
      {"tone source", 'T', 0, 'N', 0, 0, 1, 0, 0, 0, 0, true, true, true},
      {"alpha individual", 'A', 0, 'N', 1, 2, 1, 1, 0, 0, 0, false, true, true},
      {"alpha group", 'X', 1, 'N', 0, 0, 0, 0, 0, 0, 0, false, true, true},
      {"mail drop, no SuperMail", 'A', 2, 'N', 0, 0, 1, 0, 0, 0, 0, false, false, true},
      {"mail drop with subaddresses", 'A', 2, 'N', 0, 2, 1, 1, 2, 1, 1, false, false, false},
      {"mail drop, SuperMail on", 'X', 2, 'N', 1, 0, 1, 1, 0, 1, 1, false, false, false},
      {"ReadLink and history", 'A', 2, 'Y', 1, 1, 1, 1, 1, 0, 1, false, false, false},
  };
  for (const RuleCase& k : cases) {
    SCOPED_TRACE(k.what);
    PrepareEnhanced(0);
    // Four sources belong to each code, so index 6 is code 6 / 4 = 1 and function 6 % 4 = 2, both
    // counted from 0.
    const int s = 6;  // code B, function 3
    config().CodeFunctions[1].s[2] = k.function;
    config().CodeType[1] = k.codeType;
    config().MaildropHistory[1].s[2] = k.history;
    config().SourceSuperMail[s] = k.superMail;
    std::vector<std::string> entries(static_cast<size_t>(k.count), "AB");
    SetList(s, entries);
    config().SourceRdLink[s] = k.rdLink;
    config().SourceTimeDate[s] = 1;
    config().SourceCmdDecode[s] = 1;
    ApplySourceRules(1);
    EXPECT_EQ(config().SourceSuperMail[s], k.superMailAfter);
    EXPECT_EQ(config().SourceSubaddressCount[s], k.countAfter);
    EXPECT_EQ(config().SourceRdLink[s], k.rdLinkAfter);
    EXPECT_EQ(config().SourceTimeDate[s], k.timeDateAfter);
    EXPECT_EQ(config().SourceCmdDecode[s], 1);  // never cleared
    if (k.countAfter == 0) {
      EXPECT_EQ(Slot(s, 1), "\x1A\x1A");
    }
    // FieldDisabled is indexed by field number from 1, five per source: this source owns 31 to 35.
    // Fields 81 to 85, which belong to no source, stay enabled.
    EXPECT_EQ(FieldDisabled[5 * s + 1] != 0, k.cmdDecodeDisabled);
    EXPECT_EQ(FieldDisabled[5 * s + 2] != 0, k.superMailDisabled);
    for (int f = 3; f <= 5; ++f) EXPECT_EQ(FieldDisabled[5 * s + f] != 0, k.restDisabled) << f;
    for (int f = 81; f <= 85; ++f) EXPECT_EQ(FieldDisabled[f], 0);
  }
}

}  // namespace

// With quiet 0 the rules say why they changed a value; with quiet 1 they change it silently.
class SourceRuleMessageTest : public SubaddressTest {
 protected:
  void SetUp() override { HeadlessStart(); }
  void TearDown() override { HeadlessStop(); }
};

TEST_F(SourceRuleMessageTest, RulesExplainWhatTheyChange) {
  const struct {
    const char* what;
    int16_t superMail;
    int16_t count;
    char history;
    const char* shown;  // a word of the message, or null when none is shown
  } cases[] = {
      {"SuperMail off with subaddresses", 0, 1, 'N', "SuperMail"},
      {"ReadLink with maildrop history", 1, 0, 'Y', "ReadLink"},
      {"nothing to say", 1, 1, 'N', nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (int16_t quiet : {0, 1}) {
      PrepareEnhanced(0);
      config().Code[0].Set("1234567");
      config().CodeType[0] = 2;
      config().CodeFunctions[0].Set("AAAA");
      config().MaildropHistory[0].s[0] = k.history;
      config().SourceSuperMail[0] = k.superMail;
      config().SourceRdLink[0] = 1;
      std::vector<std::string> entries(static_cast<size_t>(k.count), "AB");
      SetList(0, entries);
      std::string screen;
      // The hook runs when a key is read, so it catches the message while it is still on the
      // screen.
      HeadlessOnKey([&](int) {
        for (int row = 0; row < 25; ++row) screen += HeadlessRow(row);
      });
      // A message uses up one key, so one of two is left if it appeared and both if not. Leftover
      // keys are drained at the end of the pass, or the next count would be wrong.
      HeadlessPushKeys({13, 13});
      ApplySourceRules(quiet);
      // Removed before draining, which would call it again, and before the captured string goes
      // out of scope.
      HeadlessOnKey(nullptr);
      const bool shown = quiet == 0 && k.shown != nullptr;
      EXPECT_EQ(HeadlessKeysLeft(), shown ? 1 : 2) << "quiet " << quiet;
      if (shown) {
        EXPECT_NE(screen.find(k.shown), std::string::npos) << screen;
      }
      // The value is corrected in both modes; quiet affects only the message.
      EXPECT_EQ(config().SourceSuperMail[0], k.count ? 1 : k.superMail);
      while (HeadlessKeysLeft() > 0) GetKey();
    }
  }
}
