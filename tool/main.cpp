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
#include "tool/config_build.h"
#include "tool/config_checks.h"
#include "tool/config_files.h"
#include "tool/config_text.h"
#include "tool/pager_link.h"
#include "ui/feedback.h"

namespace {

constexpr const char* kProgram = "vantic-archive";

constexpr const char* kUsage =
    "Usage: vantic-archive COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Configurations of Tessaraline Q7 pagers as text: archive files and raw 768-byte images.\n"
    "\n"
    "  show [--json] [--passwords] FILE   print every setting, \"Screen.Field = value\"\n"
    "  diff [--passwords] A B             print the settings that differ (exit 1 when any)\n"
    "  check FILE                         the checks of the screens; exit 1 on a problem\n"
    "  export [--passwords] FILE [TEXT]   write the text of show to TEXT (or standard output)\n"
    "  import [--base FILE] TEXT OUT      build the archive OUT from TEXT (- for standard input)\n"
    "  read --port DEVICE [--rate N] [--password-file F] OUT\n"
    "                                     read the pager in the interface box into OUT\n"
    "  program --port DEVICE [--rate N] [--password-file F] [--serial NUMBER] FILE\n"
    "                                     program the pager with the configuration of FILE\n"
    "  --help, --version                  this text; the version\n"
    "\n"
    "Passwords are written scrambled, as archives keep them; --passwords writes them in clear.\n"
    "The pager's download password is asked at the terminal without echo, or read from the\n"
    "first line of the --password-file. Exit status: 0 success, 1 a negative answer (settings\n"
    "differ, a problem found, a text refused, a bad verdict of the pager), 2 an error.\n";

int Usage(const char* problem) {
  if (problem != nullptr) fprintf(stderr, "%s: %s\n", kProgram, problem);
  fputs(kUsage, stderr);
  return 2;
}

void PrintErrors(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) fprintf(stderr, "%s: %s\n", kProgram, e.c_str());
}

// The options and file names after the command.
struct Arguments {
  bool json = false;
  bool passwords = false;
  std::string base;
  LinkOptions link;
  std::vector<std::string> files;
  std::string problem;
};

Arguments ParseArguments(int argc, char** argv, const std::vector<std::string>& allowed) {
  Arguments a;
  auto takes = [&](const std::string& option) {
    for (const std::string& o : allowed) {
      if (o == option) return true;
    }
    return false;
  };
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      if (!takes(arg)) {
        a.problem = "the command takes no " + arg;
        return a;
      }
      if (arg == "--json") {
        a.json = true;
        continue;
      }
      if (arg == "--passwords") {
        a.passwords = true;
        continue;
      }
      if (i + 1 >= argc) {
        a.problem = arg + " needs a value";
        return a;
      }
      const std::string value = argv[++i];
      if (arg == "--base") a.base = value;
      if (arg == "--port") a.link.port = value;
      if (arg == "--rate") a.link.rate = value;
      if (arg == "--password-file") a.link.passwordFile = value;
      if (arg == "--serial") a.link.serial = value;
      continue;
    }
    a.files.push_back(arg);
  }
  return a;
}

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
  text = ConfigurationText(loaded);
  return true;
}

int Show(const Arguments& a) {
  if (a.files.size() != 1) return Usage("show takes one file");
  ConfigText text;
  if (!TextOf(a.files[0], text)) return 2;
  const std::string out = a.json ? FormatJson(text, a.passwords) : FormatText(text, a.passwords);
  fputs(out.c_str(), stdout);
  return 0;
}

int Export(const Arguments& a) {
  if (a.files.empty() || a.files.size() > 2) return Usage("export takes a file and a text");
  ConfigText text;
  if (!TextOf(a.files[0], text)) return 2;
  const std::string out = FormatText(text, a.passwords);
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
  if (a.files.size() != 2) return Usage("diff takes two files");
  ConfigText left, right;
  if (!TextOf(a.files[0], left) || !TextOf(a.files[1], right)) return 2;
  auto find = [](const ConfigText& text, const std::string& key) -> const SettingLine* {
    for (const SettingLine& line : text) {
      if (SettingKey(line) == key) return &line;
    }
    return nullptr;
  };
  auto value = [&](const SettingLine* line) {
    return line == nullptr ? std::string("(none)") : FormatValue(*line, a.passwords);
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
  if (a.files.size() != 1) return Usage("check takes one file");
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
  if (a.files.size() != 2) return Usage("import takes a text and the archive to write");
  std::string raw;
  if (!ReadText(a.files[0], raw)) return 2;
  LoadedConfig base;
  if (!a.base.empty() && !Load(a.base, base)) return 2;
  std::vector<std::string> errors;
  const int result = ImportText(raw, a.base.empty() ? nullptr : &base, a.files[1], errors);
  PrintErrors(errors);
  if (result == 1) fprintf(stderr, "%s: nothing written\n", kProgram);
  return result;
}

int Read(const Arguments& a) {
  if (a.files.size() != 1) return Usage("read takes the archive to write");
  return ReadPagerCommand(a.link, a.files[0]);
}

int Program(const Arguments& a) {
  if (a.files.size() != 1) return Usage("program takes the configuration file");
  return ProgramPagerCommand(a.link, a.files[0]);
}

struct Command {
  const char* name;
  std::vector<std::string> options;
  int (*run)(const Arguments&);
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(nullptr);
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version") {
    printf("%s %s\n", kProgram, kProgramVersion);
    return 0;
  }
  const std::vector<std::string> link = {"--port", "--rate", "--password-file"};
  const Command commands[] = {
      {"show", {"--json", "--passwords"}, Show},
      {"diff", {"--passwords"}, Diff},
      {"check", {}, Check},
      {"export", {"--passwords"}, Export},
      {"import", {"--base"}, Import},
      {"read", link, Read},
      {"program", {"--port", "--rate", "--password-file", "--serial"}, Program},
  };
  for (const Command& c : commands) {
    if (command != c.name) continue;
    const Arguments a = ParseArguments(argc, argv, c.options);
    if (!a.problem.empty()) return Usage(a.problem.c_str());
    // No terminal is taken over: the screens draw into memory, and the clock is the machine's.
    PlatformStartBatch();
    return c.run(a);
  }
  return Usage(("no command " + command).c_str());
}
