#include "shell/main_menu.h"

#include "help/help.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/pager_operations.h"
#include "ops/second_model.h"
#include "service/service_menu.h"
#include "settings/setup_screens.h"
#include "shell/config_editor.h"
#include "ui/form.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace {

constexpr MenuText kMainMenuLines[] = {
    {8, 10, "F1   - HELP"},
    {9, 10, "F2   - SERVICE"},
    {10, 10, "F3   - READ a pager (Pager must be ON and inserted in interface box)"},
    {11, 10, "F4"},
    {12, 10, "F5   - PROGRAM a single pager"},
    {13, 10, "F6   - PROGRAM sequential pagers"},
    {14, 10, "F7   - READ Corvane pager"},
    {15, 10, "F8   - RETRIEVE a stored pager configuration from disk"},
    {16, 10, "F9   - SETUP computer configuration"},
    {17, 10, "F10  - EXIT pager programming software, return to DOS"},
};

constexpr MenuText kMainMenuCaptions[] = {
    {23, 7, "SERVICE"},  {23, 17, "READ"},     {24, 15, "A PAGER"},    {23, 31, "PROGRAM"},
    {24, 31, "SINGLE"},  {23, 40, "PROGRAM"},  {24, 38, "SEQUENTIAL"}, {23, 50, "READ"},
    {24, 49, "CORVANE"}, {23, 57, "RETRIEVE"}, {24, 57, "FROM DISK"},  {23, 67, "SETUP"},
    {24, 74, "TO DOS"},
};

constexpr Menu kMainMenu = {"Main;", kMainMenuLines, kMainMenuCaptions, "Select key F1 - F10",
                            "MAIN.HLP"};

// A read that leaves a configuration to edit: a programmed pager, or an unprogrammed one whose
// factory configuration was loaded.
bool ReadSucceeded(int status) {
  return status == 0 || status == kMsgUnprogrammed;
}

// A pager is read first when nothing was read yet; the configuration editor then starts at the
// Code screen.
void ReadAndEdit(bool readFirst) {
  if (!readFirst || ReadSucceeded(RunPagerOperation(kOperationRead))) ConfigEditor(kStateCode);
  DrawMainMenu();
}

// The Corvane pager's codes and options are edited from the Code screen; an unprogrammed
// Corvane pager opens the editor too, on the configuration in memory.
void ReadSecondModelAndEdit() {
  if (ReadSucceeded(ReadSecondModel())) ConfigEditor(kStateCode);
  DrawMainMenu();
}

// A retrieved configuration is edited from the Code screen. Unless the pager type keeps them,
// the patch features learnt from the last pager read do not carry over to it. A retrieve that
// loaded nothing has put the screen back itself.
void RetrieveAndEdit() {
  if (RunPagerOperation(kOperationRetrieve) != 0) return;
  if (!CurrentPagerModel().patchFeaturesKept) {
    static constexpr FirmwareFeature kPatchFeatures[] = {kR0101, kR0102, kR0104, kR0108};
    for (FirmwareFeature f : kPatchFeatures) Shared.identity.FirmwareFeatures[f] = false;
  }
  ConfigEditor(kStateCode);
  DrawMainMenu();
}

int AnswerMainMenu(int key) {
  switch (key) {
    case kKeyEsc:
    case kKeyF10:
      return ShowMessage(kMsgPressF10ToExit) == kKeyF10 ? key : kFormKeyTaken;
    case kKeyF3:  // read a pager
      Shared.identity.SequentialMode = false;
      ReadAndEdit(true);
      return kFormKeyTaken;
    case kKeyF5:  // program a single pager
    case kKeyF6:  // program sequential pagers
      Shared.identity.SequentialMode = key == kKeyF6;
      ReadAndEdit(Shared.identity.PagerType == kNoPagerType);
      return kFormKeyTaken;
    case kKeyF8:  // retrieve an archive file
      Shared.identity.SequentialMode = false;
      RetrieveAndEdit();
      return kFormKeyTaken;
    case kKeyF2:  // the Service menu
      RunServiceMenu();
      DrawMainMenu();
      return kFormKeyTaken;
    case kKeyF7:  // read a Corvane pager
      ReadSecondModelAndEdit();
      return kFormKeyTaken;
    case kKeyF9:  // Setup menu
      SetupMenu();
      DrawMainMenu();
      return kFormKeyTaken;
    default:
      return kFormKeyOn;
  }
}

}  // namespace

void DrawMainMenu() {
  DrawMenu(kMainMenu);
}

void RunMainMenu() {
  Shared.identity.PagerType = kNoPagerType;
  Shared.identity.FactoryImage = false;
  RunMenu(kMainMenu, AnswerMainMenu, ShowHelp);
}
