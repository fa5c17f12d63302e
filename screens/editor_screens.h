// The configuration screens that the configuration editor runs, one per editor state, and the
// table of them that the editor, the printout and the archive tool read. Each screen draws its
// frame (screens/editor_frame.h), runs its own key loop over Shared.config and returns the
// KeyCode that left it (PgUp, PgDn, Esc or a function key); the editor chooses the next screen
// from that key.
#pragma once

#include "model/feature_rules.h"
#include "model/leaving_checks.h"
#include "model/pager_models.h"
#include "screens/editor_frame.h"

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

struct ScreenSettingList;

// Each screen has its frame (its breadcrumb, the captions of its keys and the keys that leave
// it), its Run function (its key loop), its Draw function (its frame, labels and current values
// without the key loop: the printout and the archive tool draw it), its Describe function (its
// settings, screens/screen_settings.h, for the pager and configuration in memory, in the order
// the screen visits them) and, when it checks anything before it lets the user leave, its
// leaving checks: with their adjustments, for the configuration in memory, each problem handed
// to report (model/leaving_checks.h), which says whether the checks go on; the answer is the
// first blocking problem, or 0. Where a screen's checks are one rule of the model, the table
// names that rule (FeaturesLeavingChecks).

extern const EditorFrame kCodeFrame;  // "Main:Code;"
int RunCodeScreen();
void DrawCodeScreen();
void DescribeCodeScreen(ScreenSettingList& list);
int CodeLeavingChecks(LeavingProblem report);  // the codes (model/code_rules.h), the frequency

extern const EditorFrame kModelFeaturesFrame;  // "Main:Tessaraline Q7 Features;"
int ModelFeaturesScreen();
void DrawModelFeaturesLabels();  // the tall frame and the static labels
void DrawModelFeaturesScreen();
void DescribeModelFeaturesScreen(ScreenSettingList& list);  // with the subaddress lists
int ModelFeaturesLeavingChecks(LeavingProblem report);      // the keys, the subaddresses' room

extern const EditorFrame kPromptsFrame;  // "Main:Prompts;"
int RunPromptsScreen();
void DrawPromptsScreen();
void DescribePromptsScreen(ScreenSettingList& list);
int PromptsLeavingChecks(LeavingProblem report);  // the prompts' script and memory

extern const EditorFrame kMorePromptsFrame;  // "Main:MorePrompts;"
int RunMorePromptsScreen();
void DrawMorePromptsScreen();
void DescribeMorePromptsScreen(ScreenSettingList& list);

extern const EditorFrame kSourceSetsFrame;  // "Main:SrcSpecificCharSets;"
int RunSourceCharSetsScreen();
void DrawSourceCharSetsScreen();
void DescribeSourceCharSetsScreen(ScreenSettingList& list);

extern const EditorFrame kAlertFrame;  // "Main:Alert;"
int RunAlertScreen();
void DrawAlertScreen();
void DescribeAlertScreen(ScreenSettingList& list);  // with the pleasing alert's notes
int AlertLeavingChecks(LeavingProblem report);      // a reminder that never alerts

extern const EditorFrame kPasswordFrame;  // "Main:Password/OTA;"
int RunPasswordOtaScreen();
void DrawPasswordOtaScreen();
void DescribePasswordOtaScreen(ScreenSettingList& list);

extern const EditorFrame kFeaturesFrame;  // "Main:Features;"
int RunFeaturesScreen();
void DrawFeaturesScreen();
void DescribeFeaturesScreen(ScreenSettingList& list);

extern const EditorFrame kMoreFeaturesFrame;  // "Main:MoreFeatures;"
int RunMoreFeaturesScreen();
void DrawMoreFeaturesScreen();
void DescribeMoreFeaturesScreen(ScreenSettingList& list);
int MoreFeaturesLeavingChecks(LeavingProblem report);  // the battery gauge levels

