// vantic-archive: configurations as text, from the command line. Shows, compares, checks,
// exports and imports archive files and raw images, and reads and programs pagers through the
// interface box, with the program's own screens' rules and link.
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/batch.h"
#include "tool/command_table.h"
#include "tool/config_build.h"
#include "tool/config_checks.h"
#include "tool/config_diff.h"
#include "tool/config_files.h"
#include "tool/config_text.h"
#include "tool/pager_link.h"
#include "tool/ports.h"
#include "tool/production_run.h"
#include "tool/records.h"
#include "tool/run_worker.h"
#include "ui/feedback.h"
#include "ui/messages.h"

extern const ToolTable kTool;

namespace {

// Runs one command per call. main looks up the first argument in a table that pairs each command
// with the options it takes, ParseArguments sorts the rest into options and file names, and the
// chosen function checks the number of files before it does any work. Show, Export and Diff work
// on the text of a file's configuration, Check and Import on the configuration in memory, and Read
// and Program hand over to the pager link. What the function returns becomes the exit status.
constexpr const char* kProgram = "vantic-archive";

constexpr const char* kHeading =
    "Usage: vantic-archive COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Configurations of Tessaraline Q7 pagers as text: archive files and raw 768-byte images.\n";

constexpr const char* kFooter =
    "Passwords are written scrambled, as archives keep them; --passwords writes them in clear.\n"
    "The pager's download password is asked at the terminal without echo, or read from the\n"
    "first line of the --password-file. Exit status: 0 success, 1 a negative answer (settings\n"
    "differ, a problem found, a text refused, a bad verdict of the pager), 2 an error (wrong\n"
    "use, a file that cannot be read or written or is over 1 MB, a port that cannot be opened).\n";

int Usage(const char* problem, const ToolCommand* command = nullptr) {
  if (problem != nullptr) fprintf(stderr, "%s: %s\n", kProgram, problem);
  if (command != nullptr) {
    fputs(CommandHelp(kTool, *command).c_str(), stderr);
  } else {
    fputs(ToolHelp(kTool).c_str(), stderr);
  }
  return 2;
}

void PrintErrors(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) fprintf(stderr, "%s: %s\n", kProgram, e.c_str());
}

// The link options of read and program.
LinkOptions LinkOptionsOf(const Arguments& a) {
  LinkOptions link;
  link.port = a.Value("--port");
  link.rate = a.Value("--rate");
  link.passwordFile = a.Value("--password-file");
  link.serial = a.Value("--serial");
  link.trace = a.Value("--trace");
  link.expectSerial = a.Value("--expect-serial");
  link.verify = a.Has("--verify");
  link.dryRun = a.Has("--dry-run");
  link.keepTuned = a.Has("--keep-tuned");
  link.force = a.Has("--force");
  return link;
}

// Prints the reason itself, so callers only have to return 2.
bool Load(const std::string& path, LoadedConfig& loaded) {
  std::string error;
  if (LoadConfigFile(path, loaded, error)) return true;
  fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return false;
}

bool ReadText(const std::string& path, std::string& text) {
  std::string error;
  if (ReadBounded(path, text, error)) return true;
  fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return false;
}

// The text of a file's configuration; false when the file cannot be read.
bool TextOf(const std::string& path, ConfigText& text) {
  LoadedConfig loaded;
  if (!Load(path, loaded)) return false;
  // Each call replaces the configuration in memory, but text is a list of its own, so Diff can
  // call this twice and keep both results.
  text = ConfigurationText(loaded);
  return true;
}

int Show(const Arguments& a) {
  ConfigText text;
  if (!TextOf(a.files[0], text)) return 2;
  const std::string out = a.Has("--json") ? FormatJson(text, a.Has("--passwords"))
                                          : FormatText(text, a.Has("--passwords"));
  fputs(out.c_str(), stdout);
  return 0;
}

