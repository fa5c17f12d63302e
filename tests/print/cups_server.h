// A real CUPS print server of the test's own: cupsd on a private port with its configuration,
// spool and logs in a folder of the test, and a PDF queue made by Debian's cups-pdf backend.
//
// cups-pdf reads its settings from one fixed file, /etc/cups/cups-pdf.conf, and runs only as
// root; cupsd runs its filters as the user lp, who must reach the spool. So cupsd runs in a
// mount namespace of its own, where the test's folder is bound over cups-pdf's own spool folder and
// the test's cups-pdf settings over the fixed file: nothing outside the folder is touched, and the
// namespace ends with cupsd, which is ended by its process id.
#pragma once
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_temp.h"

class CupsServer {
 public:
  static constexpr const char* kCupsd = "/usr/sbin/cupsd";
  static constexpr const char* kPdfBackend = "/usr/lib/cups/backend/cups-pdf";
  static constexpr const char* kPdfSettings = "/etc/cups/cups-pdf.conf";
  static constexpr const char* kPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
  static constexpr const char* kInside = "/var/spool/cups-pdf";  // the folder, to cupsd
  static constexpr const char* kQueue = "vantic-pdf";

  static bool Installed() { return access(kCupsd, X_OK) == 0; }

  // Starts cupsd and makes the PDF queue the default destination; the reason when it cannot.
  std::string Start() {
    if (geteuid() != 0) return "cups-pdf runs only as root";
    if (access(kPdfBackend, X_OK) != 0 || access(kPdfSettings, F_OK) != 0)
      return "printer-driver-cups-pdf is not installed (scripts/deps.sh installs it)";
    dir_ = MakeTestDirectory("vantic-cups");
    if (dir_.empty()) return "no test folder";
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "pdf", "pdf-spool"})
      mkdir((dir_ + "/" + sub).c_str(), 0755);
    const int port = FreePort();
    const std::string in = kInside;
    std::ofstream(dir_ + "/cupsd.conf")
        << "Listen 127.0.0.1:" << port << "\nLogLevel debug\nWebInterface No\nBrowsing No\n"
        << "PreserveJobFiles Yes\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(dir_ + "/cups-files.conf")
        << "ServerRoot " << in << "\nRequestRoot " << in << "/spool\nTempDir " << in
        << "/spool/tmp\nCacheDir " << in << "/cache\nStateDir " << in << "/state\nErrorLog " << in
        << "/log/error_log\nAccessLog " << in << "/log/access_log\nPageLog " << in
        << "/log/page_log\nUser lp\nGroup lp\nSandboxing Relaxed\n";
    std::ofstream(dir_ + "/cups-pdf.conf")
        << "Out " << in << "/pdf\nAnonDirName " << in << "/pdf\nSpool " << in << "/pdf-spool\nLog "
        << in << "/log\nGrp root\n";
    pid_ = fork();
    if (pid_ < 0) return std::string("fork: ") + std::strerror(errno);
    if (pid_ == 0) RunCupsd();
    address_ = "127.0.0.1:" + std::to_string(port);
    setenv("CUPS_SERVER", address_.c_str(), 1);
    for (int i = 0; i < 200 && Run("lpstat -r") != 0; ++i) usleep(50000);
    if (Run("lpstat -r") != 0) return "cupsd did not start: " + Log();
    if (Run(std::string("lpadmin -p ") + kQueue + " -E -v cups-pdf:/ -P " + kPdfPpd) != 0 ||
        Run(std::string("lpadmin -d ") + kQueue) != 0)
      return "the PDF queue could not be made: " + Log();
    return "";
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(50000);
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
      pid_ = -1;
    }
    unsetenv("CUPS_SERVER");
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }

  // Runs a shell command line against this server (CUPS_SERVER is set), output thrown away;
  // its exit status.
  static int Run(const std::string& line) {
    const int status = std::system((line + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The standard output of a command line.
  static std::string Output(const std::string& line) {
    std::string out;
    if (FILE* p = popen(line.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }

  // Waits until no job is pending or printing; false after a minute.
  bool WaitUntilIdle() const {
    for (int i = 0; i < 600; ++i) {
      if (Output("lpstat -W not-completed -o 2>/dev/null").empty() &&
          !Output("lpstat -W completed -o 2>/dev/null").empty())
        return true;
      usleep(100000);
    }
    return false;
  }

  // The files of a folder of the server's (pdf, spool), with their paths.
  std::vector<std::string> Files(const std::string& sub, const std::string& prefix) const {
    std::vector<std::string> files;
    for (const std::string& name : Split(Output("ls -1 '" + dir_ + "/" + sub + "'")))
      if (name.rfind(prefix, 0) == 0) files.push_back(dir_ + "/" + sub + "/" + name);
    return files;
  }
  std::string Log() const {
    return Output("grep -v '^[dD]' '" + dir_ + "/log/error_log' 2>/dev/null | tail -5");
  }

  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

 private:
  static int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    close(fd);
    return ntohs(a.sin_port);
  }

  // In the child: the namespace, the two binds, then cupsd in the foreground.
  [[noreturn]] void RunCupsd() {
    const std::string log = dir_ + "/log/cupsd.out";
    if (std::freopen(log.c_str(), "w", stdout) == nullptr ||
        std::freopen(log.c_str(), "a", stderr) == nullptr) {
      _exit(126);
    }
    const std::string settings = std::string(kInside) + "/cups-pdf.conf";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount(dir_.c_str(), kInside, nullptr, MS_BIND, nullptr) != 0 ||
        mount(settings.c_str(), kPdfSettings, nullptr, MS_BIND, nullptr) != 0) {
      std::perror("private mounts");
      _exit(127);
    }
    const std::string conf = std::string(kInside) + "/cupsd.conf";
    const std::string files = std::string(kInside) + "/cups-files.conf";
    execl(kCupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
    std::perror("cupsd");
    _exit(127);
  }

  std::string dir_;
  std::string address_;
  pid_t pid_ = -1;
};
