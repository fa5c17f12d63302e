/*
 * Runs the configuration-level frequency check and receiver tuning against the shared program
 * data, which the fixture resets around each test because the tests write to it directly.
 */
#include "freq/config_tuning.h"

#include <gtest/gtest.h>

#include "freq/frequency_text.h"
#include "freq/receiver_tuning.h"
#include "freq/synthesizer_check.h"
#include "shell/program_data.h"

namespace {

class ConfigTuning : public testing::Test {
 protected:
  void SetUp() override { ResetProgramData(); }
  void TearDown() override { ResetProgramData(); }
};

TEST_F(ConfigTuning, CheckConfiguredFrequencyReadsTheField) {
  Shared.config.Frequency.Set("152.0075");
  EXPECT_EQ(CheckConfiguredFrequency(), 0);
  Shared.config.Frequency.Set("152.0025");
  EXPECT_EQ(CheckConfiguredFrequency(), kMsgNotSynthesizable);
}

// At 278.2100 MHz the crystal receiver gives 3 with IC 0 and 2 with IC 2, so the second call shows
// that the result is computed afresh and stored over the old 3.
TEST_F(ConfigTuning, UpdateReceiverTuningFollowsTheReceiver) {
  Shared.config.Frequency.Set("278.2100");
  Shared.config.ReceiverType = 0;
  Shared.config.ReceiverIcType = 0;
  EXPECT_EQ(UpdateReceiverTuning(), 3);
  EXPECT_EQ(Shared.config.ReceiverTuning, 3);
  Shared.config.ReceiverIcType = 2;
  EXPECT_EQ(UpdateReceiverTuning(), 2);
  EXPECT_EQ(Shared.config.ReceiverTuning, 2);
}

TEST_F(ConfigTuning, ZifReceiverUsesTheZifComputation) {
  Shared.config.Frequency.Set("929.0125");
  Shared.config.ReceiverIcType = 3;
  EXPECT_EQ(UpdateReceiverTuning(), ComputeZifTuning(929012500.0));
  EXPECT_EQ(Shared.config.ReceiverTuning, 4);
  // With IC 1 the ordinary computation applies, which gives 0 from 900 MHz up.
  Shared.config.ReceiverIcType = 1;
  EXPECT_EQ(UpdateReceiverTuning(), 0);
}

TEST_F(ConfigTuning, AFieldThatIsNoFrequencyTunesAs0Hz) {
  // The stale 5 makes a call that merely hands back the stored value fail.
  Shared.config.ReceiverTuning = 5;
  Shared.config.Frequency.Set("");
  EXPECT_EQ(UpdateReceiverTuning(), 0);
  Shared.config.Frequency.Set("12x.4567");
  Shared.config.ReceiverTuning = 5;
  EXPECT_EQ(UpdateReceiverTuning(), 0);
}

}  // namespace
