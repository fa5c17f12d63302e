// The worker of one interface box in a production run.
#include "tool/run_worker.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/transport.h"
#include "model/model.h"
#include "ops/operation_box.h"
#include "ops/pager_operations.h"
#include "ops/pager_record.h"
#include "platform/batch.h"
#include "platform/serial.h"
#include "tool/command_table.h"
#include "tool/pager_link.h"
#include "tool/run_plan.h"
#include "ui/keyboard.h"
#include "ui/messages.h"

namespace {

// One look into the box: a pager in it answers the probe within a few byte times; one that does
// not answer for this long has been taken out. (A pager that is only slow to answer and seen
// again is refused as programmed in this run already.)
constexpr int64_t kLookMicros = 150000;
constexpr int kPauseMillis = 50;    // between looks while the pager is still in
constexpr int kRetryMillis = 1000;  // before a port that failed is opened again
constexpr int kProgressStep = 96;   // bytes between two progress messages

std::string gInput;  // what the run sent that is not yet read as lines
bool gStop = false;  // the run said stop, or is gone

// Tabs and line ends would split a message.
std::string Clean(const std::string& text) {
  std::string out;
  for (char ch : text) out += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
  return out;
}

void Send(const std::string& line) {
  const std::string out = line + "\n";
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n <= 0) {
      gStop = true;  // the run is gone
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void State(const std::string& text) {
  static std::string last;
  if (text == last) return;
  last = text;
  Send("state\t" + Clean(text));
}

// The next line from the run, waiting at most timeoutMillis (-1: for ever); false when none
// came in that time. End of input is "stop".
bool ReadLine(int timeoutMillis, std::string* line) {
  for (;;) {
    const size_t end = gInput.find('\n');
    if (end != std::string::npos) {
      *line = gInput.substr(0, end);
      gInput.erase(0, end + 1);
      if (*line == "stop") gStop = true;
      return true;
    }
    pollfd fd = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&fd, 1, timeoutMillis);
    if (ready == 0) return false;
    char buffer[256];
    const ssize_t n = ready < 0 ? 0 : read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      *line = "stop";
      gStop = true;
      return true;
    }
    gInput.append(buffer, static_cast<size_t>(n));
  }
}

// Waits timeoutMillis for a stop; true when the run said stop.
bool StopWithin(int timeoutMillis) {
  std::string line;
  while (!gStop && ReadLine(timeoutMillis, &line)) timeoutMillis = 0;
  return gStop;
}

// Looks into the box until a pager answers (true) or taken out (the box echoes and nothing
// answers: true); false when the run says stop meanwhile.
bool WaitForBox(bool pagerIn) {
  while (!StopWithin(0)) {
    PagerPort* port = OpenPagerPort();
    if (port->status != kSerialOk) {
      static std::string said;
      const std::string fault = SerialFaultText(SerialLastFault(0));
      if (fault != said) Send("fault\t" + Clean(fault));
      said = fault;
      State("port: " + fault);
      ClosePagerPort(port);
      if (StopWithin(kRetryMillis)) return false;
      continue;
    }
    for (;;) {
      const BoxProbe found = ProbeBox(port, kProbeByte, kLookMicros);
      if (port->status != kSerialOk) break;  // the line failed: opened afresh
      if (pagerIn ? found.answer >= 0 : found.echoed && found.answer < 0) {
        ClosePagerPort(port);
        return true;
      }
      if (pagerIn) {
        State(found.echoed ? "waiting for a pager" : "no box answers on the port");
      } else {
        State(found.answer >= 0 ? "done: take the pager out" : "no box answers on the port");
      }
      if (StopWithin(pagerIn ? 0 : kPauseMillis)) break;
    }
    ClosePagerPort(port);
    if (StopWithin(kRetryMillis / 10)) return false;
  }
  return false;
}

// The pager being programmed and what the run's checks need of it.
long gPager = -1;
bool gCheckHeld = false;  // see first whether the pager holds gPager's configuration already
std::vector<std::string> gWantedCodes;
std::string gWantedInventory;
std::string gLastMessage;
int gPhase = 0;  // transfers of the flow so far: the read, the write, the read back
int gLastBytes = 0;

int CheckTarget(const CodeplugImage& target) {
  if (Shared.identity.FactoryImage) return 0;  // unprogrammed: neither held nor repeated
  if (gCheckHeld) {
    const PagerData wanted = Shared;
    Shared.image = target;
    DecodeCodeplug();
    const bool holds = CodesInMemory() == gWantedCodes && InventoryInMemory() == gWantedInventory;
    Shared = wanted;
    if (holds) return kStatusAlreadyHolds;
  }
  Send("serial\t" + Clean(ImageSerialNumber(target)));
  std::string answer;
  while (ReadLine(-1, &answer) && answer != "ok" && answer != "repeat" && !gStop) {
  }
  return answer == "ok" ? 0 : kStatusRepeatedPager;
}

int ShowMessageHere(int code) {
  std::string text = MessageText(code);
  if (text.empty()) return -1;
  if (code == kMsgNotResponding || code == kMsgComPortFailed) {
    const std::string cause = SerialFaultText(SerialLastFault(0));
    if (!cause.empty()) text += " " + cause;
  }
  gLastMessage = text;
  Send("message\t" + Clean(text));
  return kKeyEsc;
}

