// The archive tool's tests: a headless screen (the screens draw their values into it), a
// temporary folder, and the text of a configuration read back as an import reads it.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.h"
#include "tests/test_temp.h"
#include "tests/ui/screen_fixture.h"
#include "tool/config_build.h"
#include "tool/config_files.h"
#include "tool/config_text.h"

struct ToolTest : ColourScreen {
  std::string dir;

  void SetUp() override {
    ColourScreen::SetUp();
    dir = MakeTestDirectory("vantic-tool");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ColourScreen::TearDown();
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  // A raw image file of the bytes.
  std::string WriteImage(const std::string& name, const CodeplugImage& image) {
    const std::string path = Path(name);
    FILE* file = fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
      fwrite(image.bytes, 1, kImageBytes, file);
      fclose(file);
    }
    return path;
  }

  LoadedConfig Load(const std::string& path) {
    LoadedConfig loaded;
    std::string error;
    EXPECT_TRUE(LoadConfigFile(path, loaded, error)) << error;
    return loaded;
  }

  // Builds the configuration of text (as a file would hold it) over the factory image of its
  // type, or over base; the errors, one a fault.
  std::vector<std::string> Import(const std::string& text, const LoadedConfig* base = nullptr) {
    std::vector<std::string> errors;
    const ConfigText lines = ParseText(text, errors);
    std::vector<std::string> comment;
    if (errors.empty()) BuildConfiguration(lines, base, comment, errors);
    return errors;
  }

  // The text of the configuration in a file, as `export` writes it.
  std::string Export(const LoadedConfig& loaded) {
    return FormatText(ConfigurationText(loaded), false);
  }
};

// The line of text whose key is key ("Code.Code A"), or "".
inline std::string LineOf(const std::string& text, const std::string& key) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind(key + " = ", 0) == 0) return line;
    at = end + 1;
  }
  return "";
}
