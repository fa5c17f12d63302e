// The Service menu: its drawing and its keys.
#include "service/service_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "service_fixture.h"
#include "shell/main_menu.h"
#include "tests/code_screen/screen_recorder.h"

namespace {

using ServiceMenuScreenTest = EditorScreenTest;

// Draws the menu straight onto the headless screen, with no pager and no key loop, so only the
// layout and the colour roles are under test.
TEST_F(ServiceMenuScreenTest, LinesCaptionsAndHint) {
  DrawServiceMenu();
  const struct {
    int row, col;
    const char* text;
    // True for the key captions on rows 23 and 24, whose colour role is checked as well as their
    // text.
    bool title;
  } cases[] = {
      {4, 1, "Main:Service;", false},
      {8, 10, "F1   - HELP", false},
      {9, 10, "F2  ", false},
      {10, 10, "F3   - ADJUST HARDWARE TUNED VALUES", false},
      {12, 10, "F5   - TEST MODE", false},
      {16, 10, "F9   - SET CHIRP MODE", false},
      {17, 10, "F10  - EXIT to Main", false},
      {23, 16, "HARDWARE", true},
      {24, 48, "GOOD MSGS", true},
      {24, 60, "ON", true},
      {24, 73, "TO MAIN", true},
      {1, 41, "Select key F1 - F10", false},
  };
  // Only as many cells as the expected text has are compared. "F2  " therefore proves the key name
  // and two blanks, not what stands further right.
  for (const auto& c : cases) {
    EXPECT_EQ(HeadlessText(c.row, c.col, static_cast<int>(strlen(c.text))), c.text) << c.text;
    if (c.title) {
      EXPECT_EQ(HeadlessAttr(c.row, c.col), AttrTitle()) << c.text;
    }
  }
  EXPECT_EQ(HeadlessAttr(4, 1), AttrBreadcrumb());
  EXPECT_EQ(HeadlessAttr(1, 41), AttrHint());
  EXPECT_EQ(HeadlessAttr(8, 10), AttrNormal());
}

using ServiceMenuTest = ServiceTest;

// The four special receive modes, each with its message; the menu stays.
TEST_F(ServiceMenuTest, ReceiveModesShowTheirMessages) {
  StartPager(SimConfig{});
  // Each function key sends a mode and each Enter closes its message, so four pairs and the final
  // Esc make nine key reads.
  Keys({kKeyF6, kKeyEnter, kKeyF7, kKeyEnter, kKeyF8, kKeyEnter, kKeyF9, kKeyEnter, kKeyEsc});
  RunServiceMenu();
  EXPECT_EQ(device->packets, (std::vector<std::string>{"QuickPage", "KeepGoodMessages",
                                                       "ReceiverAlwaysOn", "ChirpMode"}));
  EXPECT_EQ(sim->observed().mode, "ChirpMode");
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_TRUE(seen[1].Has("Pager is in Quick Page Mode."));
  EXPECT_TRUE(seen[3].Has("Pager is in Keep Only Good Messages Mode."));
  EXPECT_TRUE(seen[5].Has("Pager is in Receiver Always ON Mode."));
  EXPECT_TRUE(seen[7].Has("Pager is in Chirp Mode."));
  // A screen is recorded at every key read: odd indexes hold a message, even ones the menu. From
  // index 2 on, the menu must be back with the message gone.
  for (size_t k : {2u, 4u, 6u, 8u}) {
    EXPECT_TRUE(seen[k].Has("F6   - QUICK PAGE")) << k;
    EXPECT_FALSE(seen[k].Has("Pager is in")) << k;
  }
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

// A mode transaction that fails has shown its message; the menu stays.
TEST_F(ServiceMenuTest, AFailedModeStaysInTheMenu) {
  StartPager(SimConfig{});
  device->muted = true;
  // F6 is read at the menu, Enter closes the error message, and Esc is read at the menu again,
  // which gives the three recorded screens.
  Keys({kKeyF6, kKeyEnter, kKeyEsc});
  RunServiceMenu();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[1].Has("Pager is not responding."));
  EXPECT_TRUE(seen[2].Has("Main:Service;"));
  EXPECT_FALSE(seen[2].Has("Pager is not responding."));
}

// The first five keys each beep once and send nothing; F10 then leaves without a beep, hence beeps
// + 5.
TEST_F(ServiceMenuTest, KeysWithoutAnActionAreInvalid) {
  StartPager(SimConfig{});
  Keys({kKeyF2, kKeyF4, 'x', kKeyPgDn, kKeyEnter, kKeyF10});
  const int beeps = HeadlessBeeps();
  RunServiceMenu();
  EXPECT_EQ(HeadlessBeeps(), beeps + 5);
  EXPECT_TRUE(device->packets.empty());
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
}

// F3 opens the hardware tuned values only when the warning is confirmed with F2, and the menu is
// drawn again when they are left.
TEST_F(ServiceMenuTest, TunedValuesAfterTheWarning) {
  StartPager(SimConfig{});
  // The first F3 is declined with Esc, the second confirmed with F2. The next Esc leaves the tuned
  // values (seen[4]) and the last one the menu (seen[5]).
  Keys({kKeyF3, kKeyEsc, kKeyF3, kKeyF2, kKeyEsc, kKeyEsc});
  RunServiceMenu();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(seen[1].Has("Press F2 key to confirm."));
  EXPECT_TRUE(seen[1].Has("Warning: Values included on this screen are tuned for"));
  EXPECT_TRUE(seen[2].Has("Main:Service;"));
  EXPECT_FALSE(seen[2].Has("Press F2 key to confirm."));
  EXPECT_TRUE(seen[4].Has("Main:Service:AdjustHardwareTuned;"));
  // The semicolon matters: "Main:Service;" does not match inside
  // "Main:Service:AdjustHardwareTuned;", so this proves the menu is back.
  EXPECT_TRUE(seen[5].Has("Main:Service;"));
  EXPECT_TRUE(seen[5].Has("F5   - TEST MODE"));
  EXPECT_TRUE(device->packets.empty());
}

TEST_F(ServiceMenuTest, F5RunsTestModeAndF1ShowsTheMenusTopic) {
  HelpFileOfKeys({"SERVICE.HLP"});
  StartPager(SimConfig{});
  // Esc closes the help, then leaves test mode, then leaves the menu.
  Keys({kKeyF1, kKeyEsc, kKeyF5, kKeyEsc, kKeyEsc});
  RunServiceMenu();
  EXPECT_EQ(TopicsShown(), (std::vector<std::string>{"SERVICE.HLP"}));
  EXPECT_EQ(device->packets, (std::vector<std::string>{"EnterTestMode"}));
  // The 0x00 is the exit command sent by Esc in test mode; it is recorded apart from the packets.
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{0x00}));
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen[3].Has("Main:Service:TestMode;"));
  EXPECT_TRUE(seen[4].Has("Main:Service;"));
}

// F2 on the Main menu opens the Service menu; leaving it brings the Main menu back.
TEST_F(ServiceMenuTest, TheMainMenuOpensIt) {
  StartPager(SimConfig{});
  // The first F10 leaves the Service menu; leaving the Main menu takes the other two.
  Keys({kKeyF2, kKeyF10, kKeyF10, kKeyF10});
  RunMainMenu();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[1].Has("Main:Service;"));
  EXPECT_TRUE(seen[2].Has("F2   - SERVICE"));
  EXPECT_FALSE(SawAnywhere("The feature is not supported yet."));
}

}  // namespace
