// Key decoding from byte sequences recorded on xterm, tmux/screen, rxvt and the Linux console.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace keycode;

// One recorded key press. The terminal and key names serve the failure messages, while bytes and
// expected are what is tested.
struct Recorded {
  const char* terminal;
  const char* key;
  std::string bytes;
  int expected;
};

// Codes for F1 to F10 follow one another, so kF1 + 4 is F5. Shift and Ctrl parameters are dropped,
// as in "1;5A" for a plain Up. Characters outside ASCII become code page 437 codes, so e acute is
// 0x82. Where a digit follows ESC the literal is split, because the digit would otherwise be read
// as part of the hex escape.
const Recorded kRecorded[] = {
    // xterm (normal and application cursor modes)
    {"xterm", "F1", "\x1bOP", kF1},
    {"xterm", "F2", "\x1bOQ", kF1 + 1},
    {"xterm", "F3", "\x1bOR", kF1 + 2},
    {"xterm", "F4", "\x1bOS", kF1 + 3},
    {"xterm", "F5", "\x1b[15~", kF1 + 4},
    {"xterm", "F6", "\x1b[17~", kF1 + 5},
    {"xterm", "F7", "\x1b[18~", kF1 + 6},
    {"xterm", "F8", "\x1b[19~", kF1 + 7},
    {"xterm", "F9", "\x1b[20~", kF1 + 8},
    {"xterm", "F10", "\x1b[21~", kF10},
    {"xterm", "F11", "\x1b[23~", kF11},
    {"xterm", "F12", "\x1b[24~", kF12},
    {"xterm", "Up", "\x1b[A", kUp},
    {"xterm", "Down", "\x1b[B", kDown},
    {"xterm", "Right", "\x1b[C", kRight},
    {"xterm", "Left", "\x1b[D", kLeft},
    {"xterm", "Up (application)", "\x1bOA", kUp},
    {"xterm", "Left (application)", "\x1bOD", kLeft},
    {"xterm", "Home", "\x1b[H", kHome},
    {"xterm", "End", "\x1b[F", kEnd},
    {"xterm", "Home (application)", "\x1bOH", kHome},
    {"xterm", "End (application)", "\x1bOF", kEnd},
    {"xterm", "PgUp", "\x1b[5~", kPgUp},
    {"xterm", "PgDn", "\x1b[6~", kPgDn},
    {"xterm", "Del", "\x1b[3~", kDel},
    {"xterm", "Ins", "\x1b[2~", kIns},
    {"xterm", "Shift-Tab", "\x1b[Z", kShiftTab},
    {"xterm", "Shift-F1", "\x1b[1;2P", kF1},
    {"xterm", "Ctrl-F5", "\x1b[15;5~", kF1 + 4},
    {"xterm", "Ctrl-Up", "\x1b[1;5A", kUp},
    {"xterm", "Shift-Del", "\x1b[3;2~", kDel},
    {"xterm", "keypad Enter", "\x1bOM", kEnter},
    {"xterm", "Alt-V", "\x1bv", 303},
    {"xterm", "Alt-Shift-V", "\x1bV", 303},
    // Alt-1 .. Alt-9 and Alt-0 are F1 .. F10: ESC and the digit (xterm with metaSendsEscape,
    // tmux, screen, the Linux console, GNOME and KDE terminals), or the digit with its eighth bit
    // set (xterm's default Meta), which arrives in UTF-8 as U+00B0..U+00B9.
    {"xterm", "Alt-1",
     "\x1b"
     "1",
     kF1},
    {"xterm", "Alt-0",
     "\x1b"
     "0",
     kF10},
    {"xterm", "Meta-1 (eight bit, UTF-8)", "\xc2\xb1", kF1},
    {"xterm", "Meta-0 (eight bit, UTF-8)", "\xc2\xb0", kF10},
    {"tmux", "Alt-2",
     "\x1b"
     "2",
     kF1 + 1},
    {"tmux", "Alt-9",
     "\x1b"
     "9",
     kF1 + 8},
    {"linux", "Alt-5",
     "\x1b"
     "5",
     kF1 + 4},
    // tmux and screen
    {"tmux", "Home", "\x1b[1~", kHome},
    {"tmux", "End", "\x1b[4~", kEnd},
    {"tmux", "F1", "\x1bOP", kF1},
    {"tmux", "F10", "\x1b[21~", kF10},
    {"tmux", "Shift-Tab", "\x1b[Z", kShiftTab},
    {"screen", "Del", "\x1b[3~", kDel},
    // rxvt
    {"rxvt", "F1", "\x1b[11~", kF1},
    {"rxvt", "F4", "\x1b[14~", kF1 + 3},
    {"rxvt", "Home", "\x1b[7~", kHome},
    {"rxvt", "End", "\x1b[8~", kEnd},
    {"rxvt", "Shift-Up", "\x1b[a", kUp},
    {"rxvt", "Shift-Del", "\x1b[3$", kDel},
    {"rxvt", "Ctrl-PgUp", "\x1b[5^", kPgUp},
    // Linux console
    {"linux", "F1", "\x1b[[A", kF1},
    {"linux", "F2", "\x1b[[B", kF1 + 1},
    {"linux", "F5", "\x1b[[E", kF1 + 4},
    {"linux", "F6", "\x1b[17~", kF1 + 5},
    {"linux", "F10", "\x1b[21~", kF10},
    {"linux", "Home", "\x1b[1~", kHome},
    {"linux", "End", "\x1b[4~", kEnd},
    // plain bytes
    {"any", "Enter (CR)", "\r", kEnter},
    {"any", "Enter (LF)", "\n", kEnter},
    {"any", "Tab", "\t", kTab},
    {"any", "Backspace (DEL)", "\x7f", kBackspace},
    {"any", "Backspace (BS)", "\x08", kBackspace},
    {"any", "Ctrl-C", "\x03", 3},
    {"any", "Space", " ", 32},
    {"any", "letter", "a", 'a'},
    {"any", "e acute in UTF-8", "\xc3\xa9", 0x82},
    {"any", "pound sign in UTF-8", "\xc2\xa3", 0x9C},
    {"any", "box corner in UTF-8", "\xe2\x95\x94", 0xC9},
};

