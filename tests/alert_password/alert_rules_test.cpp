// The rules among the alert settings and the over-the-air settings: which values each switch
// clears, the reminder that never comes, and the codes that over-the-air programming needs.
#include "model/alert_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "model/code_rules.h"
#include "tests/model/model_fixture.h"

namespace {

// The "Name=value" lines of after that differ from before.
std::vector<std::string> Changes(const std::string& before, const std::string& after) {
  // Lines are compared by position, so both texts need the same settings in the same order; the
  // comparison ends with the shorter text. The result holds the new lines, which is why the tests
  // list values such as "KeyClick=0" and not the old ones.
  std::istringstream a(before), b(after);
  std::vector<std::string> changed;
  std::string x, y;
  while (std::getline(a, x) && std::getline(b, y)) {
    if (x != y) changed.push_back(y);
  }
  return changed;
}

// The melody line as DescribeConfig prints it: 16 notes of two hex digits each, all E9.
const std::string kDefaultMelody = "PleasingAlertNotes=" + std::string(
                                                               "E9E9E9E9E9E9E9E9"
                                                               "E9E9E9E9E9E9E9E9");

// Starts from a pager of type 33 on which every dependent value differs from its cleared state, so
// that whatever a rule clears shows up as a changed line. A value left at 0 here could not reveal
// a rule that clears it.
class AlertRulesTest : public ModelTest {
 protected:
  // Every alert value on, a custom melody and silent over-the-air programming.
  void SetUp() override {
    Prepare(33);
    PagerConfig& c = config();
    for (int16_t PagerConfig::*f : {&PagerConfig::UserChangeableAlertMode,
                                    &PagerConfig::UserSelectableAlerts,
                                    &PagerConfig::EnableMaildropAlert,
                                    &PagerConfig::ManualAlertReset,
                                    &PagerConfig::RealTimeClock,
                                    &PagerConfig::InternationalDate,
                                    &PagerConfig::ShowTimeStamp,
                                    &PagerConfig::IndividualMessageAlarm,
                                    &PagerConfig::LowBatteryAlert,
                                    &PagerConfig::KeyClick,
                                    &PagerConfig::AlarmAlwaysAudible,
                                    &PagerConfig::AutoAlarmTurnOn,
                                    &PagerConfig::AutoOnOff,
                                    &PagerConfig::AutoOnOffAlert,
                                    &PagerConfig::OutOfRangeAlert,
                                    &PagerConfig::Vibrator,
                                    &PagerConfig::Function4RepeatPeriod,
                                    &PagerConfig::Function4TonePulse,
                                    &PagerConfig::OtaProgramming,
                                    &PagerConfig::SilentOtaProgramming}) {
      c.*f = 1;
    }
    // This switch works the other way round: 1 means the alerts are off.
    c.DisableAllAlerts = 0;
    c.ReminderAlertInterval = 1;
    c.ReminderAlertTimeout = 7;
    c.OutOfRangeTime = 3;
    c.ProgrammablePleasingAlert = 1;
    // The notes run from 0xE0 to 0xEF, so the melody as a whole differs from the default although
    // note 9 happens to be 0xE9.
    for (int n = 0; n < 16; ++n) c.PleasingAlertNotes[n] = static_cast<uint8_t>(0xE0 + n);
  }
};

// Turns off one switch at a time and expects exactly the listed lines to change, no more and no
// fewer. The first case turns off nothing and proves that the fixture itself is consistent: the
// rules leave it alone.
TEST_F(AlertRulesTest, EachSwitchClearsWhatDependsOnIt) {
  const struct {
    const char* name;
    int16_t PagerConfig::*off;
    std::vector<std::string> cleared;  // in the order of the record
  } cases[] = {
      {"nothing off", nullptr, {}},
      {"the clock",
       &PagerConfig::RealTimeClock,
       {"InternationalDate=0", "ShowTimeStamp=0", "IndividualMessageAlarm=0", "LowBatteryAlert=0",
        "AlarmAlwaysAudible=0", "AutoAlarmTurnOn=0", "AutoOnOff=0", "AutoOnOffAlert=0"}},
      {"all alerts (disabled)",
       &PagerConfig::DisableAllAlerts,
       {"UserChangeableAlertMode=0", "UserSelectableAlerts=0", "ProgrammablePleasingAlert=0",
        kDefaultMelody, "EnableMaildropAlert=0", "ManualAlertReset=0", "LowBatteryAlert=0",
        "KeyClick=0", "AutoOnOffAlert=0", "OutOfRangeAlert=0", "Vibrator=0",
        "SilentOtaProgramming=0"}},
      {"the reminder interval", &PagerConfig::ReminderAlertInterval, {"ReminderAlertTimeout=0"}},
      {"auto on/off", &PagerConfig::AutoOnOff, {"AutoOnOffAlert=0"}},
      {"the out-of-range time", &PagerConfig::OutOfRangeTime, {"OutOfRangeAlert=0"}},
      {"user-selectable alerts",
       &PagerConfig::UserSelectableAlerts,
       {"ProgrammablePleasingAlert=0", kDefaultMelody}},
      {"the two-second repeat", &PagerConfig::Function4RepeatPeriod, {"Function4TonePulse=0"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case needs the full set of values again, as the rules of the case before have cleared
    // some.
    SetUp();
    if (k.off == &PagerConfig::DisableAllAlerts) {
      config().DisableAllAlerts = 1;
    } else if (k.off != nullptr) {
      config().*k.off = 0;
    }
    // Taken after the switch was changed, so the switch itself does not appear among the changes,
    // only what the rules cleared because of it.
    const std::string before = DescribeConfig(config());
    ApplyAlertDependencies();
    EXPECT_EQ(Changes(before, DescribeConfig(config())), k.cleared);
    // The rules must settle in one run even where they chain, as when the clock clears AutoOnOff
    // and AutoOnOff in turn clears AutoOnOffAlert.
    const std::string once = DescribeConfig(config());
    ApplyAlertDependencies();
    EXPECT_EQ(DescribeConfig(config()), once) << "a second run changes nothing";
  }
}

TEST_F(AlertRulesTest, DeafModeResetsTheMelodyToo) {
  ApplyDeafModeAlerts();
  EXPECT_EQ(config().ProgrammablePleasingAlert, 0);
  for (uint8_t note : config().PleasingAlertNotes) EXPECT_EQ(note, 0xE9);
}

// Interval and timeout are setting numbers, not minutes. The pairs cover a timeout number below
// the interval (4 and 1, 7 and 6), an equal one (1 and 1), a higher one (2 and 7) and timeout 0,
// which means no timeout and so never blocks the reminder.
TEST_F(AlertRulesTest, AReminderTimeoutBelowTheIntervalNeverReminds) {
  const struct {
    int16_t interval, timeout;
    bool never;
  } cases[] = {
      {4, 1, true},   // 5.07 min, then a timeout of 2 min
      {1, 0, false},  // 2 min, no timeout
      {1, 1, false}, {0, 0, false}, {7, 6, true}, {2, 7, false},
  };
  for (const auto& k : cases) {
    config().ReminderAlertInterval = k.interval;
    config().ReminderAlertTimeout = k.timeout;
    EXPECT_EQ(ReminderNeverAlerts(), k.never) << k.interval << " " << k.timeout;
  }
}

TEST_F(AlertRulesTest, OverTheAirNeedsAnAlphaOrIdeographicFunction) {
  const struct {
    const char* code;
    const char* functions;
    bool alpha;
  } cases[] = {
      {"0001234", "NTXN", false}, {"0001234", "TNAA", true},  {"0001234", "NNNI", true},
      {"0001234", "XXXX", false}, {"       ", "AAAA", false},  // a blank code has no functions
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.functions);
    SetUp();
    // Blanking all four codes first leaves the code at index 2 as the only one that can qualify,
    // which also shows that the search goes past the first code.
    for (int s = 0; s < 4; ++s) config().Code[s].Set("       ");
    config().Code[2].Set(k.code);
    config().CodeFunctions[2].Set(k.functions);
    EXPECT_EQ(HasAlphaOrIdeoFunction(), k.alpha);
    ApplyOtaRule();
    // SetUp left both settings on, so the qualifying cases check that the rule keeps them and the
    // others that it clears them.
    EXPECT_EQ(config().OtaProgramming, k.alpha ? 1 : 0);
    EXPECT_EQ(config().SilentOtaProgramming, k.alpha ? 1 : 0);
  }
  config().OtaProgramming = 0;  // silent OTA goes with OTA itself
  ApplyOtaRule();
  EXPECT_EQ(config().SilentOtaProgramming, 0);
}

}  // namespace
