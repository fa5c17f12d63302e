// The download-password pop-up that the pager link asks for (link/transactions.h,
// DownloadPasswordDialog): installed by the program at startup.
#pragma once

// Asks for the pager's download password on the entry screen (F1 shows its help) and leaves it
// scrambled in Link.TransactionPassword.
void AskDownloadPassword();
