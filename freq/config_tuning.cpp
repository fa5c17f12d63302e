#include "freq/config_tuning.h"

#include "freq/frequency_text.h"
#include "freq/receiver_tuning.h"
#include "freq/synthesizer_check.h"
#include "model/pager_config.h"

int CheckConfiguredFrequency() {
  return CheckSynthesizable(Shared.config.Frequency.c_str());
}

int UpdateReceiverTuning() {
  PagerConfig& config = Shared.config;
  double hz = FrequencyTextHz(config.Frequency.c_str());
  config.ReceiverTuning =
      static_cast<int16_t>(TuneReceiver(hz, config.ReceiverType, config.ReceiverIcType));
  return config.ReceiverTuning;
}
