// The configuration screens that the configuration editor runs, one per editor state. Each
// draws its frame, runs its own key loop over Shared.config and returns the KeyCode that left
// it (PgUp, PgDn, Esc or a function key); the editor chooses the next screen from that key.
#pragma once

int RunPromptsScreen();         // "Main:Prompts;"
int RunMorePromptsScreen();     // "Main:MorePrompts;"
int RunAlertScreen();           // "Main:Alert;"
int RunPasswordOtaScreen();     // "Main:Password/OTA;"
int RunFeaturesScreen();        // "Main:Features;"
int RunMoreFeaturesScreen();    // "Main:MoreFeatures;"
int ModelFeaturesScreen();      // "Main:Tessaraline Q7 Features;"
int RunSourceCharSetsScreen();  // "Main:SrcSpecificCharSets;"