int Export(const Arguments& a) {
  ConfigText text;
  if (!TextOf(a.files[0], text)) return 2;
  const std::string out = FormatText(text, a.Has("--passwords"));
  if (a.files.size() == 1) {
    fputs(out.c_str(), stdout);
    return 0;
  }
  std::string error;
  if (!WriteTextFile(a.files[1], out, error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }
  return 0;
}

int Diff(const Arguments& a) {
  ConfigText left, right;
  if (!TextOf(a.files[0], left) || !TextOf(a.files[1], right)) return 2;
  return PrintDifferences(left, right, a.Has("--passwords")) == 0 ? 0 : 1;
}

int Check(const Arguments& a) {
  LoadedConfig loaded;
  if (!Load(a.files[0], loaded)) return 2;
  OpenConfiguration(loaded);
  int problems = 0;
  for (const CheckProblem& p : CheckConfiguration()) {
    printf("%s: %s%s\n", p.screen.c_str(),
           p.blocking ? "" : "warning: ", MessageText(p.code).c_str());
    if (p.blocking) ++problems;
  }
  return problems == 0 ? 0 : 1;
}

int Import(const Arguments& a) {
  std::string raw;
  if (!ReadText(a.files[0], raw)) return 2;
  LoadedConfig base;
  if (!a.Value("--base").empty() && !Load(a.Value("--base"), base)) return 2;
  std::vector<std::string> errors;
  const int result =
      ImportText(raw, a.Value("--base").empty() ? nullptr : &base, a.files[1], errors);
  PrintErrors(errors);
  if (result == 1) fprintf(stderr, "%s: nothing written\n", kProgram);
  return result;
}

int Read(const Arguments& a) {
  return ReadPagerCommand(LinkOptionsOf(a), a.files[0]);
}

int Restore(const Arguments& a) {
  return RestorePagerCommand(LinkOptionsOf(a), a.files[0]);
}

int Program(const Arguments& a) {
  return ProgramPagerCommand(LinkOptionsOf(a), a.files[0]);
}

}  // namespace

