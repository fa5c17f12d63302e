// The checks of the screens over a configuration, as `check` lists them.
#include <string>

#include "model/pager_config.h"
#include "tests/pager_types.h"
#include "tool/config_checks.h"
#include "tool_fixture.h"
#include "ui/message_codes.h"

namespace {

TEST_F(ToolTest, AFactoryConfigurationPassesEveryCheck) {
  for (uint16_t type : KnownPagerTypes()) {
    OpenConfiguration(Load(WriteImage("f.img", FactoryImageFor(type))));
    for (const CheckProblem& p : CheckConfiguration()) {
      EXPECT_FALSE(p.blocking) << type << " " << p.screen << ": " << MessageText(p.code);
    }
  }
}

// Every problem of the Features screen is listed, not only the first the screen would show.
TEST_F(ToolTest, AnImageThatBreaksTheFeaturesRulesListsEachMessage) {
  // The programmed pager of the end-to-end tests: code A is an Individual code, so the notebook
  // of personal messages applies.
  CodeplugImage image = Load(std::string(VANTIC_SOURCE_DIR) + "/tests/e2e/pager33.img").image;
  image.bytes[64] = 0x90;                                            // end-of-message character
  image.bytes[118] |= 0x40;                                          // b6: personal notebook
  image.bytes[119] = static_cast<uint8_t>(image.bytes[119] & 0x7F);  // b7: no manual delete
  OpenConfiguration(Load(WriteImage("broken.img", image)));
  const std::vector<CheckProblem> problems = CheckConfiguration();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].screen, "Features");
  EXPECT_EQ(problems[0].code, kMsgNotebookWithoutManualDelete);
  EXPECT_TRUE(problems[0].blocking);
  EXPECT_EQ(problems[1].screen, "Features");
  EXPECT_EQ(problems[1].code, kMsgInvalidEotCharacter);
  EXPECT_EQ(MessageText(kMsgInvalidEotCharacter),
            "ERROR: Invalid EOT Character. Valid selections: $00-$7F.  Please select again.");
}

TEST_F(ToolTest, AWarningIsListedAndKeepsNoScreen) {
  CodeplugImage image = FactoryImageFor(kPagerType33);
  image.bytes[126] = 225;  // a reminder interval of 30 min ...
  image.bytes[127] = 15;   // ... with a timeout of 2 min
  OpenConfiguration(Load(WriteImage("reminder.img", image)));
  const std::vector<CheckProblem> problems = CheckConfiguration();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].screen, "Alert");
  EXPECT_EQ(problems[0].code, kMsgReminderNeverAlerts);
  EXPECT_FALSE(problems[0].blocking);
}

}  // namespace
