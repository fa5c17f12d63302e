// The Main menu.
#pragma once

// Draws the Main menu screen.
void DrawMainMenu();
// The Main menu key loop; returns when the user confirms leaving.
void RunMainMenu();
