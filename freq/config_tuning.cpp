/*
 * Applies the frequency checks and the receiver tuning to the shared configuration. Its Decoded
 * fields double as the record of the values last tuned for: ReceiverTuningDue compares against
 * them, and RetuneReceiver overwrites them, which ends the difference.
 */
#include "freq/config_tuning.h"

#include <cstring>

#include "freq/frequency_text.h"
#include "freq/receiver_tuning.h"
#include "freq/synthesizer_check.h"
#include "model/code_rules.h"
#include "model/pager_config.h"

int CheckConfiguredFrequency() {
  return CheckSynthesizable(Shared.config.Frequency.c_str());
}

int CheckFrequencyField() {
  return Shared.config.ReceiverType == 1 ? CheckConfiguredFrequency() : 0;
}

int UpdateReceiverTuning() {
  PagerConfig& config = Shared.config;
  double hz = FrequencyTextHz(config.Frequency.c_str());
  config.ReceiverTuning =
      static_cast<int16_t>(TuneReceiver(hz, config.ReceiverType, config.ReceiverIcType));
  return config.ReceiverTuning;
}

bool ReceiverTuningDue() {
  const PagerConfig& c = Shared.config;
  // Frequencies compare as text, so 152.84 against 152.8400 counts as a change although both read
  // as the same frequency.
  const bool changed = strcmp(c.Frequency.c_str(), c.DecodedFrequency.c_str()) != 0 ||
                       c.ReceiverType != c.DecodedReceiverType ||
                       c.ReceiverIcType != c.DecodedReceiverIcType;
  return AnyCodeEntered() && AnyActiveCode() && changed;
}

void RetuneReceiver() {
  PagerConfig& c = Shared.config;
  c.ReceiverTuningRecompute = 1;
  c.DecodedFrequency = c.Frequency;
  c.DecodedReceiverType = c.ReceiverType;
  c.DecodedReceiverIcType = c.ReceiverIcType;
  UpdateReceiverTuning();
}
