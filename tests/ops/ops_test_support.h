// The read and program flows against the in-process pager simulator on the headless clock.
// Pagers are given images made by the encoder from a configuration, so that a read decodes to
// known values. Dialogs get their keys from a script keyed on the text they show: the link's
// receive loops throw away every key that waits, so a key is kept waiting until a dialog with
// the expected text takes it, and only then are the keys that follow it handed over.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "ops/pager_operations.h"
#include "sim/factory_image.h"
#include "tests/link/link_test_support.h"

// One dialog of a script: when a key is handed while the screen shows `text`, that key went to
// the dialog and `then` is handed over after it. The step's key is pushed early and again
// whenever it was lost, so it must not be Esc, which the link takes as an abort.
struct DialogStep {
  std::string text;
  int key;
  std::vector<int> then;
  std::function<void()> taken = {};  // run when the dialog has taken its key
};

class OpsTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    DownloadPasswordEdited = 0;
  }

  // A programmed pager of the type whose image holds the configuration `edit` makes from the
  // type's defaults. The program state is left as it was.
  SimImage PagerImage(uint8_t type, const std::function<void(PagerConfig&)>& edit) {
    const auto pager = std::make_unique<PagerData>(Shared);
    const ProgramSettings settings = Settings;
    const LinkState link = Link;
    const UiState ui = Ui;
    ResetProgramData();
    PagerIdentity& id = Shared.identity;
    id.PagerType = type;
    id.ConfiguredForType = type;
    id.MemorySizeK = 32;
    id.LargeMemory = true;
    id.FactoryImage = true;
    Shared.image = FactoryImageFor(type);
    SetDefaults();
    PagerConfig& c = Shared.config;
    c.Code[0].Set("0000008");
    c.CodeFunctions[0].Set("TNAA");
    c.CodeType[0] = 0;
    c.Frequency.Set("136.0008");
    if (edit) edit(c);
    EncodeCodeplug();
    SimImage image{};
    memcpy(image.data(), Shared.image.bytes, kImageBytes);
    image[kSimTypeByte] = type;
    Shared = *pager;
    Settings = settings;
    Link = link;
    Ui = ui;
    return image;
  }

  // A pager as the flows find it after a successful read of it.
  void ReadPagerIn(SimConfig config, const SimImage& image) {
    StartPager(config, image);
    ASSERT_EQ(ReadPagerConfig(), 0);
  }

  // Hands the script's keys over dialog by dialog (call after StartPager).
  void Script(std::vector<DialogStep> steps) {
    script_ = std::make_shared<std::vector<DialogStep>>(std::move(steps));
    step_ = std::make_shared<size_t>(0);
    auto script = script_;
    auto step = step_;
    // The step's key is kept waiting whenever the program waits or takes a byte from the pager.
    auto keepKeyWaiting = [script, step] {
      if (*step < script->size() && HeadlessKeysLeft() == 0) HeadlessPushKey((*script)[*step].key);
    };
    HeadlessOnWait([keepKeyWaiting](uint32_t) { keepKeyWaiting(); });
    auto inner = device->onRead;
    device->onRead = [keepKeyWaiting, inner](int byte, const std::string& packet, int reply) {
      if (inner) byte = inner(byte, packet, reply);
      keepKeyWaiting();
      return byte;
    };
    HeadlessOnKey([this, script, step](int) {
      const std::string screen = ScreenText();
      screens.push_back(screen);
      if (*step >= script->size()) return;
      const DialogStep& s = (*script)[*step];
      if (screen.find(s.text) == std::string::npos) return;
      ++*step;
      for (int k : s.then) HeadlessPushKey(k);
      if (s.taken) s.taken();
    });
  }
  // Every dialog of the script got its key.
  bool ScriptDone() const { return step_ && *step_ == script_->size(); }

  bool Saw(const std::string& text) const { return ScreenHas(screens, text); }

 private:
  std::shared_ptr<std::vector<DialogStep>> script_;
  std::shared_ptr<size_t> step_;
};
