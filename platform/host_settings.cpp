/*
 * Looks up, sets and checks settings held as text lines in one or two files. No state is kept
 * between calls: each lookup reads the files afresh, so a change made by a write or by hand shows
 * at the next one. Reading goes through ReadLines and Split, and the last line that matches the
 * key decides. Writing reads the target file, rebuilds its text with one key changed and hands the
 * whole text to ReplaceFile, so two programs writing at once can lose one of the changes.
 */
#include "platform/host_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/dos_internal.h"

namespace {

constexpr const char* kSystemFile = "/etc/vantic/vantic.conf";

// The carriage return counts as a blank, so files with CR LF line ends read the same as those with
// LF alone.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// One line of a settings file, split: a comment or blank line has no key; a line that is
// neither has bad set.
struct Line {
  std::string key;
  std::string value;
  bool bad = false;
};

Line Split(const std::string& text) {
  Line line;
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed[0] == '#') return line;
  // The first '=' splits the line, so "a = b = c" gives key "a" and value "b = c". A '#' further
  // along is part of the value, not a comment.
  const size_t eq = trimmed.find('=');
  line.key = eq == std::string::npos ? "" : Trim(trimmed.substr(0, eq));
  // Both a line without '=' and one such as "= x" end up here.
  if (line.key.empty()) {
    line.bad = true;
    return line;
  }
  line.value = Trim(trimmed.substr(eq + 1));
  return line;
}

bool SameKey(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The file's lines; false when it cannot be read (a missing file has no lines).
bool ReadLines(const std::string& file, std::vector<std::string>* lines, bool* missing) {
  lines->clear();
  *missing = false;
  std::ifstream in(file);
  if (!in) {
    *missing = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  // A settings file is a few lines: a longer one (or an endless device) is not read.
  constexpr std::streamsize kMostBytes = 1 << 20;
  // One byte more than the limit is asked for: getting 1048577 bytes proves the file too long,
  // while a file of exactly 1048576 still passes. A short read sets the stream's eof and fail bits
  // but not bad.
  std::string bytes(static_cast<size_t>(kMostBytes) + 1, '\0');
  in.read(bytes.data(), kMostBytes + 1);
  if (in.bad() || in.gcount() > kMostBytes) {
    errno = EFBIG;
    return false;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  std::istringstream read(bytes);
  std::string text;
  while (std::getline(read, text)) lines->push_back(text);
  return true;
}

// Blanks, '=' and '#' are refused because a key holding them would not come back from Split as it
// was written. The unsigned char matters: isalnum must not be given a negative value.
bool ValidKey(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char ch : key) {
    if (!isalnum(ch) && ch != '_' && ch != '.' && ch != '-') return false;
  }
  return true;
}

std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* pw = getpwuid(getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/";
}

// Makes every missing folder of path's parent.
bool MakeParents(const std::string& path, std::string* error) {
  // The search starts at 1 to pass over the root slash. For "/a/b/c.conf" it makes "/a" and then
  // "/a/b"; the last part is never made as a folder.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      *error = folder + ": " + strerror(errno);
      return false;
    }
  }
  return true;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes text as file: a new file in the same folder, synced, then renamed over it, and the
// folder synced, so that a crash leaves the old file or the new one, never a part.
bool ReplaceFile(const std::string& named, const std::string& text, std::string* error) {
  std::string file;  // a link is followed: the file it names is replaced, the link stays
  if (!HostWriteTarget(named, &file)) {
    *error = named + ": " + strerror(errno);
    return false;
  }
  struct stat st;
  const mode_t mode = stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  const size_t slash = file.rfind('/');
  // "/a/x.conf" gives "/a/.x.conf-XXXXXX", whose X's mkstemp fills in. Without a slash, npos + 1
  // wraps to 0 and the whole name is used. The same folder is needed because rename cannot cross
  // file systems.
  std::string temp = file.substr(0, slash + 1) + "." + file.substr(slash + 1) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    *error = Folder(file) + ": " + strerror(errno);
    return false;
  }
  size_t done = 0;
  bool ok = true;
  // write may take only part of the text or be interrupted by a signal, so it goes on from the
  // bytes already done.
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // mkstemp creates the file for its owner alone, so the old file's mode is put back, or 0644 for
  // a new one. The sync comes before the rename, so that the new name never stands for data not
  // yet on disk.
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  // Saved here because close may change errno before the message is made.
  const int err = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), file.c_str()) == 0) {
    const int dir = ::open(Folder(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      ::close(dir);
    }
    return true;
  }
  *error = file + ": " + strerror(ok ? errno : err);
  unlink(temp.c_str());
  return false;
}

}  // namespace

