// The dispatcher of the pager operations and the step of a sequential programming run.
#include "ops/pager_operations.h"

#include <strings.h>

#include "model/code_rules.h"
#include "ops/archive_file.h"
#include "ops/pager_record.h"
#include "platform/host_settings.h"
#include "ui/messages.h"

void (*ProgramIdentityChanged)() = nullptr;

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

int ValidateCodes() {
  const int status = CheckCodes();
  if (status != 0) ShowMessage(status);
  return status;
}

int ProgramSequentialStep() {
  const bool individual = HasIndividualCode();
  if (individual && ValidateCodes() != 0) return 0;
  // Each pager of a run is read back after it was written when the host settings say so
  // ("verify = yes"); one that does not hold what was sent consumes no codes.
  const ProgramGuards guards = Guards;
  std::string verify;
  Guards.verify = FindHostSetting("verify", &verify) && strcasecmp(verify.c_str(), "yes") == 0;
  Recording.operation = "sequential";
  const int status = RunPagerOperation(kOperationProgram);
  Recording.operation.clear();
  Guards = guards;
  if (status == 0) {
    if (individual) AdvanceSequentialCodes();
    AdvanceInventoryNumber();
  }
  return 1;
}
