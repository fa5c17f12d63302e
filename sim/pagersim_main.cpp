// pagersim: the simulated programming interface box with a Q7 pager in it, served on a
// pseudo-terminal. See SimUsage() for the options.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/corvane_pager.h"
#include "sim/factory_image.h"
#include "sim/image_file.h"
#include "sim/pager_sim.h"
#include "sim/pty_server.h"
#include "sim/sim_options.h"
#include "ui/feedback.h"

namespace {

// Makes path a symbolic link to target, replacing an older link but never another file.
bool MakeLink(const std::string& path, const std::string& target) {
  struct stat st;
  // lstat looks at the link itself, so a dangling link left by an earlier run is still found and
  // replaced.
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      fprintf(stderr, "pagersim: %s exists and is not a symbolic link\n", path.c_str());
      return false;
    }
    // symlink() fails with EEXIST on an existing name, so the old link has to go first.
    unlink(path.c_str());
  }
  if (symlink(target.c_str(), path.c_str()) != 0) {
    fprintf(stderr, "pagersim: cannot link %s: %s\n", path.c_str(), strerror(errno));
    return false;
  }
  return true;
}

// Removes the link when it still points at target.
void RemoveLink(const std::string& path, const std::string& target) {
  char buffer[4096];
  // readlink does not terminate the text, so one byte of the buffer is held back for the '\0'.
  ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
  if (n < 0) return;
  buffer[n] = '\0';
  // Another instance may have pointed the link at its own terminal since; that one stays.
  if (target == buffer) unlink(path.c_str());
}

}  // namespace

// Exit status: 2 for bad options or files, 1 when the terminal or its link cannot be made,
// otherwise what PtyServe returns.
int main(int argc, char** argv) {
  SimOptions options;
  std::string error;
  if (!ParseSimOptions(argc, argv, &options, &error)) {
    fprintf(stderr, "pagersim: %s\n%s", error.c_str(), SimUsage());
    return 2;
  }
  if (options.help) {
    fputs(SimUsage(), stdout);
    return 0;
  }
  if (options.version) {
    printf("pagersim %s\n", kProgramVersion);
    return 0;
  }

  if (!options.corvaneData.empty()) {
    FILE* f = fopen(options.corvaneData.c_str(), "rb");
    // The extra byte exposes a file that is too long: it reads as kCorvaneDataBytes + 1 and is
    // refused. A file that cannot be opened counts as 0 bytes.
    uint8_t buffer[kCorvaneDataBytes + 1];
    size_t got = f != nullptr ? fread(buffer, 1, sizeof buffer, f) : 0;
    if (f != nullptr) fclose(f);
    if (got != kCorvaneDataBytes) {
      fprintf(stderr, "pagersim: %s must hold exactly %d bytes\n", options.corvaneData.c_str(),
              kCorvaneDataBytes);
      return 2;
    }
    options.config.corvaneData.assign(buffer, buffer + kCorvaneDataBytes);
  }

  SimImage image = SimUnprogrammedImage(options.config);
  if (!options.image.empty()) {
    bool missing = false;
    if (!SimLoadImage(options.image, &image, &missing, &error)) {
      // Only a missing file is created; any other load error ends here, so an existing file is not
      // overwritten.
      if (!missing) {
        fprintf(stderr, "pagersim: %s\n", error.c_str());
        return 2;
      }
      image = SimUnprogrammedImage(options.config);
      // Put in before saving, so that the new file holds the password too.
      if (options.config.password) SimPutPassword(&image, *options.config.password);
      if (!SimSaveImage(options.image, image, &error)) {
        fprintf(stderr, "pagersim: %s\n", error.c_str());
        return 2;
      }
    }
  }

  FILE* log = nullptr;
  if (options.log == "-") {
    log = stderr;
  } else if (!options.log.empty()) {
    log = fopen(options.log.c_str(), "w");
    if (log == nullptr) {
      fprintf(stderr, "pagersim: cannot write %s: %s\n", options.log.c_str(), strerror(errno));
      return 2;
    }
  }

  PagerSim sim(options.config, image);
  if (log != nullptr) {
    sim.SetLog([log](const std::string& line) {
      fputs(line.c_str(), log);
      fputc('\n', log);
      // Flushed per line, so the log can be followed while PtyServe runs.
      fflush(log);
    });
  }
  if (!options.image.empty()) {
    std::string path = options.image;
    sim.SetStore([path](const SimImage& programmed) {
      std::string why;
      // The result decides the pager's answer: false makes it refuse the image with a NAK.
      if (SimSaveImage(path, programmed, &why)) return true;
      fprintf(stderr, "pagersim: %s\n", why.c_str());
      return false;
    });
  }

  PtyServer pty;
  if (!PtyOpen(&pty, &error)) {
    fprintf(stderr, "pagersim: %s\n", error.c_str());
    return 1;
  }
  // The link is made before the path is printed, so whoever waits for that line can use either
  // name.
  if (!options.link.empty() && !MakeLink(options.link, pty.path)) {
    PtyClose(&pty);
    return 1;
  }
  printf("%s\n", pty.path.c_str());
  // Stdout to a pipe is block-buffered, and PtyServe does not return until the end; unflushed, the
  // path would arrive too late.
  fflush(stdout);

  int status = PtyServe(&pty, &sim, options.exitOnEof);

  // Done while the terminal is still open, so its name cannot yet belong to a new one.
  if (!options.link.empty()) RemoveLink(options.link, pty.path);
  PtyClose(&pty);
  if (log != nullptr && log != stderr) fclose(log);
  return status;
}
