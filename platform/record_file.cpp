// Host records: the state folder, names, UTC stamps and the locked append.
#include "platform/record_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// A POSIX record lock over the whole file; waits for other holders.
bool LockWhole(int fd, short type) {
  // A start and length of 0 from SEEK_SET cover the file to its end however far it grows, so bytes
  // appended later fall under the same lock.
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  while (fcntl(fd, F_SETLKW, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// errno is read here, so a caller must build the text before close() or another call can change
// it.
std::string Reason(const std::string& path, const char* what) {
  return path + ": " + what + ": " + strerror(errno);
}

// Splits the time into whole seconds for strftime and the rest for snprintf, which writes on from
// the n characters already there: 1500 gives second 1 and 500, so IsoTimeUtc returns
// 1970-01-01T00:00:01.500Z.
std::string TimeText(int64_t millis, const char* format, const char* millisFormat) {
  const time_t seconds = static_cast<time_t>(millis / 1000);
  struct tm utc = {};
  gmtime_r(&seconds, &utc);
  char text[64];
  const size_t n = strftime(text, sizeof text, format, &utc);
  snprintf(text + n, sizeof text - n, millisFormat, static_cast<int>(millis % 1000));
  return text;
}

}  // namespace

std::string UserStateFolder() {
  const char* state = getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is passed over, since it would lead elsewhere with each current
  // directory.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/vantic";
  const char* home = getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const struct passwd* pw = getpwuid(getuid());
    home = pw != nullptr ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.local/state/vantic";
}

bool MakeFolders(const std::string& folder, std::string* error) {
  // Each prefix that ends at a slash or at the end is made in turn, parents first: /a/b gives /a,
  // then /a/b. Starting at 1 keeps the leading slash from yielding an empty name.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      *error = Reason(part, "the folder cannot be made");
      return false;
    }
  }
  // mkdir also says EEXIST for a plain file, so the end result is looked at; an empty folder name
  // skips the loop and fails here.
  struct stat st = {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // A stat that succeeds on a plain file sets no errno, and Reason prints errno.
    errno = ENOTDIR;
    *error = Reason(folder, "not a folder");
    return false;
  }
  return true;
}

std::string RecordHostName() {
  char name[256] = "";
  // The last byte is kept out of the call and stays zero, so a name cut short is still terminated.
  if (gethostname(name, sizeof name - 1) != 0) return "unknown";
  return name;
}

std::string RecordUserName() {
  const struct passwd* pw = getpwuid(geteuid());
  if (pw != nullptr && pw->pw_name != nullptr) return pw->pw_name;
  const char* user = getenv("USER");
  return user != nullptr ? user : std::to_string(geteuid());
}

int64_t RecordMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string IsoTimeUtc(int64_t millis) {
  return TimeText(millis, "%Y-%m-%dT%H:%M:%S", ".%03dZ");
}

std::string CompactTimeUtc(int64_t millis) {
  return TimeText(millis, "%Y%m%dT%H%M%S", "%03dZ");
}

bool AppendRecordLine(const std::string& path, const std::string& line, std::string* error) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash), error)) {
    return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = Reason(path, "the log cannot be opened");
    return false;
  }
  if (!LockWhole(fd, F_WRLCK)) {
    *error = Reason(path, "the log cannot be locked");
    close(fd);
    return false;
  }
  const std::string whole = line + "\n";
  // Measured under the lock, so no other holder can add to the file between this and the write: it
  // is where this line starts and where a failed write is cut back to.
  const off_t end = lseek(fd, 0, SEEK_END);
  size_t done = 0;
  bool ok = end >= 0;
  while (ok && done < whole.size()) {
    const ssize_t n = write(fd, whole.data() + done, whole.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (ok && fsync(fd) != 0) ok = false;
  if (!ok) {
    *error = Reason(path, "the log cannot be written");
    if (end >= 0 && ftruncate(fd, end) == 0) fsync(fd);  // no part of a line is left
  }
  LockWhole(fd, F_UNLCK);
  close(fd);
  return ok;
}

bool PlaceNewFile(const std::string& from, const std::string& to, bool* placed) {
  *placed = false;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    *placed = true;
    return true;
  }
  // A taken name is an answer, not a failure: true with *placed still false.
  if (errno == EEXIST) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the exclusive rename (network shares): a hard link is as exclusive.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    *placed = true;
    return true;
  }
  return errno == EEXIST;
}

bool ReadRecordLines(const std::string& path, std::vector<std::string>* lines, std::string* error) {
  lines->clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    *error = Reason(path, "the log cannot be read");
    return false;
  }
  LockWhole(fd, F_RDLCK);
  std::string text;
  char buffer[65536];
  ssize_t n;
  bool ok = true;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      *error = Reason(path, "the log cannot be read");
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  LockWhole(fd, F_UNLCK);
  close(fd);
  // Only text before a line feed becomes a line: a, line feed, b, line feed, c gives a and b.
  // After a read error the lines read so far are still handed over, with false.
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines->push_back(text.substr(start, end - start));
  }
  return ok;
}
