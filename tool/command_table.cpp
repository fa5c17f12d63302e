// The usage texts and the command-line checks, made from the command table.
#include "tool/command_table.h"

#include <algorithm>

namespace {

constexpr size_t kSummaryColumn = 37;
constexpr size_t kOptionTextColumn = 25;
constexpr size_t kLineWidth = 78;

const ToolOption* FindOption(const ToolTable& tool, const std::string& name) {
  for (const ToolOption& o : tool.options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

const CommandOption* CommandTakes(const ToolCommand& command, const std::string& name) {
  for (const CommandOption& o : command.options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// "--rate N" or "--json".
std::string OptionWithValue(const ToolOption& option) {
  std::string text = option.name;
  if (option.value != nullptr) text += std::string(" ") + option.value;
  return text;
}

// Words put into lines of at most kLineWidth, the first after `first`, the others after
// `indent`.
std::string Wrapped(const std::vector<std::string>& words, const std::string& first,
                    const std::string& indent) {
  std::string text = first;
  size_t column = first.size();
  bool lineEmpty = true;
  for (const std::string& word : words) {
    if (!lineEmpty && column + 1 + word.size() > kLineWidth) {
      text += "\n" + indent;
      column = indent.size();
      lineEmpty = true;
    }
    if (!lineEmpty) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    lineEmpty = false;
  }
  return text;
}

// The usage as words that stay together: "[--rate N]" is one.
std::vector<std::string> UsageWords(const ToolTable& tool, const ToolCommand& command) {
  std::vector<std::string> words = {command.name};
  for (const CommandOption& o : command.options) {
    const ToolOption* option = FindOption(tool, o.name);
    const std::string text = option != nullptr ? OptionWithValue(*option) : o.name;
    words.push_back(o.required ? text : "[" + text + "]");
    if (o.repeated) words.push_back("[" + text + " ...]");
  }
  if (command.arguments[0] != '\0') words.push_back(command.arguments);
  return words;
}

// A line of the two-column lists: the left part, then the text at its column (or on a line of
// its own when the left part reaches it).
std::string TwoColumns(const std::string& left, size_t column, const std::string& text) {
  std::string line = left;
  if (line.size() + 1 > column) {
    line += "\n";
    line.append(column, ' ');
  } else {
    line.append(column - line.size(), ' ');
  }
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return Wrapped(words, line, std::string(column, ' ')) + "\n";
}

}  // namespace

std::string Arguments::Value(const std::string& option) const {
  auto it = options.find(option);
  return it == options.end() || it->second.empty() ? std::string() : it->second.front();
}

const std::vector<std::string>& Arguments::Values(const std::string& option) const {
  static const std::vector<std::string> none;
  auto it = options.find(option);
  return it == options.end() ? none : it->second;
}

const ToolTable* RunningTool = nullptr;

std::string ToolHelp(const ToolTable& tool) {
  std::string text = tool.heading;
  text += "\nCommands:\n";
  for (const ToolCommand& c : tool.commands) {
    const std::string usage = Wrapped(UsageWords(tool, c), "  ", "      ");
    const size_t lastLine = usage.rfind('\n');
    const std::string last = lastLine == std::string::npos ? usage : usage.substr(lastLine + 1);
    text +=
        usage.substr(0, usage.size() - last.size()) + TwoColumns(last, kSummaryColumn, c.summary);
  }
  text += TwoColumns("  --help, --version", kSummaryColumn, "this text; the version");
  text += TwoColumns("  COMMAND --help", kSummaryColumn, "the usage and options of one command");
  text += "\nOptions:\n";
  for (const ToolOption& o : tool.options) {
    text += TwoColumns("  " + OptionWithValue(o), kOptionTextColumn, o.text);
  }
  return text + "\n" + tool.footer;
}

std::string CommandHelp(const ToolTable& tool, const ToolCommand& command) {
  std::string text =
      Wrapped(UsageWords(tool, command), std::string("Usage: ") + tool.program + " ", "        ");
  text += "\n\n" + std::string(command.summary) + "\n";
  if (!command.options.empty()) text += "\nOptions:\n";
  for (const CommandOption& c : command.options) {
    const ToolOption* o = FindOption(tool, c.name);
    if (o != nullptr) text += TwoColumns("  " + OptionWithValue(*o), kOptionTextColumn, o->text);
  }
  return text;
}

bool ParseCommandLine(const ToolTable& tool, const ToolCommand& command, int argc, char** argv,
                      int first, Arguments& arguments, std::string& problem) {
  arguments = Arguments();
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() <= 2 || arg.rfind("--", 0) != 0) {
      arguments.files.push_back(arg);
      continue;
    }
    const CommandOption* taken = CommandTakes(command, arg);
    const ToolOption* option = FindOption(tool, arg);
    if (taken == nullptr || option == nullptr) {
      problem = std::string(command.name) + " takes no " + arg;
      return false;
    }
    std::vector<std::string>& values = arguments.options[arg];
    if (!values.empty() && !taken->repeated) {
      problem = arg + " is given twice";
      return false;
    }
    if (option->value == nullptr) {
      values.emplace_back();
      continue;
    }
    if (i + 1 >= argc) {
      problem = arg + " needs a value (" + option->value + ")";
      return false;
    }
    values.push_back(argv[++i]);
  }
  for (const CommandOption& o : command.options) {
    if (o.required && !arguments.Has(o.name)) {
      const ToolOption* option = FindOption(tool, o.name);
      problem = std::string(command.name) + " needs " +
                (option != nullptr ? OptionWithValue(*option) : std::string(o.name));
      return false;
    }
  }
  const int files = static_cast<int>(arguments.files.size());
  if (files < command.minFiles || (command.maxFiles >= 0 && files > command.maxFiles)) {
    problem = std::string(command.name) + " " + command.filesText;
    return false;
  }
  return true;
}

const ToolCommand* FindToolCommand(const ToolTable& tool, const std::string& name) {
  auto it = std::find_if(tool.commands.begin(), tool.commands.end(),
                         [&](const ToolCommand& c) { return name == c.name; });
  return it == tool.commands.end() ? nullptr : &*it;
}
