// The PROGRAM, SAVE and PRINT menus of the configuration editor.
#include <cstdint>

#include "help/help.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
#include "print/printout.h"
#include "shell/config_editor.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

// Row 11 is left out here, since DrawActionMenu fills it with the menu's own F4 line.
constexpr MenuText kCommonLines[] = {
    {8, 10, "F1   - HELP"},
    {9, 10, "F2"},
    {10, 10, "F3"},
    {12, 10, "F5"},
    {13, 10, "F6"},
    {14, 10, "F7   - Return to previous menu"},
    {15, 10, "F8   - Skip to next menu"},
    {16, 10, "F9"},
    {17, 10, "F10  - EXIT to Main Menu"},
};

constexpr MenuText kCommonCaptions[] = {
    {23, 48, "PREVIOUS"}, {24, 50, "MENU"}, {23, 59, "NEXT"}, {24, 59, "MENU"}, {24, 72, "TO MAIN"},
};

// What the three menus share.
constexpr Menu kCommon = {nullptr, kCommonLines, kCommonCaptions, nullptr, nullptr};

// The PRINT menu is the last one on type 36: PgDn does not lead on from there.
void DrawMenuMoves(bool printMenu) {
  const bool lastMenu = printMenu && CurrentPagerModel().printMenuLast;
  PutText(2, 41, lastMenu ? "PgUp to other menu.       " : "PgUp & PgDn to other menu.",
          AttrHint());
}

// What differs between the three menus: row 11 (the F4 action) and the captions under F4.
constexpr MenuText kProgramLine[] = {
    {11, 10, "F4   - PROGRAM pager ( Pager must be ON & inserted in interface box )"}};
constexpr MenuText kProgramCaptions[] = {{23, 24, "PROGRAM"}};
constexpr MenuText kSaveLine[] = {{11, 10, "F4   - SAVE this pager configuration to disk"}};
constexpr MenuText kSaveCaptions[] = {{23, 25, "SAVE"}, {24, 23, "TO DISK"}};
constexpr MenuText kPrintLine[] = {{11, 10, "F4   - PRINT pager configuration"}};
constexpr MenuText kPrintCaptions[] = {{23, 25, "PRINT"}, {24, 24, "CONFIG"}};

struct ActionMenuScreen {
  int state;
  Menu menu;
};

constexpr ActionMenuScreen kMenus[] = {
    {kStateProgramMenu,
     {"Main:Program:          PROGRAM Menu", kProgramLine, kProgramCaptions, "Select key F1 - F10.",
      "PROGRAM.HLP", &kCommon, [] { DrawMenuMoves(false); }}},
    {kStateSaveMenu,
     {"Main:Program:          SAVE Menu", kSaveLine, kSaveCaptions, "Select key F1 - F10.",
      "SAVECP.HLP", &kCommon, [] { DrawMenuMoves(false); }}},
    {kStatePrintMenu,
     {"Main:Program:          PRINT Menu", kPrintLine, kPrintCaptions, "Select key F1 - F10.",
      "PRINT.HLP", &kCommon, [] { DrawMenuMoves(true); }}},
};

// The state of the menu running.
int gMenuState = kStateProgramMenu;

// The result refers to the constant table, so it stays valid for as long as the caller's loop
// runs.
const ActionMenuScreen& MenuFor(int state) {
  for (const ActionMenuScreen& menu : kMenus) {
    if (menu.state == state) return menu;
  }
  return kMenus[0];
}

// F4 of a menu. Returns F3 when the sequential step refused the codes (the editor then shows
// the Code screen), else 0 (stay in the menu).
int RunMenuAction(int state) {
  if (state == kStateProgramMenu) {
    if (Shared.identity.SequentialMode) {
      // Here 0 means refusal, not success. The F3 handed back goes through ActionMenu to the
      // editor, whose transition table turns it into the Code state.
      if (ProgramSequentialStep() == 0) return kKeyF3;
    } else {
      // The status is dropped, so the menu stays open whether or not the operation succeeded. SAVE
      // below does the same.
      RunPagerOperation(kOperationProgram);
    }
    return 0;
  }
  if (state == kStateSaveMenu) {
    RunPagerOperation(kOperationSave);
  } else {
    // This branch takes every state other than PROGRAM and SAVE, so a new menu state needs its own
    // test above.
    PrintConfiguration();
  }
  return 0;
}

int AnswerActionMenu(int key) {
  switch (key) {
    case kKeyEsc:
    case kKeyF7:
    case kKeyF8:
    case kKeyF10:
    case kKeyPgUp:
    case kKeyPgDn:
      return key;
    case kKeyF4: {
      const int leave = RunMenuAction(gMenuState);
      return leave != 0 ? leave : kFormKeyTaken;
    }
    default:
      return kFormKeyOn;
  }
}

}  // namespace

int ActionMenu(int state) {
  const ActionMenuScreen& menu = MenuFor(state);
  gMenuState = state;
  return RunMenu(menu.menu, AnswerActionMenu, ShowHelp, true);
}
