// The PROGRAM, SAVE and PRINT menus of the configuration editor.
#include <cstdint>

#include "help/help.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
#include "print/printout.h"
#include "shell/config_editor.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

struct MenuText {
  int row;
  int col;
  const char* text;
};

// What differs between the three menus.
struct ActionMenuScreen {
  int state;
  const char* breadcrumb;
  const char* actionLine;  // row 11, the F4 action
  // The second caption is optional. A null text marks it as unused, as in the PROGRAM entry, and
  // DrawActionMenu skips it.
  MenuText captions[2];    // under F4
  const char* help;
};

// The PROGRAM entry must stay first, because MenuFor falls back to element 0 for a state that has
// no entry.
constexpr ActionMenuScreen kMenus[] = {
    {kStateProgramMenu,
     "Main:Program:          PROGRAM Menu",
     "F4   - PROGRAM pager ( Pager must be ON & inserted in interface box )",
     {{23, 24, "PROGRAM"}, {0, 0, nullptr}},
     "PROGRAM.HLP"},
    {kStateSaveMenu,
     "Main:Program:          SAVE Menu",
     "F4   - SAVE this pager configuration to disk",
     {{23, 25, "SAVE"}, {24, 23, "TO DISK"}},
     "SAVECP.HLP"},
    {kStatePrintMenu,
     "Main:Program:          PRINT Menu",
     "F4   - PRINT pager configuration",
     {{23, 25, "PRINT"}, {24, 24, "CONFIG"}},
     "PRINT.HLP"},
};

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

// The result refers to the constant table, so it stays valid for as long as the caller's loop
// runs.
const ActionMenuScreen& MenuFor(int state) {
  for (const ActionMenuScreen& menu : kMenus) {
    if (menu.state == state) return menu;
  }
  return kMenus[0];
}

void DrawActionMenu(const ActionMenuScreen& menu) {
  DrawMainFrame();
  PutText(4, 1, menu.breadcrumb, AttrBreadcrumb());
  for (const MenuText& line : kCommonLines) PutText(line.row, line.col, line.text, AttrNormal());
  PutText(11, 10, menu.actionLine, AttrNormal());
  for (const MenuText& c : menu.captions) {
    if (c.text != nullptr) PutText(c.row, c.col, c.text, AttrTitle());
  }
  for (const MenuText& c : kCommonCaptions) PutText(c.row, c.col, c.text, AttrTitle());
  PutText(1, 41, "Select key F1 - F10.", AttrHint());
  // The PRINT menu is the last one on type 36: PgDn does not lead on from there.
  const bool lastMenu = menu.state == kStatePrintMenu && CurrentPagerModel().printMenuLast;
  // The shorter hint is padded with blanks to the 26 characters of the longer one, so both cover
  // the same columns.
  PutText(2, 41, lastMenu ? "PgUp to other menu.       " : "PgUp & PgDn to other menu.",
          AttrHint());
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

}  // namespace

// The menu does not touch EditorState. It hands the leaving key to ConfigEditor, which looks up
// the next state; F7 in the SAVE menu, for example, leads to PROGRAM. If the editor rejects the
// key, the state is unchanged and the same menu opens again.
int ActionMenu(int state) {
  const ActionMenuScreen& menu = MenuFor(state);
  for (;;) {
    // Drawing inside the loop repaints the whole menu after an F4 action or any other key that was
    // answered here.
    DrawActionMenu(menu);
    const int key = GetKey();
    switch (key) {
      case kKeyEsc:
      case kKeyF7:
      case kKeyF8:
      case kKeyF10:
      case kKeyPgUp:
      case kKeyPgDn:
        return key;
      case kKeyF4: {
        const int leave = RunMenuAction(state);
        if (leave != 0) return leave;
        break;
      }
      default:
        AnswerOtherKey(key, menu.help);
        break;
    }
  }
}
