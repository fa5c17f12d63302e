// Which per-source features each of the 16 sources may use: a source is one function position
// of one code; only alpha (or inactive) functions of Mail Drop codes carry SuperMail, ReadLink,
// time/date and subaddresses. Also the check of the four encryption keys.
#include <cstring>

#include "model/model.h"
#include "model/pager_config.h"
#include "ui/message_codes.h"

int16_t FieldDisabled[87];
int (*SourceRuleMessage)(int code) = nullptr;

namespace {

void Say(int16_t quiet, int code) {
  if (quiet == 0 && SourceRuleMessage != nullptr) SourceRuleMessage(code);
}

}  // namespace

void ApplySourceRules(int16_t quiet) {
  PagerConfig& c = Shared.config;
  for (int16_t& f : FieldDisabled) f = 0;
  for (int s = 0; s < kSourceCount; ++s) {
    const int code = s / 4;
    const int position = s % 4;
    const char f = c.CodeFunctions[code].s[position];
    const bool mailDrop = c.CodeType[code] == 2;
    const char h = c.MaildropHistory[code].s[position];
    const int field = 5 * s;
    const bool alpha = f == 'A' || f == 'X';

    if (!alpha || !mailDrop) {
      for (int k = alpha ? 2 : 1; k <= 5; ++k) FieldDisabled[field + k] = 1;
      c.SourceSubaddressCount[s] = 0;
      c.SourceTimeDate[s] = 0;
      c.SourceRdLink[s] = 0;
      ClearSubaddressList(c.SourceSubaddresses[s]);
      continue;
    }
    if (c.SourceSubaddressCount[s] != 0) {
      if (c.SourceSuperMail[s] == 0) Say(quiet, kMsgSuperMailWithSubaddresses);
      c.SourceSuperMail[s] = 1;
    }
    if (c.SourceSuperMail[s] != 1) {
      for (int k = 3; k <= 5; ++k) FieldDisabled[field + k] = 1;
      c.SourceTimeDate[s] = 0;
      c.SourceRdLink[s] = 0;
    }
    if (c.SourceRdLink[s] == 1 && h == 'Y') {
      c.SourceRdLink[s] = 0;
      Say(quiet, kMsgReadLinkWithHistory);
    }
  }
}

int CheckEncryptionKey(FixedText<2>& key) {
  key.Terminate();
  if (strcmp(key.s, "1F") > 0) {
    key.Set("00");
    return kMsgInvalidEncryptionKey;
  }
  const int n = key.Length();
  if (n < 2) {
    char two[3] = {'0', '0', '\0'};
    if (n == 1) two[1] = key.s[0];
    key.Set(two);
  }
  return 0;
}