TEST(KeyDecoder, RecordedSequencesGiveTheirKeyCodes) {
  for (const Recorded& r : kRecorded) {
    std::vector<int> keys = DecodeKeys(r.bytes);
    // The count is asserted first because keys[0] must exist. It also catches a sequence that
    // gives its key but leaves some of its bytes behind as extra ones.
    ASSERT_EQ(keys.size(), 1u) << r.terminal << " " << r.key;
    EXPECT_EQ(keys[0], r.expected) << r.terminal << " " << r.key;
  }
}

TEST(KeyDecoder, AltLettersAreTheBiosScanCodes) {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  // Letters are listed in keyboard order, and each code is 256 plus the BIOS scan code: Q has scan
  // code 16 and gives 272. The codes run on within a row and jump between rows, from P at 281 to A
  // at 286 and from L at 294 to Z at 300.
  const int expected[] = {272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 286, 287, 288,
                          289, 290, 291, 292, 293, 294, 300, 301, 302, 303, 304, 305, 306};
  for (size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(DecodeKeys(std::string("\x1b") + letters[i]), std::vector<int>{expected[i]})
        << letters[i];
}

TEST(KeyDecoder, SequencesRunTogetherAreSplitIntoKeys) {
  // No separator stands between the keys, so the decoder must find each end by itself: the x after
  // ESC O P is a letter of its own.
  EXPECT_EQ(DecodeKeys("\x1b[A\x1bOPx\x1b[21~\r"), (std::vector<int>{kUp, kF1, 'x', kF10, kEnter}));
  // An ESC followed by another ESC or by a CR is no Alt combination; the first stands as Esc and
  // the next byte is decoded afresh.
  EXPECT_EQ(DecodeKeys("\x1b\x1b"), (std::vector<int>{kEsc, kEsc}));
  EXPECT_EQ(DecodeKeys("\x1b\r"), (std::vector<int>{kEsc, kEnter}));
}

TEST(KeyDecoder, UnknownSequencesAndUnmappedCharactersGiveNoKey) {
  EXPECT_TRUE(DecodeKeys("\x1b[99~").empty());
  EXPECT_TRUE(DecodeKeys("\x1b[I").empty());        // focus report
  EXPECT_TRUE(DecodeKeys("\xe2\x82\xac").empty());  // the euro sign is not in code page 437
  // An unknown sequence is consumed up to its final byte, so that its digits are not taken for
  // typed text, and decoding goes on with the a after it.
  EXPECT_EQ(DecodeKeys("\x1b[99~a"), std::vector<int>{'a'});
}

TEST(KeyDecoder, EightBitMetaDigitsAreFunctionKeysOutsideUtf8Too) {
  // The false argument says that the input is not UTF-8, so single bytes 0xB1 to 0xB9 are F1 to F9
  // and 0xB0 is F10. In the table above the same keys arrive as two bytes.
  EXPECT_EQ(DecodeKeys("\xb1\xb9\xb0", false), (std::vector<int>{kF1, kF1 + 8, kF10}));
}

TEST(KeyDecoder, HighBytesThatAreNotUtf8AreTakenAsThemselves) {
  // 0xE9 would begin a three-byte UTF-8 character, but x cannot continue it. The byte is therefore
  // taken alone, and the x must not be lost with it.
  EXPECT_EQ(DecodeKeys("\xe9x"), (std::vector<int>{0xE9, 'x'}));
  EXPECT_EQ(DecodeKeys("\x82", false), std::vector<int>{0x82});
  // The bytes that make one e acute in UTF-8 are two separate characters when UTF-8 is off.
  EXPECT_EQ(DecodeKeys("\xc3\xa9", false), (std::vector<int>{0xC3, 0xA9}));
}

TEST(KeyDecoder, UnfinishedSequencesAskForMoreUntilComplete) {
  const uint8_t esc[] = {0x1b};
  // A consumed count of 0 means that the bytes so far could still grow into a longer sequence, so
  // the caller must keep them and add more. With true as the last argument nothing more is
  // awaited, and the lone ESC is decided as Esc.
  EXPECT_EQ(DecodeKey(esc, 1, false).consumed, 0u);
  KeyDecodeResult lone = DecodeKey(esc, 1, true);
  EXPECT_EQ(lone.consumed, 1u);
  EXPECT_EQ(lone.key, kEsc);
  // These four bytes need just a closing ~ to be F5, so they must not be given up as an unknown
  // sequence.
  const uint8_t partial[] = {0x1b, '[', '1', '5'};
  EXPECT_EQ(DecodeKey(partial, 4, false).consumed, 0u);
  const uint8_t half[] = {0xc3};
  EXPECT_EQ(DecodeKey(half, 1, false).consumed, 0u);
}

// Esc against Alt-letter: what follows ESC within the delay belongs to it.
class KeyAssemblerTest : public ::testing::Test {
 protected:
  // The time in milliseconds is passed in by the test, so the delay can be checked to the
  // millisecond without sleeping.
  void Feed(const std::string& bytes, int64_t at) {
    assembler.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), at);
  }
  // Takes the finished keys out of the assembler, so a later call in the same test returns just
  // those that came since.
  std::vector<int> Keys() {
    std::vector<int> keys;
    while (assembler.HasKey()) keys.push_back(assembler.PopKey());
    return keys;
  }
  KeyAssembler assembler;
};

