// F2 on the Prompts screen programs the pager with prompt-text mode off: the download-password
// entry keeps its own character rules.
#include <string>

#include "screens/editor_screens.h"
#include "tests/ops/ops_test_support.h"
#include "ui/keyboard.h"
#include "ui/ui_state.h"

namespace {

TEST_F(OpsTest, PromptsScreenProgramsWithTheEntriesOwnRules) {
  ReadPagerIn(SimConfig{}, PagerImage(33, nullptr));
  SimConfig target;
  target.access = 'Y';
  target.password = "SECRET";
  StartPager(target, PagerImage(33, nullptr));
  HeadlessPushKey(kKeyF2);
  // "#" is no password character: refused, as outside the prompt screens, so that the
  // password is right.
  Script({{"Enter Current Password", 'S', {'#', 'E', 'C', 'R', 'E', 'T', kKeyEnter}}});
  bool promptMode = true;
  device->onPacket = [&](const std::string& packet) {
    if (packet == "ProgramPager") promptMode = Ui.promptText.on;
  };
  EXPECT_EQ(RunPromptsScreen(), kKeyF2);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(sim->observed().programmed, 1);
  EXPECT_FALSE(promptMode);
}

}  // namespace
