// The hardware tuned values screen: its two fields, the abort that puts both values back, the
// contrast that must fit the pager's byte, and programming the pager from it.
#include "service/tuned_values.h"

#include "service_fixture.h"

namespace {

class TunedValuesTest : public ServiceTest {
 protected:
  // A pager of the type in the box, read into memory.
  void ReadPagerOfType(uint8_t type, int clockIndex = 0, const char* contrast = "162") {
    SimConfig config;
    config.type = type;
    const SimImage image = PagerImage(type, [&](PagerConfig& c) {
      c.ClockSecondAdjustment = static_cast<int16_t>(clockIndex);
      c.LcdContrastAdjustment.Set(contrast);
    });
    ReadPagerIn(config, image);
    seen.clear();
    packets_ = device->packets.size();
  }
  void Run() {
    DrawHardwareTunedLabels();
    HardwareTunedValuesScreen();
  }
  // The command packets the screen sent.
  std::vector<std::string> PacketsSent() const {
    return {device->packets.begin() + static_cast<long>(packets_), device->packets.end()};
  }
  const PagerConfig& Config() const { return Shared.config; }

 private:
  size_t packets_ = 0;
};

TEST_F(TunedValuesTest, LabelsValuesAndHints) {
  ReadPagerOfType(33, 3, "140");
  Keys({kKeyDown, kKeyEsc});
  Run();
  ASSERT_EQ(seen.size(), 2u);
  const ScreenSeen& s = seen[0];
  EXPECT_EQ(s.Text(4, 1, 33), "Main:Service:AdjustHardwareTuned;");
  EXPECT_EQ(s.Attr(4, 1), AttrBreadcrumb());
  EXPECT_EQ(s.Text(23, 10, 3), "PGM");
  EXPECT_EQ(s.Text(24, 10, 5), "PAGER");
  EXPECT_EQ(s.Text(24, 74, 5), "ABORT");
  EXPECT_EQ(s.Attr(24, 74), AttrTitle());
  EXPECT_EQ(s.Text(6, 2, 23), "Clock Second Adjustment");
  EXPECT_EQ(s.Text(7, 2, 23), "LCD Contrast Adjustment");
  EXPECT_EQ(s.Text(6, 31, 2), "+3");
  EXPECT_EQ(s.Attr(6, 31), AttrEditing());
  EXPECT_EQ(s.Text(7, 31, 3), "140");
  EXPECT_EQ(s.Attr(7, 31), AttrNormal());
  EXPECT_EQ(s.Text(1, 41, 31), "Use SPACE BAR to select.       ");
  EXPECT_EQ(s.Attr(1, 41), AttrHint());
  EXPECT_EQ(seen[1].Text(1, 41, 29), "Enter Decimal value: 0-255   ");
  EXPECT_EQ(seen[1].Attr(7, 31), AttrEditing());
  EXPECT_EQ(seen[1].Attr(6, 31), AttrNormal());
}

// Type 32 has no contrast to tune: the line is neither shown nor reachable.
TEST_F(TunedValuesTest, Type32HasNoContrastLine) {
  ReadPagerOfType(32);
  Keys({kKeyDown, kKeyTab, kKeyEnd, kKeyUp, kKeyEsc});
  Run();
  ASSERT_EQ(seen.size(), 5u);
  for (const ScreenSeen& s : seen) {
    EXPECT_EQ(s.Text(7, 2, 23), std::string(23, ' '));
    EXPECT_EQ(s.Text(7, 31, 3), "   ");
    EXPECT_EQ(s.Attr(6, 31), AttrEditing());
    EXPECT_EQ(s.Text(1, 41, 24), "Use SPACE BAR to select.");
  }
}

TEST_F(TunedValuesTest, TheClockChoices) {
  ReadPagerOfType(33);
  Repeat(kKeySpace, 9);
  Keys({kKeyAltB, kKeyAltB, kKeySpace, kKeyAltB});
  Keys({kKeyF10});
  Run();
  const char* expected[] = {"0 ", "+1", "+2", "+3", "+4", "+5", "+6",
                            "+7", "+8", "-1", "+8", "+7", "+8", "+7"};
  ASSERT_EQ(seen.size(), 14u);
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k].Text(6, 31, 2), expected[k]) << k;
  EXPECT_EQ(Config().ClockSecondAdjustment, 0);  // F10 aborted
}

