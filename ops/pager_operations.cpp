// Stand-in for the read, program, retrieve and save flows until they are built: every
// operation says it is not supported yet and reports that status.
#include "ops/pager_operations.h"

#include "shell/messages.h"

namespace {
constexpr int kNotSupported = -97;
}

int RunPagerOperation(int /*kind*/) {
  ShowMessage(kNotSupported);
  return kNotSupported;
}

int ProgramSequentialStep() {
  ShowMessage(kNotSupported);
  return kNotSupported;
}
