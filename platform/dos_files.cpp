// Files behind DOS names: open (with DOS text mode: CR LF on disk, LF in the program), rename,
// delete, directories, the file list of a pattern and the free space, each routing the
// failures DOS would raise through the critical-error handler.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace {

constexpr char kCtrlZ = 0x1A;  // the end of a DOS text file

// Wildcards and the other characters DOS refuses in a name never reach the host.
bool LegalDosName(const char* name) {
  for (const char* p = name ? name : ""; *p; ++p) {
    if (std::strchr("*?\"<>|", *p) || static_cast<uint8_t>(*p) < 0x20) {
      errno = EINVAL;
      return false;
    }
  }
  return true;
}

DosStepHook& StepHook() {
  static DosStepHook hook;
  return hook;
}

// True when the tests' step hook fails this step; errno is then its error.
bool StepRefused(const char* step, const std::string& host) {
  if (!StepHook()) return false;
  const int err = StepHook()(step, host);
  if (err == 0) return false;
  errno = err;
  return true;
}

// Resolves name and runs op on it until it succeeds or the critical-error handler gives up.
// op returns true on success, or false with errno set.
template <class Op>
bool WithCriticalErrors(const char* name, DosAccess access, Op op) {
  if (!LegalDosName(name)) return false;
  for (;;) {
    DosName n = ResolveDosName(name);
    if (!n.driveMapped) {
      errno = ENODEV;  // "invalid drive": a plain failure
      return false;
    }
    if (!n.driveReady) {
      if (RaiseCriticalError(kCriticalDriveNotReady, n.drive, access) == kCriticalRetry) continue;
      errno = ENXIO;
      return false;
    }
    if (op(n)) return true;
    int err = errno;
    int code = CriticalCodeOfErrno(err, access);
    if (code < 0) return false;
    if (RaiseCriticalError(code, n.drive, access) == kCriticalRetry) continue;
    errno = err;
    return false;
  }
}

// An open DOS file: the host descriptor behind a stdio stream.
struct DosFile {
  int fd;
  bool text;
  int drive;
  std::string host;
  bool carriageReturnHeld = false;  // text read: a CR at the end of the last block
  bool ended = false;               // text read: Ctrl-Z seen
  FILE* stream = nullptr;
  int64_t bytesRead = 0;  // from the host, for the read limit
};

std::unordered_map<FILE*, DosFile*>& OpenFiles() {
  static std::unordered_map<FILE*, DosFile*> files;
  return files;
}

// One host read or write, retried as the critical-error handler says.
ssize_t HostTransfer(DosFile* f, void* buffer, size_t size, DosAccess access) {
  for (;;) {
    ssize_t n = access == DosAccess::kRead ? read(f->fd, buffer, size) : write(f->fd, buffer, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    int err = errno;
    int code = CriticalCodeOfErrno(err, access);
    if (code >= 0 && RaiseCriticalError(code, f->drive, access) == kCriticalRetry) continue;
    errno = err;
    return -1;
  }
}

// One host read, up to the read limit: past it the read fails (EFBIG), so that no reader keeps
// reading an endless device or a file no DOS disk could hold.
ssize_t LimitedRead(DosFile* f, void* buffer, size_t size) {
  if (f->bytesRead >= kDosReadLimit) {
    errno = EFBIG;
    return -1;
  }
  const ssize_t n = HostTransfer(f, buffer, size, DosAccess::kRead);
  if (n > 0) f->bytesRead += n;
  return n;
}

ssize_t CookieRead(void* cookie, char* out, size_t size) {
  auto* f = static_cast<DosFile*>(cookie);
  if (!f->text) return LimitedRead(f, out, size);
  if (f->ended || size == 0) return 0;
  std::vector<char> raw(size);
  for (;;) {
    ssize_t n = LimitedRead(f, raw.data(), raw.size());
    if (n < 0) return -1;
    size_t produced = 0;
    if (n == 0) {  // end of file: a held CR is a character after all
      if (f->carriageReturnHeld) out[produced++] = '\r';
      f->carriageReturnHeld = false;
      return static_cast<ssize_t>(produced);
    }
    for (ssize_t i = 0; i < n; ++i) {
      char c = raw[i];
      if (f->carriageReturnHeld && c != '\n') out[produced++] = '\r';
      f->carriageReturnHeld = false;
      if (produced == size) {  // full (a held CR took a place): the rest is read again
        lseek64(f->fd, i - n, SEEK_CUR);
        return static_cast<ssize_t>(produced);
      }
      if (c == kCtrlZ) {
        f->ended = true;
        return static_cast<ssize_t>(produced);
      }
      if (c == '\r') {
        f->carriageReturnHeld = true;
        continue;
      }
      out[produced++] = c;
    }
    if (produced > 0) return static_cast<ssize_t>(produced);
  }
}

bool WriteAll(DosFile* f, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = HostTransfer(f, const_cast<char*>(data), size, DosAccess::kWrite);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
  auto* f = static_cast<DosFile*>(cookie);
  if (StepRefused("write", f->host)) return -1;
  if (!f->text) return WriteAll(f, data, size) ? static_cast<ssize_t>(size) : -1;
  std::string disk;
  disk.reserve(size + size / 16 + 2);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') disk += '\r';
    disk += data[i];
  }
  return WriteAll(f, disk.data(), disk.size()) ? static_cast<ssize_t>(size) : -1;
}

