// The pagers of a production run and its journal.
#include "tool/run_plan.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "model/code_rules.h"
#include "ops/sha256.h"
#include "platform/record_file.h"
#include "tool/config_build.h"
#include "ui/messages.h"

namespace {

constexpr int kSerialWidth = 10;
constexpr const char* kCodeKeys[kCodeSlots] = {"Code.Code A", "Code.Code B", "Code.Code C",
                                               "Code.Code D"};
constexpr const char* kInventoryKey = "Code.Inventory Control No.";

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of one CSV record starting at *at (quoted cells may hold commas, doubled quotes
// and line ends); *at moves past its line end. False when a quoted cell does not end.
bool CsvRecord(const std::string& bytes, size_t* at, int* line, std::vector<std::string>* cells) {
  cells->assign(1, "");
  bool quoted = false;
  size_t i = *at;
  for (; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    if (quoted) {
      if (ch == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
        cells->back() += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        if (ch == '\n') ++*line;
        cells->back() += ch;
      }
    } else if (ch == '"' && cells->back().empty()) {
      quoted = true;
    } else if (ch == ',') {
      cells->push_back("");
    } else if (ch == '\n') {
      break;
    } else if (ch != '\r') {
      cells->back() += ch;
    }
  }
  *at = i + 1;
  return !quoted;
}

// A cell as a CSV file holds it: quoted when it has a comma, a quote, a line end or blanks at
// its ends.
std::string CsvCell(const std::string& value) {
  if (value.find_first_of(",\"\r\n") == std::string::npos && Trimmed(value) == value) {
    return value;
  }
  std::string out = "\"";
  for (char ch : value) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

// Advances the configuration in memory (and serial) from pager `from` to pager `to`.
void AdvanceTo(long from, long to, FixedText<10>* serial) {
  for (long i = from; i < to; ++i) {
    AdvanceSequentialCodes();
    AdvanceInventoryNumber();
    if (serial != nullptr) AdvanceNumberText(*serial);
  }
}

}  // namespace

int CodeProblemInMemory() {
  if (!AnyCodeEntered()) return kMsgNoCodeExisted;
  if (!AnyActiveCode()) return kMsgNoActiveCode;
  return HasIndividualCode() ? CheckCodes() : 0;
}

namespace {

std::string ValueOf(const ConfigText& text, const std::string& key) {
  for (const SettingLine& line : text) {
    if (SettingKey(line) == key) return line.value;
  }
  return "";
}

}  // namespace

bool ReadRoster(const std::string& path, const std::string& bytes, std::vector<RosterRow>& rows,
                std::vector<std::string>& errors) {
  const size_t before = errors.size();
  size_t at = 0;
  int line = 1;
  std::vector<std::string> header;
  if (!CsvRecord(bytes, &at, &line, &header) || Trimmed(header[0]).empty()) {
    errors.push_back(path + ": line 1: the first line names the columns (Screen.Field)");
    return false;
  }
  std::set<std::string> named;
  for (size_t c = 0; c < header.size(); ++c) {
    header[c] = Trimmed(header[c]);
    if (header[c].find('.') == std::string::npos) {
      errors.push_back(path + ": line 1: column " + std::to_string(c + 1) + " \"" + header[c] +
                       "\" is not a Screen.Field name");
    } else if (!named.insert(header[c]).second) {
      errors.push_back(path + ": line 1: column \"" + header[c] + "\" is named twice");
    }
  }
  while (at < bytes.size()) {
    const int first = ++line;
    std::vector<std::string> cells;
    if (!CsvRecord(bytes, &at, &line, &cells)) {
      errors.push_back(path + ": line " + std::to_string(first) + ": a quoted cell does not end");
      break;
    }
    if (cells.size() == 1 && Trimmed(cells[0]).empty()) continue;  // an empty line
    if (cells.size() > header.size()) {
      errors.push_back(path + ": line " + std::to_string(first) + ": " +
                       std::to_string(cells.size()) + " cells, the first line names " +
                       std::to_string(header.size()));
      continue;
    }
    RosterRow row;
    row.line = first;
    for (size_t c = 0; c < cells.size(); ++c) {
      const std::string cell = Trimmed(cells[c]);
      if (cell.empty() || header[c].find('.') == std::string::npos) continue;
      if (header[c] == kRosterSerial) {
        if (cell.size() > kSerialWidth) {
          errors.push_back(path + ": line " + std::to_string(first) + ": " + kRosterSerial +
                           ": up to 10 characters");
        }
        row.serial = cell;
        continue;
      }
      SettingLine setting;
      const size_t dot = header[c].find('.');
      setting.screen = header[c].substr(0, dot);
      setting.field = header[c].substr(dot + 1);
      setting.lineNumber = first;
      std::string problem;
      if (!ReadValue(cell, setting.value, setting.quoted, &problem)) {
        errors.push_back(path + ": line " + std::to_string(first) + ": " + header[c] + ": " +
                         problem);
        continue;
      }
      row.settings.push_back(setting);
    }
    rows.push_back(row);
  }
  if (rows.empty() && errors.size() == before) {
    errors.push_back(path + ": no pager rows after the first line");
  }
  return errors.size() == before;
}

bool PlanFromArguments(const Arguments& a, RunPlan& plan, std::vector<std::string>& errors,
                       std::string* rosterName, std::string* baseHash, std::string* rosterHash) {
  const size_t before = errors.size();
  std::string bytes, error;
  if (a.files.empty()) {
    errors.push_back("run takes the base configuration file");
    return false;
  }
  if (!ReadBounded(a.files[0], bytes, error) || !LoadConfigFile(a.files[0], plan.base, error)) {
    errors.push_back(error);
    return false;
  }
  *baseHash = Sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const std::string increment = a.Value("--increment");
  if (!increment.empty()) {
    if (increment.size() != 1 || increment[0] < '1' || increment[0] > '8') {
      errors.push_back("--increment is the sequential code increment, 1 to 8");
    }
    plan.increment = atoi(increment.c_str());
  }
  const std::string count = a.Value("--count");
  if (!count.empty()) {
    char* end = nullptr;
    plan.count = strtol(count.c_str(), &end, 10);
    if (*end != '\0' || plan.count < 1 || plan.count > 1000000 || count.size() > 7) {
      errors.push_back("--count is a number of pagers, 1 to 1000000");
    }
  }
  plan.serialStart = a.Value("--serial");
  if (plan.serialStart.size() > kSerialWidth) errors.push_back("--serial is up to 10 characters");
  *rosterName = a.Value("--roster");
  rosterHash->clear();
  if (!rosterName->empty()) {
    plan.roster = true;
    if (!plan.serialStart.empty()) {
      errors.push_back("--serial and --roster: the roster gives the serial numbers");
    }
    if (!ReadBounded(*rosterName, bytes, error)) {
      errors.push_back(error);
    } else {
      *rosterHash = Sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ReadRoster(*rosterName, bytes, plan.rows, errors);
      if (plan.count >= 0 && plan.count < static_cast<long>(plan.rows.size())) {
        plan.rows.resize(static_cast<size_t>(plan.count));
      }
      plan.count = static_cast<long>(plan.rows.size());
    }
  }
  return errors.size() == before;
}

bool OpenPlanPager(const RunPlan& plan, long n, std::string* serial,
                   std::vector<std::string>* errors) {
  serial->clear();
  if (plan.roster) {
    if (n < 0 || n >= static_cast<long>(plan.rows.size())) return false;
    std::vector<std::string> comment, faults;
    const bool built = BuildConfiguration(plan.rows[n].settings, &plan.base, comment, faults);
    if (errors != nullptr) *errors = faults;
    *serial = plan.rows[n].serial;
    return built;
  }
  OpenConfiguration(plan.base);
  Shared.config.SequentialCodeIncrement = static_cast<int16_t>(plan.increment);
  FixedText<10> number;
  number.Set(plan.serialStart.c_str());
  AdvanceTo(0, n, plan.serialStart.empty() ? nullptr : &number);
  if (!plan.serialStart.empty()) *serial = Trimmed(number.c_str());
  return true;
}

std::vector<std::string> CodesInMemory() {
  std::vector<std::string> codes;
  for (int i = 0; i < kCodeSlots; ++i) codes.push_back(Trimmed(Shared.config.Code[i].c_str()));
  return codes;
}

std::string InventoryInMemory() {
  return Trimmed(Shared.config.InventoryControlNumber.c_str());
}

bool CheckPlan(const RunPlan& plan, const std::string& rosterName,
               std::vector<std::string>& errors) {
  const size_t before = errors.size();
  const long pagers =
      plan.roster ? static_cast<long>(plan.rows.size()) : (plan.count < 0 ? 1 : plan.count);
  std::map<std::string, std::string> codesGiven, serialsGiven;  // -> the pager that has it
  std::string serial;
  if (!plan.roster) OpenPlanPager(plan, 0, &serial);
  FixedText<10> number;
  number.Set(plan.serialStart.c_str());
  for (long n = 0; n < pagers; ++n) {
    const std::string who = plan.roster ? rosterName + ": line " + std::to_string(plan.rows[n].line)
                                        : "pager " + std::to_string(n + 1);
    if (plan.roster) {
      std::vector<std::string> faults;
      if (!OpenPlanPager(plan, n, &serial, &faults)) {
        for (const std::string& f : faults) {
          // The build names the row's line itself ("line N: Screen.Field: ..."), but for the
          // checks of the whole configuration.
          errors.push_back(f.rfind("line ", 0) == 0 ? rosterName + ": " + f : who + ": " + f);
        }
        continue;
      }
    } else if (n > 0) {
      AdvanceTo(n - 1, n, plan.serialStart.empty() ? nullptr : &number);
      serial = Trimmed(number.c_str());
    }
    const int problem = CodeProblemInMemory();
    if (problem != 0) {
      errors.push_back(who + ": " + MessageText(problem));
      continue;
    }
    for (int slot = 0; slot < kCodeSlots; ++slot) {
      if (CodeBlank(slot) || Shared.config.CodeType[slot] != kCodeIndividual) continue;
      const std::string code = Trimmed(Shared.config.Code[slot].c_str());
      const auto given = codesGiven.emplace(code, who);
      if (!given.second) {
        errors.push_back(who + ": the Individual code " + code + " is " + given.first->second +
                         "'s too");
      }
    }
    if (plan.roster && !serial.empty()) {
      const auto given = serialsGiven.emplace(serial, who);
      if (!given.second) {
        errors.push_back(who + ": the serial number " + serial + " is " + given.first->second +
                         "'s too");
      }
    }
  }
  return errors.size() == before;
}

std::string RosterText(const RunPlan& plan, long count) {
  const std::vector<std::string> keys = {kRosterSerial, kInventoryKey, kCodeKeys[0],
                                         kCodeKeys[1],  kCodeKeys[2],  kCodeKeys[3]};
  std::string out;
  for (size_t k = 0; k < keys.size(); ++k) out += (k == 0 ? "" : ",") + CsvCell(keys[k]);
  out += "\r\n";
  std::string serial;
  OpenPlanPager(plan, 0, &serial);
  FixedText<10> number;
  number.Set(plan.serialStart.c_str());
  for (long n = 0; n < count; ++n) {
    if (n > 0) AdvanceTo(n - 1, n, &number);
    const ConfigText text = SettingsText();
    out += CsvCell(plan.serialStart.empty() ? "" : Trimmed(number.c_str()));
    for (size_t k = 1; k < keys.size(); ++k) out += "," + CsvCell(ValueOf(text, keys[k]));
    out += "\r\n";
  }
  return out;
}

// ---- The journal ----

namespace {

// The JSON value that starts at line[at]: a string's text, or the bare word up to , ] or }.
bool JsonValueAt(const std::string& line, size_t& at, std::string* value) {
  value->clear();
  if (at >= line.size()) return false;
  if (line[at] != '"') {
    const size_t end = line.find_first_of(",]}", at);
    if (end == std::string::npos) return false;
    *value = line.substr(at, end - at);
    at = end;
    return true;
  }
  for (++at; at < line.size(); ++at) {
    const char ch = line[at];
    if (ch == '"') {
      ++at;
      return true;
    }
    if (ch != '\\') {
      *value += ch;
      continue;
    }
    if (++at >= line.size()) return false;
    const char escaped = line[at];
    if (escaped == 'u' && at + 4 < line.size()) {
      *value += static_cast<char>(strtol(line.substr(at + 1, 4).c_str(), nullptr, 16));
      at += 4;
    } else {
      *value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
  }
  return false;
}

// Where the value of key starts, or npos. The journal's keys are its own, never inside values
// in this form ("key":), as the values' quotes are escaped.
size_t ValueStart(const std::string& line, const char* key) {
  const std::string pattern = std::string("\"") + key + "\":";
  const size_t found = line.find(pattern);
  return found == std::string::npos ? found : found + pattern.size();
}

}  // namespace

bool JournalField(const std::string& line, const char* key, std::string* value) {
  size_t at = ValueStart(line, key);
  return at != std::string::npos && JsonValueAt(line, at, value);
}

bool JournalList(const std::string& line, const char* key, std::vector<std::string>* values) {
  values->clear();
  size_t at = ValueStart(line, key);
  if (at == std::string::npos || line[at] != '[') return false;
  ++at;
  while (at < line.size() && line[at] != ']') {
    std::string value;
    if (!JsonValueAt(line, at, &value)) return false;
    values->push_back(value);
    if (at < line.size() && line[at] == ',') ++at;
  }
  return at < line.size();
}

std::string JournalStringList(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : ",") + JsonString(values[i]);
  return out + "]";
}

bool ReadJournal(const std::string& path, JournalState& state, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadRecordLines(path, &lines, &error)) return false;
  if (lines.empty() || !JournalList(lines[0], "args", &state.args)) {
    error = path + ": not the journal of a run";
    return false;
  }
  JournalField(lines[0], "base_sha256", &state.baseHash);
  JournalField(lines[0], "roster_sha256", &state.rosterHash);
  for (const std::string& line : lines) {
    std::string event, pager, port, serial;
    if (!JournalField(line, "event", &event)) continue;
    if (event == "end") state.ended = true;
    if (event == "resume") state.ended = false;
    if (!JournalField(line, "pager", &pager)) continue;
    const long n = atol(pager.c_str()) - 1;
    if (event == "interrupted") continue;  // a note: the pager stays in progress
    state.last[n] = event;
    if (JournalField(line, "port", &port)) state.port[n] = port;
    if ((event == "programmed" || event == "found") && JournalField(line, "serial", &serial) &&
        !serial.empty()) {
      state.programmedSerials.push_back(serial);
    }
  }
  return true;
}
