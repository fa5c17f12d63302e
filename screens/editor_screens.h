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

// Each screen's Describe function lists its settings (screens/screen_settings.h) for the pager
// and configuration in memory, in the order the screen visits them.
void DescribeCodeScreen(ScreenSettingList& list);
void DescribePromptsScreen(ScreenSettingList& list);
void DescribeMorePromptsScreen(ScreenSettingList& list);
void DescribeSourceCharSetsScreen(ScreenSettingList& list);
void DescribeAlertScreen(ScreenSettingList& list);  // with the pleasing alert's notes
void DescribePasswordOtaScreen(ScreenSettingList& list);
void DescribeFeaturesScreen(ScreenSettingList& list);
void DescribeMoreFeaturesScreen(ScreenSettingList& list);
void DescribeModelFeaturesScreen(ScreenSettingList& list);  // with the subaddress lists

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

// Each screen's frame: its breadcrumb, the captions of its keys and the keys that leave it.
extern const EditorFrame kCodeFrame;
extern const EditorFrame kModelFeaturesFrame;
extern const EditorFrame kPromptsFrame;
extern const EditorFrame kMorePromptsFrame;
extern const EditorFrame kSourceSetsFrame;
extern const EditorFrame kAlertFrame;
extern const EditorFrame kPasswordFrame;
extern const EditorFrame kFeaturesFrame;
extern const EditorFrame kMoreFeaturesFrame;

// The checks a screen makes before it lets the user leave, with their adjustments, for the
// configuration in memory: each problem goes to report (model/leaving_checks.h), which says
// whether the checks go on; the answer is the first blocking problem, or 0. The table names the
// model's own where a screen's checks are one rule there (FeaturesLeavingChecks).
int CodeLeavingChecks(LeavingProblem report);           // the codes, then the frequency
int ModelFeaturesLeavingChecks(LeavingProblem report);  // the keys and the subaddresses' room
int PromptsLeavingChecks(LeavingProblem report);        // the prompts' script and memory
int AlertLeavingChecks(LeavingProblem report);          // a reminder that never alerts
int MoreFeaturesLeavingChecks(LeavingProblem report);   // the battery gauge levels

// Whether the pager type and the configuration in memory have a screen.
bool EveryConfiguration();   // every pager and configuration
bool ModelFeaturesOn();      // the model features (EnhancedFeatures) are on
bool TypeHasMorePrompts();   // the pager type has the More Prompts screen
bool TypeHasMoreFeatures();  // the pager type has the More Features screen
// (SourceCharSetsOffered, model/pager_models.h: the Source Specific Character Sets screen.)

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
  PrintPage page;
};

// The editor's screens in the order PgDn visits them.
inline constexpr EditorScreen kEditorScreens[] = {
    {kStateCode,
     &kCodeFrame,
     RunCodeScreen,
     DrawCodeScreen,
     DescribeCodeScreen,
     CodeLeavingChecks,
     EveryConfiguration,
     {1, true, false, false, false}},
    {kStateModelFeatures,
     &kModelFeaturesFrame,
     ModelFeaturesScreen,
     DrawModelFeaturesScreen,
     DescribeModelFeaturesScreen,
     ModelFeaturesLeavingChecks,
     ModelFeaturesOn,
     {}},
    {kStatePrompts,
     &kPromptsFrame,
     RunPromptsScreen,
     DrawPromptsScreen,
     DescribePromptsScreen,
     PromptsLeavingChecks,
     EveryConfiguration,
     {5, false, true, false, false}},
    {kStateMorePrompts,
     &kMorePromptsFrame,
     RunMorePromptsScreen,
     DrawMorePromptsScreen,
     DescribeMorePromptsScreen,
     nullptr,
     TypeHasMorePrompts,
     {6, false, false, false, true}},
    {kStateSourceSets,
     &kSourceSetsFrame,
     RunSourceCharSetsScreen,
     DrawSourceCharSetsScreen,
     DescribeSourceCharSetsScreen,
     nullptr,
     SourceCharSetsOffered,
     {7, false, true, false, false}},
    {kStateAlert,
     &kAlertFrame,
     RunAlertScreen,
     DrawAlertScreen,
     DescribeAlertScreen,
     AlertLeavingChecks,
     EveryConfiguration,
     {4, false, false, false, false}},
    {kStatePassword,
     &kPasswordFrame,
     RunPasswordOtaScreen,
     DrawPasswordOtaScreen,
     DescribePasswordOtaScreen,
     nullptr,
     EveryConfiguration,
     {8, false, false, true, false}},
    {kStateFeatures,
     &kFeaturesFrame,
     RunFeaturesScreen,
     DrawFeaturesScreen,
     DescribeFeaturesScreen,
     FeaturesLeavingChecks,
     EveryConfiguration,
     {2, false, false, false, false}},
    {kStateMoreFeatures,
     &kMoreFeaturesFrame,
     RunMoreFeaturesScreen,
     DrawMoreFeaturesScreen,
     DescribeMoreFeaturesScreen,
     MoreFeaturesLeavingChecks,
     TypeHasMoreFeatures,
     {3, false, false, false, false}},
};
inline constexpr int kEditorScreenCount = sizeof kEditorScreens / sizeof kEditorScreens[0];

// The screen of an editor state, or nullptr (the leaving states and the action menus).
const EditorScreen* EditorScreenOf(int state);

// The pager and configuration in memory have the screen of the state.
bool EditorScreenExists(int state);
