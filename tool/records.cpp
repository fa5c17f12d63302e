// The backups and the operations log on the command line.
#include "tool/records.h"

#include <cctype>
#include <cstdio>

#include "ops/pager_record.h"
#include "platform/record_file.h"

namespace {

constexpr const char* kProgram = "vantic-archive";

// The string value of a field of one log line ("" when it has none or it is not a string).
std::string StringField(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  size_t at = line.find(key);
  if (at == std::string::npos) return "";
  std::string value;
  for (at += key.size(); at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) ++at;
    value += line[at];
  }
  return value;
}

// The number (or null) of a field of one log line, as written.
std::string NumberField(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  size_t at = line.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  const size_t end = line.find_first_of(",}", at);
  return line.substr(at, end - at);
}

// DATE as the log's times begin: 2027-01-03, optionally with T and the time.
bool DateTaken(const std::string& date) {
  const char* shape = "dddd-dd-ddTdd:dd:dd";
  if (date.size() != 10 && date.size() != 13 && date.size() != 16 && date.size() != 19) {
    return false;
  }
  for (size_t i = 0; i < date.size(); ++i) {
    const bool digit = isdigit(static_cast<unsigned char>(date[i])) != 0;
    if (shape[i] == 'd' ? !digit : date[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace

int ListBackupsCommand(const Arguments& a) {
  const std::vector<BackupEntry> backups = ListBackups(a.Value("--serial"));
  for (const BackupEntry& b : backups) {
    printf("%s  %-10s  %s\n", b.time.c_str(), b.serial.c_str(), b.path.c_str());
  }
  if (backups.empty()) fprintf(stderr, "%s: no backups in %s\n", kProgram, BackupFolder().c_str());
  return 0;
}

int ShowLogCommand(const Arguments& a) {
  const std::string since = a.Value("--since");
  if (a.Has("--since") && !DateTaken(since)) {
    fprintf(stderr, "%s: --since is a UTC date as 2027-01-03 or 2027-01-03T08:30\n", kProgram);
    return 2;
  }
  std::vector<std::string> lines;
  std::string error;
  if (!ReadRecordLines(OperationsLogFile(), &lines, &error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }
  const bool json = a.Has("--json");
  const std::string serial = a.Value("--serial");
  int shown = 0;
  int foreign = 0;
  if (json) printf("[");
  for (const std::string& line : lines) {
    const std::string time = StringField(line, "time");
    if (line.empty() || line.front() != '{' || line.back() != '}' || time.empty()) {
      ++foreign;
      continue;
    }
    if (!serial.empty() && StringField(line, "serial") != serial) continue;
    if (!since.empty() && time < since) continue;
    if (json) {
      printf("%s\n%s", shown == 0 ? "" : ",", line.c_str());
    } else {
      const size_t at = line.find("\"verdict\"");
      const std::string verdict =
          at == std::string::npos ? "" : NumberField(line.substr(at), "code");
      printf("%s  %-12s  %-10s  %4s  %-10s  %s %s\n", time.c_str(),
             StringField(line, "operation").c_str(), StringField(line, "serial").c_str(),
             NumberField(line, "pager_type").c_str(), StringField(line, "inventory").c_str(),
             verdict.c_str(), StringField(line, "text").c_str());
    }
    ++shown;
  }
  if (json) printf("%s]\n", shown == 0 ? "" : "\n");
  if (foreign > 0) {
    fprintf(stderr, "%s: %d line%s of %s are not log entries and were left out\n", kProgram,
            foreign, foreign == 1 ? "" : "s", OperationsLogFile().c_str());
  }
  return 0;
}
