// The host records: lines appended by many programs at once stay whole, the UTC stamps, and a
// line that cannot be written leaves the file as it was.
#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/test_temp.h"

namespace {

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-records");
    ASSERT_FALSE(root.empty());
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0); }
  std::string root;
};

TEST_F(RecordFileTest, EightProgramsAppendingAtOnceLoseAndInterleaveNothing) {
  constexpr int kPrograms = 8, kLines = 500;
  const std::string log = root + "/shared/log.jsonl";  // its folder is made by the first line
  // Lines longer than a pipe's atomic write, so that only the lock keeps them whole.
  const std::string padding(5000, 'x');
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kLines; ++i) {
        std::string error;
        const std::string line = "{\"program\":" + std::to_string(p) +
                                 ",\"line\":" + std::to_string(i) + ",\"pad\":\"" + padding + "\"}";
        if (!AppendRecordLine(log, line, &error)) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(ReadRecordLines(log, &lines, &error)) << error;
  ASSERT_EQ(lines.size(), static_cast<size_t>(kPrograms * kLines));
  std::set<std::string> seen;
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), line.find("\"pad\"") + 7 + padding.size() + 2) << line.substr(0, 40);
    ASSERT_EQ(line.substr(line.size() - 2), "\"}");
    seen.insert(line.substr(0, line.find(",\"pad\"")));
  }
  EXPECT_EQ(seen.size(), lines.size());  // every line of every program once
}

TEST_F(RecordFileTest, LinesReadBackAndAFileThatCannotBeWrittenIsSaid) {
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(ReadRecordLines(root + "/none.jsonl", &lines, &error));
  EXPECT_TRUE(lines.empty());
  ASSERT_TRUE(AppendRecordLine(root + "/a.jsonl", "{\"n\":1}", &error));
  ASSERT_TRUE(AppendRecordLine(root + "/a.jsonl", "{\"n\":2}", &error));
  ASSERT_TRUE(ReadRecordLines(root + "/a.jsonl", &lines, &error));
  EXPECT_EQ(lines, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
  // A folder where the file should be.
  ASSERT_EQ(mkdir((root + "/dir.jsonl").c_str(), 0755), 0);
  EXPECT_FALSE(AppendRecordLine(root + "/dir.jsonl", "{}", &error));
  EXPECT_NE(error.find("dir.jsonl"), std::string::npos) << error;
}

TEST(RecordTimeTest, StampsAreUtcWithMilliseconds) {
  const int64_t millis = 1798936496789;  // 2027-01-03 00:34:56.789 UTC
  EXPECT_EQ(IsoTimeUtc(millis), "2027-01-03T00:34:56.789Z");
  EXPECT_EQ(CompactTimeUtc(millis), "20270103T003456789Z");
  EXPECT_EQ(IsoTimeUtc(1000), "1970-01-01T00:00:01.000Z");
}

}  // namespace