int CookieSeek(void* cookie, off64_t* position, int whence) {
  auto* f = static_cast<DosFile*>(cookie);
  off64_t at = lseek64(f->fd, *position, whence);
  if (at < 0) return -1;
  *position = at;
  f->carriageReturnHeld = false;
  f->ended = false;
  return 0;
}

int CookieClose(void* cookie) {
  auto* f = static_cast<DosFile*>(cookie);
  OpenFiles().erase(f->stream);
  const bool refused = StepRefused("close", f->host);
  const int err = errno;
  int result = close(f->fd);
  delete f;
  if (refused) errno = err;
  return result == 0 && !refused ? 0 : -1;
}

struct OpenMode {
  int flags = 0;
  bool text = true;
  bool writing = false;
  std::string stdioMode;
};

bool ParseMode(const char* mode, OpenMode* m) {
  if (mode == nullptr || !std::strchr("rwa", mode[0])) return false;
  bool plus = std::strchr(mode, '+') != nullptr;
  m->text = std::strchr(mode, 'b') == nullptr;
  switch (mode[0]) {
    case 'r':
      m->flags = plus ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      m->flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    default:
      m->flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
  }
  if (std::strchr(mode, 'x')) m->flags |= O_EXCL;
  m->flags |= O_CLOEXEC;
  m->writing = mode[0] != 'r' || plus;
  m->stdioMode = std::string(1, mode[0]) + (plus ? "+" : "");
  return true;
}

// The stream of an open host file; the descriptor is closed when there cannot be one.
FILE* StreamOf(int fd, bool text, int drive, const std::string& host, const char* stdioMode) {
  auto* file = new DosFile{fd, text, drive, host};
  cookie_io_functions_t io{CookieRead, CookieWrite, CookieSeek, CookieClose};
  FILE* stream = fopencookie(file, stdioMode, io);
  if (stream == nullptr) {
    close(fd);
    delete file;
    return nullptr;
  }
  file->stream = stream;
  OpenFiles()[stream] = file;
  return stream;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file name matches one part (name or extension) of a DOS pattern: "?" stands for one
// character or for none at the end, "*" for the rest.
bool MatchPart(const std::string& pattern, const std::string& text) {
  size_t j = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (j < text.size()) ++j;
      continue;
    }
    if (j >= text.size() ||
        std::toupper(static_cast<uint8_t>(text[j])) != std::toupper(static_cast<uint8_t>(p)))
      return false;
    ++j;
  }
  return j == text.size();
}

void SplitName(const std::string& name, std::string* base, std::string* ext) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) {
    *base = name;
    ext->clear();
  } else {
    *base = name.substr(0, dot);
    *ext = name.substr(dot + 1);
  }
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<uint8_t>(c)));
  return s;
}

}  // namespace