std::vector<std::string> HostSettingsFiles() {
  const std::string user = HostSettingsUserFile();
  const char* own = getenv("VANTIC_CONFIG");
  // This test must stay the same as the one in HostSettingsUserFile, which then returns this very
  // name.
  if (own != nullptr && own[0] != '\0') return {user};
  return {kSystemFile, user};
}

std::string HostSettingsUserFile() {
  const char* own = getenv("VANTIC_CONFIG");
  if (own != nullptr && own[0] != '\0') return own;
  const char* config = getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, while VANTIC_CONFIG is taken as it stands.
  const std::string folder =
      config != nullptr && config[0] == '/' ? std::string(config) : HomeFolder() + "/.config";
  return folder + "/vantic/vantic.conf";
}

bool FindHostSetting(const std::string& key, std::string* value) {
  return FindHostSettingIn(HostSettingsFiles(), key, value);
}

bool FindHostSettingIn(const std::vector<std::string>& files, const std::string& key,
                       std::string* value) {
  std::string found;
  for (const std::string& file : files) {
    std::vector<std::string> lines;
    bool missing;
    // The result is not needed: a file that cannot be read leaves lines empty and so sets nothing.
    ReadLines(file, &lines, &missing);
    for (const std::string& text : lines) {
      const Line line = Split(text);
      if (line.key.empty() || !SameKey(line.key, key)) continue;
      // There is no early exit, so later lines and later files override. With "port = 1" in the
      // first file and "port =" in the second, found ends empty and the key counts as unset;
      // *value is then left untouched.
      found = line.value;
    }
  }
  if (found.empty()) return false;
  *value = found;
  return true;
}

bool WriteHostSetting(const std::string& key, const std::string& value, std::string* error) {
  return WriteHostSettingTo(HostSettingsUserFile(), key, value, error);
}

bool WriteHostSettingTo(const std::string& file, const std::string& key, const std::string& value,
                        std::string* error) {
  if (!ValidKey(key)) {
    *error = "\"" + key + "\" is not a settings key (letters, digits, '_', '.', '-')";
    return false;
  }
  if (value.find_first_of("\r\n") != std::string::npos) {
    *error = "a setting's value is one line";
    return false;
  }
  std::vector<std::string> lines;
  bool missing;
  // Only a missing file may count as empty. Going on after any other failure would replace the
  // user's settings with this one line.
  if (!ReadLines(file, &lines, &missing) && !missing) {
    *error = file + ": " + strerror(errno);
    return false;
  }
  const std::string own = key + " = " + Trim(value);
  std::string text;
  // An empty value starts as already placed, so the key's lines are dropped and none is added. A
  // value in the system-wide file then applies again.
  bool placed = Trim(value).empty();
  for (const std::string& line : lines) {
    // Setting "a" to 5 in the lines "a = 1", "b = 2", "A = 3" leaves "a = 5", "b = 2". Comments
    // and malformed lines have no key and are copied as they are.
    const Line split = Split(line);
    if (!split.key.empty() && SameKey(split.key, key)) {
      // The first line of the key takes the new value; any later one would override it.
      if (!placed) text += own + "\n";
      placed = true;
      continue;
    }
    text += line + "\n";
  }
  if (!placed) text += own + "\n";
  if (file.find('/') != std::string::npos && !MakeParents(file, error)) return false;
  return ReplaceFile(file, text, error);
}

std::vector<std::string> HostSettingsProblems() {
  std::vector<std::string> problems;
  for (const std::string& file : HostSettingsFiles()) {
    std::vector<std::string> lines;
    bool missing;
    ReadLines(file, &lines, &missing);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Only the shape of the line is checked: a key that ValidKey would refuse, such as "my key =
      // 1", is not reported.
      if (Split(lines[i]).bad) {
        problems.push_back(file + ":" + std::to_string(i + 1) + ": not a key = value line");
      }
    }
  }
  return problems;
}