TEST_F(KeyAssemblerTest, EscFollowedByALetterWithinTheDelayIsAltLetter) {
  Feed("\x1b", 1000);
  // A tick halfway through the delay must not decide the ESC yet, or the letter that follows would
  // come out as a plain x instead of Alt-X, code 301.
  assembler.Tick(1000 + kEscDelayMs / 2);
  EXPECT_FALSE(assembler.HasKey());
  Feed("x", 1000 + kEscDelayMs / 2);
  EXPECT_EQ(Keys(), std::vector<int>{301});
}

TEST_F(KeyAssemblerTest, EscAloneBecomesEscOnceTheDelayPasses) {
  Feed("\x1b", 1000);
  EXPECT_EQ(assembler.MsUntilDeadline(1000), kEscDelayMs);
  // The limit is exact: one millisecond before the delay is over the ESC is still held, and at the
  // full delay it is released.
  assembler.Tick(1000 + kEscDelayMs - 1);
  EXPECT_FALSE(assembler.HasKey());
  assembler.Tick(1000 + kEscDelayMs);
  EXPECT_EQ(Keys(), std::vector<int>{kEsc});
  // With nothing pending there is no deadline, and -1 tells the caller so.
  EXPECT_EQ(assembler.MsUntilDeadline(2000), -1);
  Feed("x", 2000);  // a letter after the delay is just the letter
  EXPECT_EQ(Keys(), std::vector<int>{'x'});
}

TEST_F(KeyAssemblerTest, ASequenceSplitAcrossReadsIsJoined) {
  Feed("\x1b[", 0);
  Feed("2", 5);
  Feed("1~", 10);
  // The pieces add up to ESC [ 2 1 ~. Neither the ESC [ nor the 2 may be given out as a key of its
  // own while the rest is on its way.
  EXPECT_EQ(Keys(), std::vector<int>{kF10});
}

TEST_F(KeyAssemblerTest, CompleteKeysBeforeAnUnfinishedOneAreReadyAtOnce) {
  Feed("ab\x1b", 0);
  // Just the ESC at the end has to wait for the delay; holding back the letters before it would
  // make typing lag. They are taken out here, so the second check sees the Esc alone.
  EXPECT_EQ(Keys(), (std::vector<int>{'a', 'b'}));
  assembler.Tick(kEscDelayMs);
  EXPECT_EQ(Keys(), std::vector<int>{kEsc});
}

}  // namespace
