// The Main menu keys that read a pager and enter the configuration editor.
#include "shell/main_menu.h"

#include "ops_test_support.h"

namespace {

int ReadCommands(const std::vector<std::string>& packets) {
  int n = 0;
  for (const std::string& p : packets) n += p == "ReadPager";
  return n;
}

// F5 right after startup reads the pager first; F5 after that goes straight to the Code screen.
TEST_F(OpsTest, ProgramKeyReadsOnlyWhenNothingWasRead) {
  StartPager(SimConfig{}, PagerImage(33, nullptr));
  HeadlessPushKey(kKeyF5);
  Script({{"Main:Code;", kKeyF10, {kKeyF5, kKeyF10, kKeyF10, kKeyF10}}});
  RunMainMenu();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ReadCommands(device->packets), 1);
  EXPECT_EQ(HeadlessKeysLeft(), 0);
  EXPECT_FALSE(Shared.identity.SequentialMode);
  EXPECT_STREQ(Shared.config.Code[0].c_str(), "0000008");
}

// A failed read stays on the Main menu and forgets the pager, so the next F6 reads again.
TEST_F(OpsTest, FailedReadStaysOnTheMainMenu) {
  StartPager(SimConfig{}, PagerImage(33, nullptr));
  device->muted = true;  // the box is not connected yet
  HeadlessPushKey(kKeyF3);
  bool editorSeen = false;
  Script({{"Pager is not responding.",
           kKeyEnter,
           {},
           [&] {
             device->muted = false;
             HeadlessPushKey(kKeyF6);
           }},
          {"Main:Code;", kKeyF10, {kKeyF10, kKeyF10}, [&] { editorSeen = true; }}});
  RunMainMenu();
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(editorSeen);
  EXPECT_EQ(ReadCommands(device->packets), 1);
  EXPECT_TRUE(Shared.identity.SequentialMode);
  for (const std::string& s : screens) {
    if (s.find("Pager is not responding.") != std::string::npos) {
      EXPECT_EQ(s.find("Main:Code;"), std::string::npos);
    }
  }
}

}  // namespace
