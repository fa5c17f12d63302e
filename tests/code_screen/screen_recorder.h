// Headless screen tests of the editor screens: a reset program data area, a pager of a chosen
// type, and a record of the screen as it stood each time the program asked for a key.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/program_data.h"
#include "ui/memory.h"
#include "ui/screen.h"

// The 25 rows of the screen, one string each.
inline std::vector<std::string> ScreenRows() {
  std::vector<std::string> rows;
  for (int r = 0; r < 25; ++r) rows.push_back(HeadlessRow(r));
  return rows;
}

inline bool RowsContain(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

inline bool ScreenContains(const std::string& text) {
  return RowsContain(ScreenRows(), text);
}

struct EditorScreenTest : ::testing::Test {
  // Screens seen at each key the program read, in order, and the key read there.
  std::vector<std::vector<std::string>> seen;
  std::vector<int> keys;

  void SetUp() override {
    ResetProgramData();
    HeadlessStart(3);
    Ui.videoMode = 3;
    SetDefaultColors();
    SetAllocationFailureHook(nullptr);
    Shared.identity.PagerType = 33;
    Shared.identity.MemorySizeK = 32;
    Shared.identity.LargeMemory = true;
    Shared.config.Frequency.Set("152.8400");
    Shared.config.DecodedFrequency.Set("152.8400");
    Shared.config.MemoryPartition = 10;
    for (int s = 0; s < 4; ++s) {
      Shared.config.Code[s].Set("       ");
      Shared.config.CodeFunctions[s].Set("TNAA");
      Shared.config.CodePriority[s].Set("NNNN");
      Shared.config.MaildropHistory[s].Set("NNNN");
    }
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
    });
  }
  void TearDown() override {
    HeadlessOnKey(nullptr);
    SetAllocationFailureHook(nullptr);
  }

  void SetCode(int slot, const char* code, const char* functions = "TNAA", int type = 0) {
    Shared.config.Code[slot].Set(code);
    Shared.config.CodeFunctions[slot].Set(functions);
    Shared.config.CodeType[slot] = static_cast<int16_t>(type);
  }

  // True when the screen read key number k (0 = first) while showing text.
  bool SeenAt(size_t k, const std::string& text) const {
    return k < seen.size() && RowsContain(seen[k], text);
  }
};
