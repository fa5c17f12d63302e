// The download-password pop-up that the pager link asks for (link/transactions.h,
// DownloadPasswordDialog): installed by the program at startup.
#pragma once

#include <cstdint>

// Asks for the pager's download password on the entry screen (F1 shows its help) and leaves it
// scrambled in Link.TransactionPassword: 0. Esc or F10 back out with kMsgEscape, and an entry
// screen without memory with kMsgOutOfMemory (the transaction shows either); then the password
// in memory is as it was and nothing is to be sent.
int16_t AskDownloadPassword();