void ProgressHere(int bytesDone, int bytesTotal) {
  if (bytesDone < gLastBytes) ++gPhase;
  const bool step =
      bytesDone == bytesTotal || bytesDone - gLastBytes >= kProgressStep || bytesDone < gLastBytes;
  if (bytesDone < gLastBytes || step) gLastBytes = bytesDone;
  if (!step) return;
  static const char* const kPhases[] = {"reading", "programming", "reading back"};
  State(std::string(kPhases[gPhase > 2 ? 2 : gPhase]) + " " + std::to_string(bytesDone) + "/" +
        std::to_string(bytesTotal));
}

void RecordProblemHere(const char* brief, const std::string& reason) {
  gLastMessage = std::string(brief) + ": " + reason;
  Send("message\t" + Clean(std::string(brief) + ": " + reason));
}

LinkOptions gLink;
std::string gSource;

// The link of the options and the worker's own hooks; again after a configuration was opened,
// which sets the program's data afresh.
bool StartWorkerLink() {
  if (!StartPagerLink(gLink)) return false;
  MessageOutput = ShowMessageHere;
  OperationProgressWatcher = ProgressHere;
  RecordProblem = RecordProblemHere;
  Guards.checkTarget = CheckTarget;
  Recording.operation = "sequential";
  Recording.source = gSource;
  return true;
}

// Programs pager n of the plan into the pager in the box; sends its result.
void ProgramOne(const RunPlan& plan, long n, bool check) {
  std::string serial;
  std::vector<std::string> errors;
  gPager = n;
  gCheckHeld = check;
  gLastMessage.clear();
  gPhase = 0;
  gLastBytes = 0;
  int status = kStatusNotProgrammed;
  if (OpenPlanPager(plan, n, &serial, &errors) && StartWorkerLink()) {
    gWantedCodes = CodesInMemory();
    gWantedInventory = InventoryInMemory();
    AnswerUnprogrammedPager(serial);
    State("pager in");
    status = RunPagerOperation(kOperationProgram);
    BatchClearKeys();
    if (status == kMsgEscape && Shared.identity.FactoryImage && serial.empty()) {
      gLastMessage = "the pager is unprogrammed and the run gives no serial number";
    }
  } else {
    gLastMessage = errors.empty() ? "the configuration cannot be built" : errors[0];
  }
  // Refused: the pager's or the run's answer (a password, a serial number, a warning), so the
  // pager holds what it held; failed: the programming itself went wrong.
  const bool refused = status == kMsgWrongPassword || status == kMsgDownloadDisabled ||
                       status == kMsgEscape || status == kStatusNotProgrammed ||
                       status == kStatusRepeatedPager || status == kStatusOtherType;
  std::string pager;
  if (status == 0) {
    pager = ImageSerialNumber(Shared.image);
  } else if (LastProgram.targetRead) {
    pager = ImageSerialNumber(LastProgram.target);
  }
  if (status == kStatusRepeatedPager) gLastMessage = "programmed in this run already";
  if (status == kStatusAlreadyHolds) gLastMessage = "it holds its configuration already";
  Send("result\t" + std::to_string(n) + "\t" + std::to_string(status) + "\t" +
       (refused ? "0" : "1") + "\t" + Clean(pager) + "\t" + Clean(gLastMessage));
}

}  // namespace

int RunWorkerMain(int argc, char** argv) {
  // Ctrl-C at the terminal is the run's to handle: it lets the pager in progress finish.
  signal(SIGINT, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  if (argc < 4) return 2;
  const int index = atoi(argv[2]);
  const ToolCommand* command = FindToolCommand(*RunningTool, argv[3]);
  Arguments a;
  std::string problem;
  if (command == nullptr || !ParseCommandLine(*RunningTool, *command, argc, argv, 4, a, problem)) {
    Send("fault\t" + Clean(problem));
    return 2;
  }
  RunPlan plan;
  std::vector<std::string> errors;
  std::string rosterName, baseHash, rosterHash;
  const std::vector<std::string>& ports = a.Values("--port");
  if (!PlanFromArguments(a, plan, errors, &rosterName, &baseHash, &rosterHash) || index < 0 ||
      index >= static_cast<int>(ports.size())) {
    Send("fault\t" + Clean(errors.empty() ? "no such port" : errors[0]));
    return 2;
  }
  PlatformStartBatch();
  gLink.port = ports[static_cast<size_t>(index)];
  gLink.rate = a.Value("--rate");
  gLink.passwordFile = a.Value("--password-file");
  gLink.verify = a.Has("--verify");
  gSource = a.files[0] + (rosterName.empty() ? "" : " with " + rosterName);
  if (!StartWorkerLink()) {
    Send("fault\tthe options of the link are wrong (--rate, --password-file)");
    return 2;
  }

  while (!gStop && WaitForBox(true)) {
    Send("in");
    std::string line;
    while (ReadLine(-1, &line) && line.rfind("go\t", 0) != 0 && !gStop) {
    }
    if (gStop) break;
    const size_t tab = line.find('\t', 3);
    const long n = atol(line.c_str() + 3);
    ProgramOne(plan, n, tab != std::string::npos && line.substr(tab + 1) == "1");
    if (!WaitForBox(false)) break;
    Send("out");
  }
  EndPagerLink();
  return 0;
}