// Esc and F10 put both values back; F2 closed with Esc in the warning box keeps the screen
// with the changed values.
TEST_F(TunedValuesTest, AbortPutsBothValuesBack) {
  ReadPagerOfType(33, 0, "162");
  Keys({kKeySpace, kKeySpace, kKeySpace, kKeyDown});
  Type("099");
  Keys({kKeyF2, kKeyEsc, kKeyHome, kKeyEsc});
  Run();
  EXPECT_EQ(Config().ClockSecondAdjustment, 0);
  EXPECT_STREQ(Config().LcdContrastAdjustment.c_str(), "162");
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_TRUE(seen[8].Has("Press F2 key to confirm."));
  EXPECT_TRUE(seen[9].Has("Main:Service:AdjustHardwareTuned;"));
  EXPECT_FALSE(seen[9].Has("Press F2 key to confirm."));
  EXPECT_EQ(seen[9].Text(6, 31, 2), "+3");
  EXPECT_EQ(seen[9].Text(7, 31, 3), "099");
  EXPECT_TRUE(PacketsSent().empty());
}

// A contrast of 256 or more is refused on Space and on F2: the pager keeps it in one byte.
TEST_F(TunedValuesTest, AContrastOver255IsRefused) {
  const struct {
    const char* contrast;  // typed over the three digits
    int key;
    bool refused;
  } cases[] = {
      {"256", kKeyF2, true},  {"999", kKeyF2, true},     {"256", kKeySpace, true},
      {"255", kKeyF2, false}, {"000", kKeySpace, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.contrast) + (c.key == kKeyF2 ? " F2" : " Space"));
    SetUp();
    ReadPagerOfType(33);
    Keys({kKeyEnd});
    Type(c.contrast);
    Keys({c.key});
    const bool warns = !c.refused && c.key == kKeyF2;
    if (warns) Keys({kKeyEsc});  // closes the warning box
    Keys({kKeyEsc});
    const int beeps = HeadlessBeeps();
    Run();
    EXPECT_EQ(SawAnywhere("Press F2 key to confirm."), warns);
    if (c.refused) {
      EXPECT_EQ(HeadlessBeeps(), beeps + 1);  // "Invalid Key"
    }
    EXPECT_TRUE(PacketsSent().empty());
    EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
    TearDown();
  }
}

// F2, confirmed, programs the pager with the new values; a read gives them back.
TEST_F(TunedValuesTest, ProgrammedAndReadBack) {
  ReadPagerOfType(33, 0, "162");
  Repeat(kKeySpace, 12);  // -4
  Keys({kKeyTab});
  Type("200");
  Keys({kKeyF2, kKeyF2});
  Run();
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
  EXPECT_EQ(PacketsSent(), (std::vector<std::string>{"AccessQuery", "ReadPager", "ProgramPager",
                                                     "SetPagerClock"}));
  EXPECT_EQ(sim->image()[174], 0xFC);
  EXPECT_EQ(sim->image()[172], 200);
  Shared.config.ClockSecondAdjustment = 0;
  Shared.config.LcdContrastAdjustment.Set("");
  ASSERT_EQ(ReadPagerConfig(), 0);
  EXPECT_EQ(Config().ClockSecondAdjustment, 12);
  EXPECT_STREQ(Config().LcdContrastAdjustment.c_str(), "200");
}

// In a sequential run F2 programs the pager as the run's next step.
TEST_F(TunedValuesTest, SequentialRunProgramsTheNextPager) {
  ReadPagerOfType(33);
  Shared.identity.SequentialMode = true;
  Shared.config.InventoryControlNumber.Set("INV7");
  Keys({kKeySpace, kKeyF2, kKeyF2});
  Run();
  EXPECT_EQ(HeadlessAskedKeysLeft(), 0);
  EXPECT_EQ(sim->image()[174], 1);
  EXPECT_STREQ(Config().InventoryControlNumber.c_str(), "INV8");
}

TEST_F(TunedValuesTest, F1ShowsTheFieldsTopic) {
  HelpFileOfKeys({"CLOCKSECOND.HLP", "LCDCONTRAST.HLP"});
  ReadPagerOfType(33);
  Keys({kKeyF1, kKeyEsc, kKeyEnter, kKeyF1, kKeyEsc, kKeyEsc});
  Run();
  EXPECT_EQ(TopicsShown(), (std::vector<std::string>{"CLOCKSECOND.HLP", "LCDCONTRAST.HLP"}));
}

}  // namespace
