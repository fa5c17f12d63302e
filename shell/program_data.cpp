/*
 * Overwrites the global records with freshly built ones, then points two hooks at the dialogs that
 * lower code opens.
 */
#include "shell/program_data.h"

#include "link/transactions.h"
#include "model/model.h"
#include "ops/download_password.h"

void ResetProgramData() {
  Ui = UiState{};
  Settings = ProgramSettings{};
  Shared = PagerData{};
  Link = LinkState{};
  TriesLeft = 0;
  InstallProgramHooks();
}

void InstallProgramHooks() {
  DownloadPasswordDialog = AskDownloadPassword;
  SourceRuleMessage = ShowMessage;
}
