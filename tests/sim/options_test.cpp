// The pagersim command line.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sim/sim_options.h"

namespace {

bool Parse(std::vector<const char*> args, SimOptions* o, std::string* error) {
  args.insert(args.begin(), "pagersim");
  return ParseSimOptions(static_cast<int>(args.size()), args.data(), o, error);
}

struct OptionCase {
  std::vector<const char*> args;
  std::function<bool(const SimOptions&)> check;
};

TEST(Options, EachOptionSetsItsField) {
  const OptionCase cases[] = {
      {{"--type", "35"}, [](const SimOptions& o) { return o.config.type == 35; }},
      {{"--type=32"}, [](const SimOptions& o) { return o.config.type == 32; }},
      {{"--language", "T1"}, [](const SimOptions& o) { return o.config.language == "T1"; }},
      {{"--memory", "8"}, [](const SimOptions& o) { return o.config.memoryK == 8; }},
      {{"--revision", "R0102"}, [](const SimOptions& o) { return o.config.revision == "R0102"; }},
      {{"--serial", "1234567890"},
       [](const SimOptions& o) { return o.config.serial == "1234567890"; }},
      {{"--status", "Y"}, [](const SimOptions& o) { return o.config.status == 'Y'; }},
      {{"--status", "0x42"}, [](const SimOptions& o) { return o.config.status == 'B'; }},
      {{"--access", "U"}, [](const SimOptions& o) { return o.config.access == 'U'; }},
      {{"--password", "ab 12"}, [](const SimOptions& o) { return o.config.password == "ab 12"; }},
      {{"--image", "x.img"}, [](const SimOptions& o) { return o.image == "x.img"; }},
      {{"--log", "-"}, [](const SimOptions& o) { return o.log == "-"; }},
      {{"--link", "/tmp/l"}, [](const SimOptions& o) { return o.link == "/tmp/l"; }},
      {{"--rate", "4800"}, [](const SimOptions& o) { return o.config.bitRate == 4800; }},
      {{"--no-echo"}, [](const SimOptions& o) { return !o.config.echo; }},
      {{"--silent"}, [](const SimOptions& o) { return o.config.silent; }},
      {{"--nak"}, [](const SimOptions& o) { return o.config.nak; }},
      {{"--wrong-password", "3"},
       [](const SimOptions& o) { return o.config.wrongPasswordTries == 3; }},
      {{"--stop-after", "100"}, [](const SimOptions& o) { return o.config.stopAfter == 100; }},
      {{"--unknown-type"}, [](const SimOptions& o) { return o.config.unknownType; }},
      {{"--unknown-type-byte", "0x41"},
       [](const SimOptions& o) {
         return o.config.unknownType && o.config.unknownTypeByte == 0x41;
       }},
      {{"--answer-on-repeat-probe"},
       [](const SimOptions& o) { return o.config.answerOnRepeatProbe; }},
      {{"--echo-crossing-probe"}, [](const SimOptions& o) { return o.config.echoCrossingProbe; }},
      {{"--cgrom-checksum", "0"}, [](const SimOptions& o) { return o.config.cgromChecksum == 0; }},
      {{"--up-checksum", "0x12"}, [](const SimOptions& o) { return o.config.upChecksum == 0x12; }},
      {{"--ram-result", "F"}, [](const SimOptions& o) { return o.config.ramResult == 'F'; }},
      {{"--key", "48"}, [](const SimOptions& o) { return o.config.keyByte == 48; }},
      {{"--cgrom-id", "K2"}, [](const SimOptions& o) { return o.config.cgromId == "K2"; }},
      {{"--test-delay", "1500"},
       [](const SimOptions& o) { return o.config.longTestTime == 1500000; }},
      {{"--program-delay", "20"},
       [](const SimOptions& o) { return o.config.programTime == 20000; }},
      {{"--wake-delay", "150"}, [](const SimOptions& o) { return o.config.wakeTime == 150000; }},
      {{"--corvane"}, [](const SimOptions& o) { return o.config.model == SimModel::kCorvane; }},
      {{"--corvane-type", "18"},
       [](const SimOptions& o) {
         return o.config.model == SimModel::kCorvane && o.config.corvaneType == 18;
       }},
      {{"--corvane-reply", "P"}, [](const SimOptions& o) { return o.config.corvaneReply == 'P'; }},
      {{"--corvane-data", "d.bin"}, [](const SimOptions& o) { return o.corvaneData == "d.bin"; }},
      {{"--exit-on-eof"}, [](const SimOptions& o) { return o.exitOnEof; }},
      {{"--help"}, [](const SimOptions& o) { return o.help; }},
      {{"-h"}, [](const SimOptions& o) { return o.help; }},
  };
  for (const OptionCase& c : cases) {
    SimOptions o;
    std::string error;
    EXPECT_TRUE(Parse(c.args, &o, &error)) << c.args[0] << ": " << error;
    EXPECT_TRUE(c.check(o)) << c.args[0];
  }
}

TEST(Options, BadValuesAreRefused) {
  const std::vector<std::vector<const char*>> cases = {
      {"--type", "31"},
      {"--type", "37"},
      {"--type", "x"},
      {"--rate", "0"},
      {"--serial", "12345678901"},
      {"--revision", "1234567"},
      {"--password", "a-b"},
      {"--wrong-password", "8"},
      {"--cgrom-id", "P"},
      {"--bogus"},
      {"--type"},
      {"--silent=1"},
      {"--language", "ABC"},
  };
  for (const auto& args : cases) {
    SimOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, UsageNamesEveryOption) {
  std::string usage = SimUsage();
  for (const char* name : {"--type", "--rate", "--silent", "--wrong-password", "--stop-after",
                           "--answer-on-repeat-probe", "--echo-crossing-probe", "--link",
                           "--exit-on-eof", "--image", "--log"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

}  // namespace
