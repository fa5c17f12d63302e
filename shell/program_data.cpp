#include "shell/program_data.h"

#include "link/transactions.h"
#include "model/model.h"
#include "ops/download_password.h"
#include "ops/pager_record.h"
#include "ui/feedback.h"

void ResetProgramData() {
  Ui = UiState{};
  Settings = ProgramSettings{};
  Shared = PagerData{};
  Link = LinkState{};
  Guards = ProgramGuards{};
  Recording = RecordContext{};
  LastProgram = ProgramRecord{};
  TriesLeft = 0;
  InstallProgramHooks();
}

namespace {

// A backup or the log that cannot be written, said in the status cell (the whole reason is in
// the log's own message on the archive tool's standard error; here the cell has room for less).
void FlashRecordProblem(const char* brief, const std::string&) {
  FlashStatus(brief, 200);
}

}  // namespace

void InstallProgramHooks() {
  DownloadPasswordDialog = AskDownloadPassword;
  SourceRuleMessage = ShowMessage;
  RecordProblem = FlashRecordProblem;
}
