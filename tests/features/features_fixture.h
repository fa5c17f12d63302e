// The Features and More Features screens run headless: a pager of a chosen type and character
// ROM with chosen codes, and the field being edited each time the screen read a key.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/editor_screens.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

// Where the value of Features field f (1..29) stands.
inline int FeatureRow(int f) {
  return f <= 15 ? f + 5 : f - 10;
}
inline int FeatureCol(int f) {
  return f <= 15 ? 32 : 70;
}

struct FeaturesTest : EditorScreenTest {
  // The field whose value was in the editing role at each key read (-1: none, as in a box).
  std::vector<int> fields;
  int lastField = 29;  // 29 on the Features screen, 8 on More Features

  void SetUp() override {
    EditorScreenTest::SetUp();
    seen.clear();
    keys.clear();
    fields.clear();
    // A configuration that passes both checks: notebooks off, the end-of-message character and
    // the battery levels of a new pager.
    PagerConfig& c = Shared.config;
    c.ManualDelete = 1;
    c.EndOfMessageCharacter.Set("04");
    c.EnableBatteryGauge = 1;
    c.BatteryGaugeLevelHigh = 9;
    c.BatteryGaugeLevelMed = 8;
    c.BatteryGaugeLevelLow = 7;
    c.MemoryRetention = 1;
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
      fields.push_back(EditedField());
    });
  }

  int EditedField() const {
    for (int f = 1; f <= lastField; ++f) {
      const int row = lastField == 29 ? FeatureRow(f) : f + 5;
      const int col = lastField == 29 ? FeatureCol(f) : 32;
      if (HeadlessAttr(row, col) == AttrEditing()) return f;
    }
    return -1;
  }

  // The pager's character ROM and whether it has the canned-message firmware ("R0101").
  void SetRom(uint16_t language, bool cannedFirmware = false) {
    Shared.identity.PagerLanguage = language;
    Shared.identity.FirmwareFeatures[kR0101] = cannedFirmware;
    if (language == kLanguageTraditionalChinese) {
      Shared.identity.DefaultCannedStart.Set("3321");
      Shared.identity.DefaultCannedEnd.Set("3F7E");
    } else if (language == kLanguageSimplifiedChinese) {
      Shared.identity.DefaultCannedStart.Set("7821");
      Shared.identity.DefaultCannedEnd.Set("7D47");
    }
  }

  int RunFeatures(std::initializer_list<int> script) {
    lastField = 29;
    HeadlessPushKeys(script);
    const int key = RunFeaturesScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }
  int RunMoreFeatures(std::initializer_list<int> script) {
    lastField = 8;
    HeadlessPushKeys(script);
    const int key = RunMoreFeaturesScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }

  // The text of the screen at key read k.
  std::string At(size_t k, int row, int col, size_t length) const {
    return k < seen.size() ? seen[k][row].substr(col, length) : "";
  }
};