// Every option of the tool and every command: a new command is its handler and one row.
const ToolTable kTool = {
    .program = kProgram,
    .heading = kHeading,
    .footer = kFooter,
    .options =
        {
            {"--json", nullptr, "show, ports and log print JSON"},
            {"--passwords", nullptr, "passwords written in clear, not scrambled"},
            {"--base", "BASE",
             "import builds the text over this configuration, not the factory image"},
            {"--port", "DEVICE", "the serial device of the interface box"},
            {"--rate", "N", "the bit rate (default 4800; ports: VANTIC.FIL's), 8N1"},
            {"--password-file", "F", "the pager's download password is the first line of F"},
            {"--serial", "NUMBER",
             "program: the serial number (up to 10 characters) of an unprogrammed pager; run, "
             "roster: the first one's, counting up; backups, log: only that pager's"},
            {"--expect-serial", "NUMBER",
             "program only the pager of this serial number; any other is left untouched"},
            {"--verify", nullptr,
             "read the pager back after writing and compare with what was sent"},
            {"--dry-run", nullptr,
             "read the pager, print the settings that would change, write nothing"},
            {"--keep-tuned", nullptr,
             "keep the pager's own hardware tuned values (its calibration)"},
            {"--force", nullptr, "restore also into a pager of another serial number"},
            {"--trace", "FILE", "write every byte each way, timestamped, to FILE"},
            {"--since", "DATE", "only the entries from this UTC date (2027-01-03[T08:30]) on"},
            {"--probe", nullptr, "ports: what answers on each free port (or DEVICE)"},
            {"--assign", "COM", "ports: map COM1..COM4 to DEVICE in vantic.conf"},
            {"--increment", "N", "the sequential code increment, 1..8 (default 1)"},
            {"--count", "N", "run, roster: this many pagers (run: at most the roster's rows)"},
            {"--roster", "FILE", "run: each pager gets the next row of this CSV roster"},
            {"--resume", "JOURNAL", "run: go on with the run that this journal is of"},
            {"--allow-repeat", nullptr,
             "run: program also a pager whose serial number was programmed in this run"},
        },
    .commands =
        {
            {.name = "show",
             .options = {{"--json"}, {"--passwords"}},
             .arguments = "FILE",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes one file",
             .summary = "print every setting, \"Screen.Field = value\"",
             .run = Show},
            {.name = "diff",
             .options = {{"--passwords"}},
             .arguments = "A B",
             .minFiles = 2,
             .maxFiles = 2,
             .filesText = "takes two files",
             .summary = "print the settings that differ (exit 1 when any)",
             .run = Diff},
            {.name = "check",
             .options = {},
             .arguments = "FILE",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes one file",
             .summary = "the checks of the screens; exit 1 on a problem",
             .run = Check},
            {.name = "export",
             .options = {{"--passwords"}},
             .arguments = "FILE [TEXT]",
             .minFiles = 1,
             .maxFiles = 2,
             .filesText = "takes a file and a text",
             .summary = "write the text of show to TEXT (or standard output)",
             .run = Export},
            {.name = "import",
             .options = {{"--base"}},
             .arguments = "TEXT OUT",
             .minFiles = 2,
             .maxFiles = 2,
             .filesText = "takes a text and the archive to write",
             .summary = "build the archive OUT from TEXT (- for standard input)",
             .run = Import},
            {.name = "read",
             .options = {{"--port", true}, {"--rate"}, {"--password-file"}, {"--trace"}},
             .arguments = "OUT",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes the archive to write",
             .summary = "read the pager in the interface box into OUT",
             .run = Read},
            {.name = "program",
             .options = {{"--port", true},
                         {"--rate"},
                         {"--password-file"},
                         {"--serial"},
                         {"--expect-serial"},
                         {"--verify"},
                         {"--dry-run"},
                         {"--keep-tuned"},
                         {"--trace"}},
             .arguments = "FILE",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes the configuration file",
             .summary = "program the pager with the configuration of FILE",
             .run = Program},
            {.name = "restore",
             .options = {{"--port", true},
                         {"--rate"},
                         {"--password-file"},
                         {"--force"},
                         {"--verify"},
                         {"--trace"}},
             .arguments = "BACKUP",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes the backup to put back",
             .summary = "put a backup's image back into the pager, byte for byte",
             .run = Restore},
            {.name = "run",
             .options = {{"--port", false, true},
                         {"--increment"},
                         {"--count"},
                         {"--roster"},
                         {"--serial"},
                         {"--rate"},
                         {"--password-file"},
                         {"--verify"},
                         {"--allow-repeat"},
                         {"--resume"}},
             .arguments = "[BASE]",
             .minFiles = 0,
             .maxFiles = 1,
             .filesText = "takes the base configuration file",
             .summary = "program a run of pagers with advancing codes, over one box or several",
             .run = RunCommand},
            {.name = "roster",
             .options = {{"--count", true}, {"--increment"}, {"--serial"}},
             .arguments = "BASE OUT",
             .minFiles = 2,
             .maxFiles = 2,
             .filesText = "takes the base and the roster to write",
             .summary = "write the roster of a run (CSV) to OUT (- for standard output)",
             .run = RosterCommand},
            {.name = "backups",
             .options = {{"--serial"}},
             .arguments = "",
             .minFiles = 0,
             .maxFiles = 0,
             .filesText = "takes no file",
             .summary = "list the backups of what pagers held before programming",
             .run = ListBackupsCommand},
            {.name = "log",
             .options = {{"--serial"}, {"--since"}, {"--json"}},
             .arguments = "",
             .minFiles = 0,
             .maxFiles = 0,
             .filesText = "takes no file",
             .summary = "print the log of reads and programmings",
             .run = ShowLogCommand},
            {.name = "ports",
             .options = {{"--probe"}, {"--assign"}, {"--rate"}, {"--json"}},
             .arguments = "[DEVICE...]",
             .minFiles = 0,
             .maxFiles = -1,
             .filesText = "takes the devices to look at",
             .summary = "the serial ports, their COM names, who may open them and who holds "
                        "them",
             .run = PortsCommand},
        },
};

int main(int argc, char** argv) {
  RunningTool = &kTool;
  if (argc < 2) return Usage(nullptr);
  const std::string name = argv[1];
  if (name == kRunWorkerMode) return RunWorkerMain(argc, argv);
  if (name == "--help" || name == "-h" || name == "help") {
    fputs(ToolHelp(kTool).c_str(), stdout);
    return 0;
  }
  if (name == "--version") {
    printf("%s %s\n", kProgram, kProgramVersion);
    return 0;
  }
  const ToolCommand* command = FindToolCommand(kTool, name);
  if (command == nullptr) return Usage(("no command " + name).c_str());
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
      fputs(CommandHelp(kTool, *command).c_str(), stdout);
      return 0;
    }
  }
  Arguments a;
  std::string problem;
  if (!ParseCommandLine(kTool, *command, argc, argv, 2, a, problem)) {
    return Usage(problem.c_str(), command);
  }
  // No terminal is taken over: the screens draw into memory, and the clock is the machine's.
  PlatformStartBatch();
  return command->run(a);
}
