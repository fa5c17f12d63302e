// Service-mode tests against the in-process pager simulator on the headless clock. Keys are
// handed only to the screens' blocking reads (the link's receive loops would take keys that
// wait), and the screen is recorded, characters and attributes, each time a key is read.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/code_screen/screen_recorder.h"
#include "tests/ops/ops_test_support.h"
#include "tests/test_temp.h"
#include "ui/memory.h"
#include "ui/screen.h"

// The screen as it stood when a key was read, and the key.
struct ScreenSeen {
  std::string screen;          // 25 rows of 80 characters, each ending in a newline
  std::vector<uint8_t> attrs;  // 25 x 80
  int key;
  uint8_t Attr(int row, int col) const { return attrs[static_cast<size_t>(row * 80 + col)]; }
  bool Has(const std::string& text) const { return screen.find(text) != std::string::npos; }
  std::string Text(int row, int col, int length) const {
    return screen.substr(static_cast<size_t>(row * 81 + col), static_cast<size_t>(length));
  }
};

class ServiceTest : public OpsTest {
 protected:
  using Seen = ScreenSeen;

  void SetUp() override {
    OpsTest::SetUp();
    SetDefaultColors();
    HeadlessOnKey([this](int key) {
      Seen s{ScreenText(), {}, key};
      for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) s.attrs.push_back(HeadlessAttr(row, col));
      }
      seen.push_back(s);
    });
  }

  void TearDown() override {
    if (!helpDir_.empty()) {
      std::filesystem::current_path(oldDir_);
      std::filesystem::remove_all(helpDir_);
      helpDir_.clear();
    }
    SetAllocationFailureHook(nullptr);
    OpsTest::TearDown();
  }

  // Runs the test in a fresh working directory whose help file has a topic for each key that
  // shows the key itself.
  void HelpFileOfKeys(std::initializer_list<const char*> keys) {
    oldDir_ = std::filesystem::current_path();
    helpDir_ = MakeTestDirectory("vantic-service");
    ASSERT_FALSE(helpDir_.empty());
    std::filesystem::current_path(helpDir_);
    std::string text;
    for (const char* key : keys) text += std::string(".INDEX ") + key + "\r\n" + key + "\r\n";
    FILE* f = fopen("VANTIC.HLP", "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
  // The topics the help viewer showed, one for each key it read.
  std::vector<std::string> TopicsShown() const {
    std::vector<std::string> topics;
    for (const Seen& s : seen) {
      if (s.Text(4, 1, 5) == "HELP " && s.Text(23, 10, 3) == "KEY") {
        std::string topic = s.Text(6, 2, 20);
        topic.erase(topic.find_last_not_of(' ') + 1);
        topics.push_back(topic);
      }
    }
    return topics;
  }

  // Keys for the screens, one for each key they ask for.
  static void Keys(std::initializer_list<int> keys) { HeadlessPushKeysWhenAsked(keys); }
  static void Type(const std::string& text) {
    for (char c : text) HeadlessPushKeysWhenAsked({static_cast<uint8_t>(c)});
  }
  // n times the same key.
  static void Repeat(int key, int n) {
    for (int k = 0; k < n; ++k) HeadlessPushKeysWhenAsked({key});
  }

  // A pager in the box, already in its test mode.
  void PagerInTestMode(SimConfig config) {
    StartPager(config, PatternImage(config.type));
    ASSERT_EQ(PagerTransaction(EnterTestMode), 0);
    ASSERT_TRUE(sim->observed().testMode);
    seen.clear();
  }

  const std::vector<uint8_t>& Commands() const { return sim->observed().testCommands; }

  // The bytes the program wrote from position `from` on.
  std::vector<uint8_t> WrittenSince(size_t from) const {
    return {device->written.begin() + static_cast<long>(from), device->written.end()};
  }

  bool SawAnywhere(const std::string& text) const {
    for (const Seen& s : seen) {
      if (s.Has(text)) return true;
    }
    return false;
  }

  std::vector<Seen> seen;

 private:
  std::filesystem::path oldDir_;
  std::filesystem::path helpDir_;
};