// Whether the pager type and the configuration in memory have a screen.
bool EveryConfiguration();   // every pager and configuration
bool ModelFeaturesOn();      // the model features (EnhancedFeatures) are on
bool TypeHasMorePrompts();   // the pager type has the More Prompts screen
bool TypeHasMoreFeatures();  // the pager type has the More Features screen
// (SourceCharSetsOffered, model/pager_models.h: the per-source character sets are offered.)

// A screen's page of the configuration printout (print/printout.h): its place among the pages
// and the PrintScreenRows arguments.
struct PrintPage {
  int number;           // 1 for the first page; 0: the screen is not printed
  bool header;          // the date-time stamp first
  bool formFeedBefore;  // starts a new sheet
  bool formFeedAfter;
  bool always;  // printed also for a pager and configuration without the screen
};

struct EditorScreen {
  int state;                             // the editor state that shows it
  const EditorFrame* frame;              // its breadcrumb, captions and leaving keys
  int (*run)();                          // its key loop: the key that left it
  void (*draw)();                        // its frame, labels and values, without its key loop
  void (*describe)(ScreenSettingList&);  // its values as settings
  int (*leavingChecks)(LeavingProblem);  // nullptr: it checks nothing before it is left
  bool (*exists)();                      // the pager and configuration in memory have it
  PrintPage page;                        // {number, header, FF before, FF after, always}
};

// The editor's screens in the order PgDn visits those that exist.
// clang-format off
inline constexpr EditorScreen kEditorScreens[] = {
  {kStateCode, &kCodeFrame, RunCodeScreen, DrawCodeScreen, DescribeCodeScreen,
   CodeLeavingChecks, EveryConfiguration, {1, true, false, false, false}},
  {kStateModelFeatures, &kModelFeaturesFrame, ModelFeaturesScreen, DrawModelFeaturesScreen,
   DescribeModelFeaturesScreen, ModelFeaturesLeavingChecks, ModelFeaturesOn,
   {0, false, false, false, false}},
  {kStatePrompts, &kPromptsFrame, RunPromptsScreen, DrawPromptsScreen, DescribePromptsScreen,
   PromptsLeavingChecks, EveryConfiguration, {5, false, true, false, false}},
  {kStateMorePrompts, &kMorePromptsFrame, RunMorePromptsScreen, DrawMorePromptsScreen,
   DescribeMorePromptsScreen, nullptr, TypeHasMorePrompts, {6, false, false, false, true}},
  {kStateSourceSets, &kSourceSetsFrame, RunSourceCharSetsScreen, DrawSourceCharSetsScreen,
   DescribeSourceCharSetsScreen, nullptr, SourceCharSetsOffered, {7, false, true, false, false}},
  {kStateAlert, &kAlertFrame, RunAlertScreen, DrawAlertScreen, DescribeAlertScreen,
   AlertLeavingChecks, EveryConfiguration, {4, false, false, false, false}},
  {kStatePassword, &kPasswordFrame, RunPasswordOtaScreen, DrawPasswordOtaScreen,
   DescribePasswordOtaScreen, nullptr, EveryConfiguration, {8, false, false, true, false}},
  {kStateFeatures, &kFeaturesFrame, RunFeaturesScreen, DrawFeaturesScreen, DescribeFeaturesScreen,
   FeaturesLeavingChecks, EveryConfiguration, {2, false, false, false, false}},
  {kStateMoreFeatures, &kMoreFeaturesFrame, RunMoreFeaturesScreen, DrawMoreFeaturesScreen,
   DescribeMoreFeaturesScreen, MoreFeaturesLeavingChecks, TypeHasMoreFeatures,
   {3, false, false, false, false}},
};
// clang-format on
inline constexpr int kEditorScreenCount = sizeof kEditorScreens / sizeof kEditorScreens[0];

// The screen of an editor state, or nullptr (the leaving states and the action menus).
const EditorScreen* EditorScreenOf(int state);

// The pager and configuration in memory have the screen of the state.
bool EditorScreenExists(int state);
