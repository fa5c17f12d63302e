// The table of editor screens against the editor that walks it and the checks it names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/pager_models.h"
#include "screens/screen_settings.h"
#include "shell/config_editor.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/message_codes.h"

namespace {

struct EditorScreensTest : EditorScreenTest {
  void SetUp() override {
    EditorScreenTest::SetUp();
    SetCode(0, "0000100");
  }
  // The breadcrumb the screen read at key k shows, where a screen with that frame draws it (the
  // Model Features screen's tall frame: on row 1).
  bool Shows(size_t k, const EditorFrame& frame) const {
    const std::string crumb = frame.breadcrumb;
    const int row = frame.captions == 0 ? 1 : 4;
    return k < seen.size() && seen[k][row].substr(1, crumb.size()) == crumb;
  }
};

// PgDn visits the screens of the table that the pager and configuration have, in the table's
// order, and PgUp comes back the same way: a row and the editor's moves tell the same order.
TEST_F(EditorScreensTest, PgDnAndPgUpWalkTheScreensThatExistInTheTablesOrder) {
  for (uint16_t type : {kPagerType32, kPagerType33, kPagerType34, kPagerType35, kPagerType36}) {
    const PagerModel& model = PagerModelFor(type);
    for (const bool extras : {false, true}) {
      if (extras && !model.modelFeatures && !model.sourceCharSets) continue;
      SCOPED_TRACE(std::to_string(type) + (extras ? " with the model features and sets" : ""));
      seen.clear();
      Shared.identity.PagerType = type;
      Shared.config.EnhancedFeatures = extras && model.modelFeatures ? 1 : 0;
      Shared.config.SourceSpecificCharSetsEnabled = extras && model.sourceCharSets ? 1 : 0;
      std::vector<const EditorScreen*> walk;
      for (const EditorScreen& screen : kEditorScreens) {
        if (screen.exists()) walk.push_back(&screen);
      }
      const size_t n = walk.size();
      for (size_t k = 0; k < n; ++k) HeadlessPushKey(kKeyPgDn);
      for (size_t k = 0; k < n; ++k) HeadlessPushKey(kKeyPgUp);
      HeadlessPushKey(kKeyEsc);
      EXPECT_EQ(ConfigEditor(kStateCode), 0);
      EXPECT_EQ(HeadlessKeysLeft(), 0);
      ASSERT_EQ(seen.size(), 2 * n + 1);
      for (size_t k = 0; k < n; ++k) {
        EXPECT_TRUE(Shows(k, *walk[k]->frame)) << "PgDn " << k;
        EXPECT_TRUE(Shows(2 * n - k, *walk[k]->frame)) << "PgUp " << k;
      }
    }
  }
}

// The archive tool names a screen's settings by its description and its problems by its frame.
TEST_F(EditorScreensTest, EachScreenDescribesItselfUnderItsFramesBreadcrumb) {
  auto list = std::make_unique<ScreenSettingList>();
  for (const EditorScreen& screen : kEditorScreens) {
    *list = ScreenSettingList{};
    screen.describe(*list);
    EXPECT_STREQ(list->breadcrumb, screen.frame->breadcrumb);
  }
}

std::vector<int> gHeard;

bool StopAtBlocking(int code, bool blocking) {
  gHeard.push_back(code);
  return !blocking;
}

bool ListAll(int code, bool) {
  gHeard.push_back(code);
  return true;
}

// A report that stops at a blocking problem hears no other after it; one that goes on hears
// every problem, the screen's own checks first.
TEST_F(EditorScreensTest, LeavingChecksStopWhereTheReportStops) {
  Shared.config.ReceiverType = 1;  // a synthesizer: the frequency must be one it can tune
  Shared.config.Frequency.Set("999.9999");
  SetCode(0, "0000001");  // below the first code
  struct Case {
    LeavingProblem report;
    std::vector<int> heard;
  } cases[] = {
      {StopAtBlocking, {kMsgInvalidCode}},
      {ListAll, {kMsgInvalidCode, kMsgNotSynthesizable}},
  };
  for (const Case& c : cases) {
    gHeard.clear();
    EXPECT_EQ(CodeLeavingChecks(c.report), kMsgInvalidCode);
    EXPECT_EQ(gHeard, c.heard);
  }
  SetCode(0, "0000100");
  gHeard.clear();
  EXPECT_EQ(CodeLeavingChecks(StopAtBlocking), kMsgNotSynthesizable);
  EXPECT_EQ(gHeard, std::vector<int>{kMsgNotSynthesizable});

  Shared.config.EncryptionKey[1].Set("20");
  Shared.config.EncryptionKey[3].Set("3F");
  gHeard.clear();
  EXPECT_EQ(ModelFeaturesLeavingChecks(StopAtBlocking), kMsgInvalidEncryptionKey);
  EXPECT_EQ(gHeard, std::vector<int>{kMsgInvalidEncryptionKey});
  EXPECT_STREQ(Shared.config.EncryptionKey[1].c_str(), "00");
  EXPECT_STREQ(Shared.config.EncryptionKey[3].c_str(), "3F");  // not reached
}

}  // namespace
