// A headless screen with the program data area reset, in colour or monochrome.
#pragma once
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/program_data.h"
#include "ui/memory.h"
#include "ui/screen.h"

inline void StartScreen(int videoMode) {
  ResetProgramData();
  HeadlessStart(videoMode);
  Ui.videoMode = videoMode;
  SetDefaultColors();
  SetAllocationFailureHook(nullptr);
}

struct ColourScreen : ::testing::Test {
  void SetUp() override { StartScreen(3); }
  void TearDown() override { SetAllocationFailureHook(nullptr); }
};

struct MonoScreen : ::testing::Test {
  void SetUp() override { StartScreen(kMonochromeMode); }
  void TearDown() override { SetAllocationFailureHook(nullptr); }
};
