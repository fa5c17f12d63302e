// The Service menu screen (its key loop belongs to the service mode).
#pragma once

// Draws the Service menu: frame, breadcrumb, menu lines, key captions and hint.
void DrawServiceMenu();
