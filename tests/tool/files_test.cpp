// The files the archive tool writes: a failure at any step of the write (a full disk) leaves
// the old file whole and nothing beside it.
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "tests/host_files.h"
#include "tool_fixture.h"

namespace {

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

TEST_F(ToolTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string target = Path("unit.txt");
  const std::string old = "Pager.Type = 33\n";
  LoadedConfig factory;
  ASSERT_TRUE(FactoryConfig(33, 0, 32, factory));
  OpenConfiguration(factory);
  const std::string text = std::string(20000, '#') + "\n";  // more than one buffer of the stream
  for (const char* step : {"create", "write", "commit", "close", "rename"}) {
    for (bool archive : {false, true}) {
      SCOPED_TRACE(std::string(step) + (archive ? " archive" : " text"));
      WriteHostFile(target, old);
      DosSetStepHook([step](const char* now, const std::string&) {
        return strcmp(now, step) == 0 ? ENOSPC : 0;
      });
      std::string error;
      const bool written =
          archive ? WriteArchive(target, {}, error) : WriteTextFile(target, text, error);
      DosSetStepHook(nullptr);
      EXPECT_FALSE(written);
      EXPECT_EQ(error, target + (archive ? ": the archive cannot be written"
                                         : ": the text cannot be written"));
      EXPECT_EQ(ReadHostFile(target), old);
      EXPECT_EQ(Names(dir), std::vector<std::string>{"unit.txt"});
    }
  }
  std::string error;
  ASSERT_TRUE(WriteTextFile(target, text, error)) << error;
  EXPECT_EQ(ReadHostFile(target), text);  // the line feeds as they are
}

}  // namespace
