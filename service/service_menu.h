// The Service menu: where a technician checks and adjusts the hardware of one pager. It needs no
// configuration in memory; from it the technician opens the hardware tuned values, enters test
// mode, or switches the pager into one of its four special receive modes.
#pragma once

// Draws the Service menu: frame, breadcrumb, menu lines, key captions and hint.
void DrawServiceMenu();

// Runs the Service menu until Esc or F10 leaves it (the Main menu's F2).
void RunServiceMenu();
