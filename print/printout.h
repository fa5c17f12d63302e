// The printout of the configuration: each configuration screen drawn with its labels and
// current values and its work area printed, page by page.
#pragma once

// Prints the configuration in memory (the PRINT menu's F4). The user's screen is saved before
// and put back after; the first page that does not print (Esc, a printer that is not ready, a
// serial printer port that does not open) ends the printout.
void PrintConfiguration();

// The number of pages the configuration in memory prints (for the pager type and its settings).
int PrintoutPages();
