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
#include "tool/config_files.h"
#include "tool/config_text.h"
#include "tool/pager_link.h"
#include "ui/feedback.h"

extern const ToolTable kTool;

namespace {

constexpr const char* kProgram = "vantic-archive";

constexpr const char* kHeading =
    "Usage: vantic-archive COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Configurations of Tessaraline Q7 pagers as text: archive files and raw 768-byte images.\n";

constexpr const char* kFooter =
    "Passwords are written scrambled, as archives keep them; --passwords writes them in clear.\n"
    "The pager's download password is asked at the terminal without echo, or read from the\n"
    "first line of the --password-file. Exit status: 0 success, 1 a negative answer (settings\n"
    "differ, a problem found, a text refused, a bad verdict of the pager), 2 an error.\n";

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
  return link;
}

bool Load(const std::string& path, LoadedConfig& loaded) {
  std::string error;
  if (LoadConfigFile(path, loaded, error)) return true;
  fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return false;
}

bool ReadText(const std::string& path, std::string& text) {
  FILE* file = path == "-" ? stdin : fopen(path.c_str(), "rb");
  if (file == nullptr) {
    fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), strerror(errno));
    return false;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = ferror(file) != 0;
  if (file != stdin) fclose(file);
  if (failed) fprintf(stderr, "%s: %s: the text cannot be read\n", kProgram, path.c_str());
  return !failed;
}

// The text of a file's configuration; false when the file cannot be read.
bool TextOf(const std::string& path, ConfigText& text) {
  LoadedConfig loaded;
  if (!Load(path, loaded)) return false;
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
  FILE* file = fopen(a.files[1].c_str(), "wb");
  if (file == nullptr || fwrite(out.data(), 1, out.size(), file) != out.size() ||
      fclose(file) != 0) {
    fprintf(stderr, "%s: %s: the text cannot be written\n", kProgram, a.files[1].c_str());
    return 2;
  }
  return 0;
}

int Diff(const Arguments& a) {
  ConfigText left, right;
  if (!TextOf(a.files[0], left) || !TextOf(a.files[1], right)) return 2;
  auto find = [](const ConfigText& text, const std::string& key) -> const SettingLine* {
    for (const SettingLine& line : text) {
      if (SettingKey(line) == key) return &line;
    }
    return nullptr;
  };
  auto value = [&](const SettingLine* line) {
    return line == nullptr ? std::string("(none)") : FormatValue(*line, a.Has("--passwords"));
  };
  int differ = 0;
  for (const SettingLine& line : left) {
    const SettingLine* other = find(right, SettingKey(line));
    if (other != nullptr && value(other) == value(&line)) continue;
    printf("%s: %s -> %s\n", SettingKey(line).c_str(), value(&line).c_str(), value(other).c_str());
    ++differ;
  }
  for (const SettingLine& line : right) {
    if (find(left, SettingKey(line)) != nullptr) continue;
    printf("%s: %s -> %s\n", SettingKey(line).c_str(), value(nullptr).c_str(),
           value(&line).c_str());
    ++differ;
  }
  return differ == 0 ? 0 : 1;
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
  const ConfigText text = ParseText(raw, errors);
  std::vector<std::string> comment;
  if (errors.empty())
    BuildConfiguration(text, a.Value("--base").empty() ? nullptr : &base, comment, errors);
  if (!errors.empty()) {
    PrintErrors(errors);
    fprintf(stderr, "%s: nothing written\n", kProgram);
    return 1;
  }
  // A text without comment lines keeps the comment of its base.
  bool commented = false;
  for (const SettingLine& line : text) {
    commented = commented || strcasecmp(line.screen.c_str(), "Archive") == 0;
  }
  if (!commented && !a.Value("--base").empty()) comment = base.comment;
  std::string error;
  if (!WriteArchive(a.files[1], comment, error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }
  return 0;
}

int Read(const Arguments& a) {
  return ReadPagerCommand(LinkOptionsOf(a), a.files[0]);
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
            {"--json", nullptr, "show prints one JSON object"},
            {"--passwords", nullptr, "passwords written in clear, not scrambled"},
            {"--base", "BASE",
             "import builds the text over this configuration, not the factory image"},
            {"--port", "DEVICE", "the serial device of the interface box"},
            {"--rate", "N", "its bit rate (default 4800), 8 data bits, no parity, 1 stop bit"},
            {"--password-file", "F", "the pager's download password is the first line of F"},
            {"--serial", "NUMBER",
             "the serial number (up to 10 characters) of an unprogrammed pager"},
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
             .options = {{"--port", true}, {"--rate"}, {"--password-file"}},
             .arguments = "OUT",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes the archive to write",
             .summary = "read the pager in the interface box into OUT",
             .run = Read},
            {.name = "program",
             .options = {{"--port", true}, {"--rate"}, {"--password-file"}, {"--serial"}},
             .arguments = "FILE",
             .minFiles = 1,
             .maxFiles = 1,
             .filesText = "takes the configuration file",
             .summary = "program the pager with the configuration of FILE",
             .run = Program},
        },
};

int main(int argc, char** argv) {
  if (argc < 2) return Usage(nullptr);
  const std::string name = argv[1];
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
