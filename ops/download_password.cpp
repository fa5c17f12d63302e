// The download-password pop-up: asked when the pager says it guards its memory with one.
#include "ops/download_password.h"

#include <cstring>

#include "help/help.h"
#include "link/link_state.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/message_codes.h"
#include "ui/password.h"
#include "ui/timers.h"

int16_t AskDownloadPassword() {
  char typed[kEntryWidth + 1];
  int key;
  for (;;) {
    memset(typed, ' ', kEntryWidth);
    typed[kEntryWidth] = '\0';
    key = EntryScreen(kEntryPassword, typed, false, true);
    if (key != kKeyF1) break;
    ShowHelp("DNLDPSWD.HLP");
  }
  // Every password sent costs the pager one of its tries: backing out sends none.
  if (key == kMsgOutOfMemory) return kMsgOutOfMemory;
  if (key == kKeyEsc || key == kKeyF10) return kMsgEscape;
  // Any other key that ended the entry takes the text typed so far, blank padded.
  size_t n = strnlen(typed, kEntryWidth);
  memset(typed + n, ' ', kEntryWidth - n);
  typed[kEntryWidth] = '\0';
  char scrambled[kEntryWidth + 1];
  ScramblePassword(typed, scrambled);
  memcpy(Link.TransactionPassword, scrambled, kEntryWidth);
  DelayHundredths(100);
  return 0;
}
