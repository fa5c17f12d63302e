// Host files for the tests that look at what a program left on disk.
#pragma once
#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

// The whole file as bytes; "" when it cannot be read.
inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes bytes as the whole file and, when mode is given, gives it mode.
inline void WriteHostFile(const std::string& path, const std::string& bytes, mode_t mode = 0) {
  std::ofstream(path, std::ios::binary) << bytes;
  if (mode != 0) chmod(path.c_str(), mode);
}

// The names in a host directory, "." and ".." left out.
inline std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

// The permission bits of path; 0 when it does not exist.
inline mode_t Mode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
