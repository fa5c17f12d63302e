// Archive tests: a headless screen, a fresh drive C with an archive directory, and a pager
// configuration of a known type in the program data area.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "ops/archive_file.h"
#include "tests/test_temp.h"
#include "tests/ui/screen_fixture.h"

namespace fs = std::filesystem;

// The records a file written by this program holds for the image and identity, as text with
// line feeds (the stream is not a DOS text file).
inline std::string ArchiveText(const CodeplugImage& image, const PagerIdentity& identity,
                               const std::vector<std::string>& comment = {}) {
  const char* lines[kArchiveCommentLines] = {};
  for (size_t i = 0; i < comment.size() && i < kArchiveCommentLines; ++i) {
    lines[i] = comment[i].c_str();
  }
  char* buffer = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&buffer, &size);
  EXPECT_EQ(WriteArchiveRecords(file, lines, image, identity), 0);
  fclose(file);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Runs the reader over text.
inline int ReadText(const std::string& text, CodeplugImage& image, PagerIdentity& identity,
                    PagerConfig& config) {
  std::string copy = text;
  FILE* file = fmemopen(copy.data(), copy.size() == 0 ? 1 : copy.size(), "r");
  if (copy.empty()) fgetc(file);  // an empty stream
  const int result = ReadArchiveRecords(file, image, identity, config);
  fclose(file);
  return result;
}

// An image with a recognisable byte everywhere, of the given type.
inline CodeplugImage PatternImage(uint8_t type) {
  CodeplugImage image;
  for (int i = 0; i < kImageBytes; ++i) image.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  image.bytes[1] = type;
  return image;
}

struct ArchiveTest : ::testing::Test {
  fs::path root;
  fs::path archive;

  void SetUp() override {
    root = MakeTestDirectory("vantic-archive");
    archive = root / "ARCH";
    fs::create_directory(archive);
    setenv("VANTIC_DRIVE_C", root.c_str(), 1);
    StartScreen(3);
    Settings.archivePath.Set("C:\\ARCH");
    LoadPager(kPagerType33);
  }
  void TearDown() override {
    HeadlessStop();
    SetAllocationFailureHook(nullptr);
    fs::remove_all(root);
    unsetenv("VANTIC_DRIVE_C");
  }

  // A pager of the type with its factory configuration, as after a read.
  void LoadPager(uint16_t type) {
    PagerIdentity& id = Shared.identity;
    id.PagerType = type;
    id.ConfigPagerType = static_cast<uint8_t>(type);
    id.ConfiguredForType = type;
    id.MemorySizeK = 32;
    id.LargeMemory = true;
    id.FactoryImage = false;
    Shared.image = FactoryImageFor(type);
    SetDefaults();
    DecodeCodeplug();
  }

  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(archive / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(archive / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return fs::exists(archive / name); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(archive)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};
