// A fresh working directory for a test, entered for the test's lifetime.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/test_temp.h"

struct WorkDir {
  std::filesystem::path path;
  std::filesystem::path previous;

  WorkDir() {
    path = MakeTestDirectory("vantic-test");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
    setenv("VANTIC_DRIVE_C", path.c_str(), 1);
  }
  ~WorkDir() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(path / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The lines of a settings file as the installer writes it with its defaults.
inline std::string InstallerSettings(const std::string& password_line = "",
                                     const std::string& colors = "0A0A0A0A0F0F0A0106") {
  const char* lines[] = {"C:\\VANTIC\\ARCHIVE",
                         nullptr,
                         "COM1:",
                         "4800",
                         "None",
                         "8",
                         "1",
                         "",
                         "Dial",
                         "80",
                         "600",
                         "1",
                         "1",
                         "2150",
                         "0",
                         "ATL1X4DT",
                         "$0D",
                         "\\150+++\\150ATH0$0D\\150$0D",
                         "BUSY",
                         "CONNECT",
                         "NO CARRIER",
                         "30",
                         "PRN1:",
                         nullptr};
  std::string out;
  for (int i = 0; i < 24; ++i) {
    out += i == 1 ? password_line : i == 23 ? colors : lines[i];
    out += "\r\n";
  }
  return out;
}
