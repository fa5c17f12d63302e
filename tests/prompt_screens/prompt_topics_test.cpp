// F1 on every field of the prompt and character-set screens shows the screen's topic: the runs
// use a help file whose every topic shows its own key, and record the topics shown.
#include <string>
#include <vector>

#include "model/model.h"
#include "screens/editor_screens.h"
#include "tests/help/help_fixture.h"
#include "ui/keyboard.h"

namespace {

struct PromptTopics : HelpTest {
  std::vector<std::string> shown;

  void SetUp() override {
    HelpTest::SetUp();
    std::string file;
    for (const char* key : {"CUSTPMPT.HLP", "CUSTPMP1.HLP", "SRCSPEC.HLP"}) {
      file += std::string(".INDEX ") + key + "\n" + key + "\n";
    }
    WriteHelpFile(file);
    HeadlessOnKey([this](int) {
      if (HeadlessText(4, 1, 5) == "HELP " && HeadlessText(23, 10, 3) == "KEY") {
        std::string topic = HeadlessText(6, 2, 20);
        topic.erase(topic.find_last_not_of(' ') + 1);
        shown.push_back(topic);
      }
    });
  }
  void Pager(int type) {
    Shared.identity.PagerType = static_cast<uint16_t>(type);
    SetDefaults();
    Shared.config.ShowSource = 1;
    Shared.config.SourceSpecificCharSetsEnabled = 1;
  }
  // F1, Esc out of help and Down, on each of count fields, then Esc.
  void Script(int count) {
    for (int k = 0; k < count; ++k) HeadlessPushKeys({kKeyF1, kKeyEsc, kKeyDown});
    HeadlessPushKey(kKeyEsc);
  }
};

TEST_F(PromptTopics, EveryFieldOfEachScreen) {
  const struct {
    int type;
    int (*run)();
    int fields;
    const char* topic;
  } cases[] = {
      {33, RunPromptsScreen, 21, "CUSTPMPT.HLP"},  // fields 1..3 and 5..22
      {36, RunPromptsScreen, 22, "CUSTPMP1.HLP"},
      {35, RunPromptsScreen, 2, "CUSTPMPT.HLP"},
      {33, RunMorePromptsScreen, 28, "CUSTPMPT.HLP"},
      {36, RunMorePromptsScreen, 28, "CUSTPMP1.HLP"},
      {36, RunSourceCharSetsScreen, 17, "SRCSPEC.HLP"},
  };
  for (const auto& c : cases) {
    shown.clear();
    Pager(c.type);
    Script(c.fields);
    EXPECT_EQ(c.run(), kKeyEsc) << c.type << " " << c.topic;
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(shown, std::vector<std::string>(static_cast<size_t>(c.fields), c.topic)) << c.type;
  }
}

}  // namespace
