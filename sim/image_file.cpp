/*
 * Loads and saves the simulated pager's image through POSIX file calls. Both functions return
 * false with a reason built from the path and, for a failed call, errno. Loading leaves *image
 * alone until the whole file has proved good, and saving never writes into the existing file.
 */
#include "sim/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so it has to be called before close or unlink, which may change it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + strerror(errno);
}

// "a/b.img" gives "a", "b.img" gives "." and "/b.img" gives "/".
std::string Directory(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool SimLoadImage(const std::string& path, SimImage* image, bool* missing, std::string* error) {
  *missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *missing = errno == ENOENT;
    *error = Reason("cannot open", path);
    return false;
  }
  // The extra byte exposes a file that is too long: it yields 769 bytes and fails the size test.
  uint8_t buffer[kSimImageBytes + 1];
  size_t got = 0;
  while (got < sizeof buffer) {
    ssize_t r = ::read(fd, buffer + got, sizeof buffer - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      *error = Reason("cannot read", path);
      ::close(fd);
      return false;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  if (got != kSimImageBytes) {
    *error = path + ": not a pager image (it must hold exactly 768 bytes)";
    return false;
  }
  memcpy(image->data(), buffer, kSimImageBytes);
  return true;
}

bool SimSaveImage(const std::string& path, const SimImage& image, std::string* error) {
  std::string temp = path + ".XXXXXX";
  // The file is created beside the target because rename cannot cross file systems. mkstemp
  // replaces the X's inside temp itself.
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    *error = Reason("cannot create a file beside", path);
    return false;
  }
  // mkstemp creates the file readable by its owner alone.
  fchmod(fd, 0644);
  auto fail = [&](const char* what) {
    *error = Reason(what, temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  size_t done = 0;
  while (done < image.size()) {
    ssize_t w = ::write(fd, image.data() + done, image.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return fail("cannot write");
    done += static_cast<size_t>(w);
  }
  // The data must be on the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (::fsync(fd) != 0) return fail("cannot flush");
  // After close the descriptor is gone, so this path cannot use fail, which would close it again.
  if (::close(fd) != 0) {
    *error = Reason("cannot close", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *error = Reason("cannot rename over", path);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(Directory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
