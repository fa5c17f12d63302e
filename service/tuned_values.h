// The hardware tuned values: the real-time clock's second adjustment and the LCD contrast, tuned
// to the hardware of each pager. They are edited here, not on the configuration screens, and can
// be programmed into the pager at once.
#pragma once

// Draws the screen's frame, breadcrumb, captions and labels (the LCD line only on the pager
// types whose contrast is tuned).
void DrawHardwareTunedLabels();

// Runs the screen over Shared.config on the labels drawn: shows both values, edits them, and
// leaves on Esc or F10 (both values as they were) or on F2, confirmed, programming the pager.
void HardwareTunedValuesScreen();
