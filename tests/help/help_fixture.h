// Help viewer tests: a headless screen inside a fresh empty working directory, where a test
// writes the help file it needs.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/program_data.h"
#include "tests/test_temp.h"
#include "ui/memory.h"
#include "ui/screen.h"

struct HelpTest : ::testing::Test {
  std::filesystem::path oldDir;
  std::filesystem::path dir;

  void SetUp() override {
    ResetProgramData();
    HeadlessStart(3);
    Ui.videoMode = 3;
    SetDefaultColors();
    SetAllocationFailureHook(nullptr);
    oldDir = std::filesystem::current_path();
    dir = MakeTestDirectory("vantic-help");
    ASSERT_FALSE(dir.empty());
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    HeadlessOnKey(nullptr);
    HeadlessOnWait(nullptr);
    SetAllocationFailureHook(nullptr);
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
  }

  static void StartMonochrome() {
    HeadlessStart(kMonochromeMode);
    Ui.videoMode = kMonochromeMode;
    SetDefaultColors();
  }

  // Writes VANTIC.HLP with exactly these bytes.
  static void WriteHelpFile(const std::string& bytes) {
    FILE* f = fopen("VANTIC.HLP", "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  static std::string Screen() {
    std::string s;
    for (int row = 0; row < 25; ++row) s += HeadlessRow(row);
    return s;
  }
};

// The 15 text rows of a help page, columns 2..77, trailing blanks removed.
inline std::vector<std::string> PageLines() {
  std::vector<std::string> lines;
  for (int row = 6; row <= 20; ++row) {
    std::string text = HeadlessText(row, 2, 76);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

// "LINE 01" .. "LINE nn", one a line.
inline std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    text += "LINE " + std::string(number.size() < 2 ? 1 : 0, '0') + number + "\n";
  }
  return text;
}
