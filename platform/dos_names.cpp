// DOS names on the host: drive letters mapped to directories, backslashes as separators, and each
// component matched against the existing entries ignoring case (the program upper-cases names).
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result = real;
  std::free(real);
  return result;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// The existing entry of dir whose name equals name ignoring case (the exact name first), or
// name itself when there is none.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  struct stat st;
  std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
  if (lstat(exact.c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return name;
  std::string best;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name))
      best = e->d_name;
  }
  closedir(d);
  return best.empty() ? name : best;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Drops the last component of an absolute path, never above floor.
void GoUp(std::string& path, const std::string& floor) {
  if (path.size() <= floor.size()) return;
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return;
  path.resize(slash == 0 ? 1 : slash);
  if (path.size() < floor.size()) path = floor;
}

// True when the real path real is the directory root or lies inside it.
bool Inside(const std::string& real, const std::string& root) {
  return real == root || root == "/" ||
         (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
          real[root.size()] == '/');
}

// The drive (0 = A) whose directory holds a host path, or -1.
int DriveHolding(const std::string& path) {
  std::string real = RealPath(path);
  if (real.empty()) real = path;
  int best = -1;
  size_t bestLength = 0;
  for (int drive = 0; drive < 26; ++drive) {
    std::string dir = DriveDirectory(drive);
    if (dir.empty()) continue;
    std::string root = RealPath(dir);
    if (root.empty()) continue;
    if (Inside(real, root) && root.size() >= bestLength) {
      best = drive;
      bestLength = root.size();
    }
  }
  return best;
}

// The DOS path ("\\DIR\\SUB", upper-cased) of the real path real below the real directory root
// of a drive: "\\" for the root itself, "" when real lies outside it.
std::string DosPathBelow(const std::string& real, const std::string& root) {
  if (real.empty() || root.empty() || !Inside(real, root)) return {};
  std::string rest = real.substr(root == "/" ? 0 : root.size());
  if (rest.empty()) return "\\";
  for (char& c : rest)
    c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<uint8_t>(c)));
  return rest;
}

std::string TrimTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string DriveDirectory(int drive) {
  if (drive < 0 || drive >= 26) return {};
  char variable[] = "VANTIC_DRIVE_A";
  variable[sizeof variable - 2] = static_cast<char>('A' + drive);
  const char* value = std::getenv(variable);
  if (value && *value) return value;
  if (drive == 2) return HomeDirectory();
  return {};
}

int DosCurrentDrive() {
  int drive = DriveHolding(WorkingDirectory());
  return drive >= 0 ? drive : 2;
}

std::string DosCurrentDir() {
  std::string dir =
      DosPathBelow(RealPath(WorkingDirectory()), RealPath(DriveDirectory(DosCurrentDrive())));
  return dir.empty() ? "\\" : dir;
}

bool DosDriveMapped(int drive) {
  return !DriveDirectory(drive).empty();
}

std::string DosProgramName() {
  std::string program = RealPath("/proc/self/exe");
  if (program.empty()) return {};
  int drive = DriveHolding(program);
  if (drive < 0) return {};
  std::string below = DosPathBelow(program, RealPath(DriveDirectory(drive)));
  if (below.empty()) return {};
  return std::string(1, static_cast<char>('A' + drive)) + ":" + below;
}

void DosMapDriveToProgram(int drive) {
  if (drive < 0 || drive >= 26) return;
  std::string program = RealPath("/proc/self/exe");
  size_t slash = program.find_last_of('/');
  if (slash == std::string::npos) return;
  char variable[] = "VANTIC_DRIVE_A";
  variable[sizeof variable - 2] = static_cast<char>('A' + drive);
  setenv(variable, slash == 0 ? "/" : program.substr(0, slash).c_str(), 1);
}

DosName ResolveDosName(const char* rawName) {
  DosName result;
  std::string name = TrimTrailingBlanks(rawName ? rawName : "");
  std::string base, floor, rest;
  bool native = !name.empty() && name[0] == '/';
  if (name.size() >= 2 && std::isalpha(static_cast<uint8_t>(name[0])) && name[1] == ':') {
    result.drive = std::toupper(static_cast<uint8_t>(name[0])) - 'A';
    std::string dir = DriveDirectory(result.drive);
    if (dir.empty()) {
      result.driveMapped = result.driveReady = false;
      return result;
    }
    result.driveReady = IsDirectory(dir);
    rest = name.substr(2);
    floor = dir;
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
      base = dir;
    } else {
      // A relative name on a drive: against the working directory when it is on that drive.
      std::string cwd = WorkingDirectory();
      base = DriveHolding(cwd) == result.drive ? cwd : dir;
    }
  } else if (native) {
    base = floor = "/";
    rest = name.substr(1);
  } else if (!name.empty() && name[0] == '\\') {
    result.drive = DosCurrentDrive();
    base = floor = DriveDirectory(result.drive);
    result.driveReady = IsDirectory(base);
    rest = name.substr(1);
  } else {
    base = WorkingDirectory();
    floor = "/";
    rest = name;
  }

  std::string path = base;
  size_t at = 0;
  while (at <= rest.size()) {
    size_t end = rest.find_first_of("\\/", at);
    if (end == std::string::npos) end = rest.size();
    std::string part = TrimTrailingBlanks(rest.substr(at, end - at));
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      GoUp(path, floor);
      continue;
    }
    while (part.size() > 1 && part.back() == '.') part.pop_back();  // "NAME." is "NAME"
    path = Join(path, MatchEntry(path, part));
  }
  result.host = path;
  if (result.drive < 0) {
    int holder = DriveHolding(path);
    result.drive = holder >= 0 ? holder : DosCurrentDrive();
  }
  return result;
}

std::string DosHostPath(const char* name) {
  return ResolveDosName(name).host;
}
