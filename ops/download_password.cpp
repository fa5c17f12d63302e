// The download-password pop-up: asked when the pager says it guards its memory with one.
#include "ops/download_password.h"

#include <cstring>

#include "help/help.h"
#include "link/link_state.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/password.h"
#include "ui/timers.h"

void AskDownloadPassword() {
  char typed[kEntryWidth + 1];
  int key;
  for (;;) {
    memset(typed, ' ', kEntryWidth);
    typed[kEntryWidth] = '\0';
    key = EntryScreen(kEntryPassword, typed, false, true);
    if (key != kKeyF1) break;
    ShowHelp("DNLDPSWD.HLP");
  }
  if (key == kMsgOutOfMemory) {
    ShowMessage(kMsgOutOfMemory);  // nothing could be typed: the blank password goes to the pager
    memset(typed, ' ', kEntryWidth);
  }
  // Whatever ended the entry, the text typed so far is the password, blank padded.
  size_t n = strnlen(typed, kEntryWidth);
  memset(typed + n, ' ', kEntryWidth - n);
  typed[kEntryWidth] = '\0';
  char scrambled[kEntryWidth + 1];
  ScramblePassword(typed, scrambled);
  memcpy(Link.TransactionPassword, scrambled, kEntryWidth);
  DelayHundredths(100);
}
