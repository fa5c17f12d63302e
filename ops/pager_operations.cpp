// The dispatcher of the pager operations and the step of a sequential programming run.
#include "ops/pager_operations.h"

#include "ops/archive_file.h"
#include "screens/code_screen.h"
#include "ui/messages.h"

namespace {

// Programs the pager when there is an active code to program.
int ProgramOperation() {
  if (!AnyCodeEntered()) {
    ShowMessage(kMsgNoCodeExisted);
    return kMsgNoCodeExisted;
  }
  if (!AnyActiveCode()) {
    ShowMessage(kMsgNoActiveCode);
    return kMsgNoActiveCode;
  }
  return ProgramPagerConfig();
}

}  // namespace

int RunPagerOperation(int kind) {
  switch (kind) {
    case kOperationRead:
      return ReadPagerConfig();
    case kOperationProgram:
      return ProgramOperation();
    case kOperationRetrieve:
      return RetrieveConfiguration();
    case kOperationSave:
      SaveConfiguration();
      return 0;
    default:  // no such operation
      ShowMessage(kMsgNotSupportedYet);
      return kMsgNotSupportedYet;
  }
}

int ProgramSequentialStep() {
  const bool individual = HasIndividualCode();
  if (individual && ValidateCodes() != 0) return 0;
  if (RunPagerOperation(kOperationProgram) == 0) {
    if (individual) AdvanceSequentialCodes();
    AdvanceInventoryNumber();
  }
  return 1;
}
