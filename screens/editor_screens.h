// The configuration screens that the configuration editor runs, one per editor state. Each
// draws its frame (screens/editor_frame.h), runs its own key loop over Shared.config and
// returns the KeyCode that left it (PgUp, PgDn, Esc or a function key); the editor chooses the
// next screen from that key.
#pragma once

// Editor states: the screen or menu being shown.
constexpr int kStateLeave = 0;  // leave the editor (after the code check)
constexpr int kStateCode = 2;
constexpr int kStatePrompts = 3;
constexpr int kStateMorePrompts = 4;
constexpr int kStateAlert = 5;
constexpr int kStatePassword = 6;
constexpr int kStateFeatures = 8;
constexpr int kStateLeaveToo = 10;  // leave the editor, as 0
constexpr int kStateProgramMenu = 11;
constexpr int kStateSaveMenu = 12;
constexpr int kStatePrintMenu = 13;
constexpr int kStateMoreFeatures = 14;
constexpr int kStateModelFeatures = 16;
constexpr int kStateSourceSets = 17;

// The state the editor shows, readable by the screens.
extern int EditorState;

// Each screen's Draw function draws its frame, labels and current values without running its
// key loop: the configuration printout draws every page with it.
int RunCodeScreen();  // "Main:Code;"
void DrawCodeScreen();
int RunPromptsScreen();  // "Main:Prompts;"
void DrawPromptsScreen();
int RunMorePromptsScreen();  // "Main:MorePrompts;"
void DrawMorePromptsScreen();
int RunAlertScreen();  // "Main:Alert;"
void DrawAlertScreen();
int RunPasswordOtaScreen();  // "Main:Password/OTA;"
void DrawPasswordOtaScreen();
int RunFeaturesScreen();  // "Main:Features;"
void DrawFeaturesScreen();
int RunMoreFeaturesScreen();  // "Main:MoreFeatures;"
void DrawMoreFeaturesScreen();
int ModelFeaturesScreen();       // "Main:Tessaraline Q7 Features;"
void DrawModelFeaturesLabels();  // the tall frame and the static labels
void DrawModelFeaturesScreen();
int RunSourceCharSetsScreen();  // "Main:SrcSpecificCharSets;"
void DrawSourceCharSetsScreen();