// The DOS pattern test, also used by the tests.
bool DosNameMatches(const std::string& pattern, const std::string& name) {
  std::string pb, pe, nb, ne;
  SplitName(pattern, &pb, &pe);
  SplitName(name, &nb, &ne);
  return MatchPart(pb, nb) && MatchPart(pe, ne);
}

FILE* DosOpen(const char* name, const char* mode) {
  OpenMode m;
  if (!ParseMode(mode, &m)) {
    errno = EINVAL;
    return nullptr;
  }
  int fd = -1;
  int drive = -1;
  std::string host;
  bool ok = WithCriticalErrors(name, m.writing ? DosAccess::kWrite : DosAccess::kOther,
                               [&](const DosName& n) {
                                 if (IsDirectoryPath(n.host)) {
                                   errno = EISDIR;  // DOS opens no directories
                                   return false;
                                 }
                                 if ((m.flags & O_CREAT) && StepRefused("create", n.host))
                                   return false;
                                 fd = open(n.host.c_str(), m.flags, 0666);
                                 drive = n.drive;
                                 host = n.host;
                                 return fd >= 0;
                               });
  if (!ok) return nullptr;
  return StreamOf(fd, m.text, drive, host, m.stdioMode.c_str());
}

namespace {

// Renames a file; only with replace may it take the place of an existing file.
int RenameFile(const char* from, const char* to, bool replace) {
  if (!LegalDosName(to)) return -1;
  bool ok = WithCriticalErrors(from, DosAccess::kWrite, [&](const DosName& source) {
    DosName target = ResolveDosName(to);
    if (!target.driveMapped) {
      errno = ENODEV;
      return false;
    }
    if (!target.driveReady) {
      errno = ENXIO;
      return false;
    }
    if (StepRefused("rename", source.host)) return false;
    if (replace) {
      std::string onto;
      return HostWriteTarget(target.host, &onto) && rename(source.host.c_str(), onto.c_str()) == 0;
    }
    if (renameat2(AT_FDCWD, source.host.c_str(), AT_FDCWD, target.host.c_str(), RENAME_NOREPLACE) ==
        0)
      return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st;
    if (lstat(target.host.c_str(), &st) == 0) {
      errno = EEXIST;
      return false;
    }
    return rename(source.host.c_str(), target.host.c_str()) == 0;
  });
  return ok ? 0 : -1;
}

}  // namespace

// DOS never replaces an existing file by renaming onto it.
int DosRename(const char* from, const char* to) {
  return RenameFile(from, to, false);
}

int DosReplaceFile(const char* from, const char* to) {
  return RenameFile(from, to, true);
}

int DosDelete(const char* name) {
  bool ok = WithCriticalErrors(name, DosAccess::kWrite, [](const DosName& n) {
    if (IsDirectoryPath(n.host)) {
      errno = EISDIR;
      return false;
    }
    if (StepRefused("delete", n.host)) return false;
    return unlink(n.host.c_str()) == 0;
  });
  return ok ? 0 : -1;
}

int DosMakeDir(const char* name) {
  bool ok = WithCriticalErrors(name, DosAccess::kWrite, [](const DosName& n) {
    if (StepRefused("mkdir", n.host)) return false;
    return mkdir(n.host.c_str(), 0777) == 0;
  });
  return ok ? 0 : -1;
}

int DosRemoveDir(const char* name) {
  bool ok = WithCriticalErrors(name, DosAccess::kWrite, [](const DosName& n) {
    if (StepRefused("rmdir", n.host)) return false;
    return rmdir(n.host.c_str()) == 0;
  });
  return ok ? 0 : -1;
}

bool DosDirWritable(const char* name) {
  return WithCriticalErrors(name, DosAccess::kOther, [](const DosName& n) {
    return IsDirectoryPath(n.host) && access(n.host.c_str(), W_OK | X_OK) == 0;
  });
}

