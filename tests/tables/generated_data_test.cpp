// The committed tables are the generator's output: a change made to one without the other
// shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(GeneratedTables, MatchTheirGenerator) {
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::string command =
      std::string("python3 ") + VANTIC_SOURCE_DIR + "/model/tools/make_tables.py --check";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