bool DosFileExists(const char* name) {
  return WithCriticalErrors(name, DosAccess::kOther, [](const DosName& n) {
    struct stat st;
    if (stat(n.host.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return false;
    }
    return true;
  });
}

bool DosDirExists(const char* name) {
  return WithCriticalErrors(name, DosAccess::kOther, [](const DosName& n) {
    DIR* d = opendir(n.host.c_str());
    if (d == nullptr) return false;
    closedir(d);
    return true;
  });
}

namespace {

constexpr char kTempPrefix[] = ".vantic-";
constexpr char kTempSuffix[] = ".tmp";
constexpr char kTempAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTempRandomChars = 6;
constexpr size_t kTempNameLength =
    sizeof kTempPrefix - 1 + kTempRandomChars + sizeof kTempSuffix - 1;
constexpr int kTempNameTries = 100;

// A temporary name with a fresh random part.
std::string RandomTempName() {
  unsigned char bytes[kTempRandomChars];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy to be had: the clock and a counter still differ from call to call, and the
    // exclusive creation catches a name that is taken.
    static unsigned counter = 0;
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    unsigned long long mix = static_cast<unsigned long long>(ts.tv_nsec) ^
                             (static_cast<unsigned long long>(getpid()) << 20) ^
                             (++counter * 7919u);
    for (unsigned char& b : bytes) {
      b = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      b ^= static_cast<unsigned char>(mix >> 33);
    }
  }
  std::string name = kTempPrefix;
  for (unsigned char b : bytes) name += kTempAlphabet[b % (sizeof kTempAlphabet - 1)];
  return name + kTempSuffix;
}

bool IsTempName(const char* name) {
  if (std::strlen(name) != kTempNameLength) return false;
  if (std::strncmp(name, kTempPrefix, sizeof kTempPrefix - 1) != 0) return false;
  const char* random = name + sizeof kTempPrefix - 1;
  for (size_t i = 0; i < kTempRandomChars; ++i) {
    if (std::strchr(kTempAlphabet, random[i]) == nullptr || random[i] == '\0') return false;
  }
  return std::strcmp(random + kTempRandomChars, kTempSuffix) == 0;
}

std::string HostDirectoryOf(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string HostJoin(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The DOS name of file beside the DOS name beside: its directory part and file. A colon parts
// a name only after a drive letter ("C:NAME"); elsewhere it is a character of the name.
std::string DosNameBeside(const char* beside, const std::string& file) {
  const std::string name = beside != nullptr ? beside : "";
  size_t split = name.find_last_of("\\/");
  if (split == std::string::npos && name.size() >= 2 &&
      std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    split = 1;
  }
  return (split == std::string::npos ? std::string() : name.substr(0, split + 1)) + file;
}

// Creates a new, empty file with a temporary name in the host directory dir, never opening one
// that is there. The descriptor (write only), or -1 with errno; *temp gets the path.
int CreateHostTemp(const std::string& dir, std::string* temp) {
  for (int tries = 0; tries < kTempNameTries; ++tries) {
    *temp = HostJoin(dir, RandomTempName());
    if (StepRefused("create", *temp)) return -1;
    const int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Copies the host file source to a new temporary file in the host directory dir, its bytes and
// permission bits, made durable. True with *temp its path; on failure nothing is left behind
// and errno tells why.
bool CopyToTemp(const std::string& source, const std::string& dir, std::string* temp) {
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int out = CreateHostTemp(dir, temp);
  if (out < 0) {
    int err = errno;
    close(in);
    errno = err;
    return false;
  }
  bool ok = true;
  struct stat st;
  if (fstat(in, &st) != 0) ok = false;
  std::vector<char> buffer(1 << 16);
  while (ok) {
    ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      if (StepRefused("write", *temp)) {
        ok = false;
        break;
      }
      ssize_t w = write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0)
        ok = false;
      else
        done += w;
    }
  }
  ok = ok && fchmod(out, st.st_mode & 07777) == 0;
  ok =
      ok && !StepRefused("commit", *temp) && (fsync(out) == 0 || errno == EINVAL || errno == EROFS);
  int err = errno;
  if (ok && StepRefused("close", *temp)) {
    ok = false;
    err = errno;
  }
  if (close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  close(in);
  if (ok) return true;
  unlink(temp->c_str());
  errno = err;
  return false;
}

// Renames the host file temp onto target, replacing it; on failure temp is removed.
bool MoveTempOnto(const std::string& temp, const std::string& target) {
  if (!StepRefused("rename", temp) && rename(temp.c_str(), target.c_str()) == 0) return true;
  int err = errno;
  unlink(temp.c_str());
  errno = err;
  return false;
}

// Copies the host file source into the host directory dir under its own name: a temporary
// file there first, then renamed onto the target. On failure nothing is left behind and errno
// tells why.
bool CopyHostFile(const std::string& source, const std::string& dir) {
  const std::string target = HostJoin(dir, source.substr(source.find_last_of('/') + 1));
  std::string temp;
  return CopyToTemp(source, dir, &temp) && MoveTempOnto(temp, target);
}

// Makes the host file backup a second name of the file source, or a durable copy of it, through
// a temporary name in backup's directory.
bool KeepHostBackup(const std::string& source, const std::string& backup) {
  const std::string dir = HostDirectoryOf(backup);
  std::string temp;
  bool linked = false;
  for (int tries = 0; tries < kTempNameTries && !linked; ++tries) {
    temp = HostJoin(dir, RandomTempName());
    if (StepRefused("link", temp)) break;
    if (link(source.c_str(), temp.c_str()) == 0) {
      linked = true;
    } else if (errno != EEXIST) {
      break;  // no hard links here (or none for this file): a copy does it
    }
  }
  if (!linked && !CopyToTemp(source, dir, &temp)) return false;
  return MoveTempOnto(temp, backup);
}

}  // namespace

FILE* DosCreateTempFile(const char* beside, std::string* tempName, bool text) {
  int fd = -1;
  int drive = -1;
  std::string host;
  bool linked = false;
  bool ok = WithCriticalErrors(beside, DosAccess::kWrite, [&](const DosName& n) {
    std::string target;
    if (!HostWriteTarget(n.host, &target)) return false;
    linked = target != n.host;
    fd = CreateHostTemp(HostDirectoryOf(target), &host);
    drive = n.drive;
    return fd >= 0;
  });
  if (!ok) return nullptr;
  FILE* stream = StreamOf(fd, text, drive, host, "w");
  if (stream == nullptr) {
    unlink(host.c_str());
    return nullptr;
  }
  // Beside a link's file, in the directory the link names, the temporary file is named by its
  // host path.
  if (tempName != nullptr) {
    *tempName = linked ? host : DosNameBeside(beside, host.substr(host.find_last_of('/') + 1));
  }
  return stream;
}

void DosRemoveTempFiles(const char* beside) {
  if (!LegalDosName(beside)) return;
  const DosName n = ResolveDosName(beside);
  if (!n.driveMapped || !n.driveReady) return;
  const std::string dir = HostDirectoryOf(n.host);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> left;
  while (dirent* e = readdir(d)) {
    if (IsTempName(e->d_name)) left.push_back(HostJoin(dir, e->d_name));
  }
  closedir(d);
  for (const std::string& path : left) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (!StepRefused("delete", path)) unlink(path.c_str());
  }
}

int DosKeepBackup(const char* name, const char* backupName) {
  if (!LegalDosName(name)) return -1;
  bool ok = WithCriticalErrors(backupName, DosAccess::kWrite, [&](const DosName& backup) {
    const DosName source = ResolveDosName(name);
    if (!source.driveMapped || !source.driveReady) {
      errno = source.driveMapped ? ENXIO : ENODEV;
      return false;
    }
    return KeepHostBackup(source.host, backup.host);
  });
  return ok ? 0 : -1;
}

void DosSetStepHook(DosStepHook hook) {
  StepHook() = std::move(hook);
}

int DosCopyFile(const char* from, const char* toDirectory) {
  std::string source;
  if (!WithCriticalErrors(from, DosAccess::kRead, [&](const DosName& n) {
        struct stat st;
        if (stat(n.host.c_str(), &st) != 0) return false;
        if (!S_ISREG(st.st_mode)) {
          errno = EISDIR;
          return false;
        }
        source = n.host;
        return true;
      }))
    return -1;
  bool ok = WithCriticalErrors(toDirectory, DosAccess::kWrite, [&](const DosName& n) {
    if (!IsDirectoryPath(n.host)) {
      errno = ENOTDIR;
      return false;
    }
    return CopyHostFile(source, n.host);
  });
  return ok ? 0 : -1;
}

std::vector<std::string> DosFindFiles(const char* pattern) {
  std::string text = pattern ? pattern : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  size_t split = text.find_last_of("\\/");
  std::string dir(1, '.'), files;
  if (split != std::string::npos) {
    dir = text.substr(0, split + 1);
    files = text.substr(split + 1);
  } else if (text.size() >= 2 && text[1] == ':') {
    dir = text.substr(0, 2);
    files = text.substr(2);
  } else {
    files = text;
  }
  std::vector<std::string> names;
  if (files.empty()) return names;
  WithCriticalErrors(dir.c_str(), DosAccess::kRead, [&](const DosName& n) {
    DIR* d = opendir(n.host.c_str());
    if (d == nullptr) return false;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::string path = n.host;
      path += '/';
      path.append(e->d_name);
      struct stat st;
      if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (DosNameMatches(files, e->d_name)) names.push_back(Upper(e->d_name));
    }
    closedir(d);
    return true;
  });
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

int DosGetDiskFree(int drive, DosDiskSpace* space) {
  int letter = drive == 0 ? DosCurrentDrive() : drive - 1;
  if (space == nullptr || letter < 0 || letter >= 26) return -1;
  std::string root(1, static_cast<char>('A' + letter));
  root += ":\\";
  bool ok = WithCriticalErrors(root.c_str(), DosAccess::kRead, [&](const DosName& n) {
    struct statvfs vfs;
    if (statvfs(n.host.c_str(), &vfs) != 0) return false;
    // A cluster is a block of the host file system, counted in 512-byte sectors when it is a
    // whole number of them.
    const auto block = static_cast<int64_t>(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
    const bool sectors = block >= 512 && block % 512 == 0;
    space->bytesPerSector = sectors ? 512 : block;
    space->sectorsPerCluster = sectors ? block / 512 : 1;
    space->freeClusters = static_cast<int64_t>(vfs.f_bavail);
    space->totalClusters = static_cast<int64_t>(vfs.f_blocks);
    return true;
  });
  return ok ? 0 : -1;
}

int64_t DosFreeSpace(int drive) {
  DosDiskSpace space;
  if (DosGetDiskFree(drive, &space) != 0) return -1;
  return space.freeClusters * space.sectorsPerCluster * space.bytesPerSector;
}

int DosCommit(FILE* file) {
  if (file == nullptr) return -1;
  if (std::fflush(file) != 0) return -1;
  auto it = OpenFiles().find(file);
  int fd = it != OpenFiles().end() ? it->second->fd : fileno(file);
  if (fd < 0) return -1;
  int drive = it != OpenFiles().end() ? it->second->drive : DosCurrentDrive();
  const std::string host = it != OpenFiles().end() ? it->second->host : std::string();
  for (;;) {
    if (!StepRefused("commit", host) && (fsync(fd) == 0 || errno == EINVAL || errno == EROFS))
      return 0;  // made durable, or nothing to make durable
    int code = CriticalCodeOfErrno(errno, DosAccess::kWrite);
    if (code >= 0 && RaiseCriticalError(code, drive, DosAccess::kWrite) == kCriticalRetry) continue;
    return -1;
  }
}

// The host path a file written to host takes the place of: a symbolic link is followed, link
// after link (a relative one against its own directory), so that the file it names is replaced
// and the link stays. False (ELOOP) for links that never end in a path.
bool HostWriteTarget(const std::string& host, std::string* target) {
  constexpr int kMostLinks = 40;
  std::string path = host;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = path;
      return true;
    }
    std::vector<char> named(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
    const ssize_t n = readlink(path.c_str(), named.data(), named.size());
    if (n <= 0 || static_cast<size_t>(n) >= named.size()) {
      *target = path;  // a link that changed under us: it is replaced itself
      return true;
    }
    const std::string link(named.data(), static_cast<size_t>(n));
    path = link[0] == '/' ? link : HostJoin(HostDirectoryOf(path), link);
  }
  errno = ELOOP;
  return false;
}
