// Reading and writing the archive tool's files.
#include "tool/config_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "model/model.h"
#include "model/pager_models.h"
#include "ops/archive_file.h"
#include "platform/dos.h"
#include "shell/program_data.h"

namespace {

// The comment lines of an archive: the lines before its first record.
std::vector<std::string> CommentLines(const std::string& bytes) {
  std::vector<std::string> comment;
  size_t at = 0;
  while (at < bytes.size() && static_cast<int>(comment.size()) < kArchiveCommentLines) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    // Without a further line feed, end is the size, so at lands past it and the loop ends after
    // this last line.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The program shows a comment line up to a NUL byte.
    line.resize(strnlen(line.c_str(), line.size()));
    if (line.rfind("S0", 0) == 0 || line.rfind("S1", 0) == 0) break;
    comment.push_back(line);
  }
  // Pads with empty strings, so callers get the same number of lines however early the first
  // record came.
  comment.resize(kArchiveCommentLines);
  return comment;
}

}  // namespace

bool ReadBounded(const std::string& path, std::string& bytes, std::string& error) {
  FILE* file = path == "-" ? stdin : fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = path + ": " + strerror(errno);
    return false;
  }
  bytes.clear();
  char buffer[4096];
  size_t n;
  // Reading stops once the limit is passed, so a huge file costs at most one extra buffer of
  // memory. A file of exactly the limit is read once more to see whether anything follows.
  while (bytes.size() <= kToolFileLimit && (n = fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, n);
  }
  const bool failed = ferror(file) != 0;
  if (file != stdin) fclose(file);
  if (failed) {
    error = path + ": the file cannot be read";
    return false;
  }
  if (bytes.size() > kToolFileLimit) {
    bytes.clear();
    error = path + ": larger than 1 MB, more than an archive or a text ever holds";
    return false;
  }
  return true;
}

// The size alone picks the format: exactly kImageBytes bytes are taken as a bare image, anything
// else as archive records. A bare image has no comment lines, so loaded.comment stays as
// LoadedConfig starts it.
bool LoadConfigFile(const std::string& path, LoadedConfig& loaded, std::string& error) {
  std::string bytes;
  if (!ReadBounded(path, bytes, error)) return false;
  PagerConfig config;
  loaded = LoadedConfig{};
  if (bytes.size() == kImageBytes) {
    CodeplugImage image;
    memcpy(image.bytes, bytes.data(), kImageBytes);
    if (AdoptArchiveImage(image, PagerIdentity{}, loaded.image, loaded.identity, config) == 0) {
      error = path + ": a 768-byte image, but not of a pager type this program knows";
      return false;
    }
  } else {
    FILE* file = DosOpen(path.c_str(), "r");
    if (file == nullptr) {
      error = path + ": the file cannot be opened";
      return false;
    }
    // The records are read from the file itself; the bytes already in memory serve for the size
    // test and the comment lines.
    const int type = ReadArchiveRecords(file, loaded.image, loaded.identity, config);
    fclose(file);
    if (type == 0) {
      error = path + ": not an archive file of a pager type this program knows";
      return false;
    }
    loaded.comment = CommentLines(bytes);
  }
  loaded.identity.PagerType = loaded.identity.ConfigPagerType;
  return true;
}

bool FactoryConfig(uint16_t pagerType, uint16_t language, uint16_t memorySizeK,
                   LoadedConfig& loaded) {
  // Unknown types are turned away before a factory image is asked for.
  if (!KnownPagerType(pagerType)) return false;
  loaded = LoadedConfig{};
  PagerIdentity id;
  id.PagerLanguage = language;
  id.MemorySizeK = memorySizeK;
  // 32 gives true and 8 gives false, the same threshold OpenBase applies when a text names the
  // memory.
  id.LargeMemory = memorySizeK > 31;
  PagerConfig config;
  // The adopted image must come back as the type asked for, otherwise the call fails.
  if (AdoptArchiveImage(FactoryImageFor(pagerType), id, loaded.image, loaded.identity, config) !=
      pagerType) {
    return false;
  }
  loaded.identity.PagerType = pagerType;
  return true;
}

// The order matters: the image and identity go into Shared after the reset and before
// DecodeCodeplug, which takes no arguments and works on what is in memory. Whatever configuration
// was open before is replaced.
void OpenConfiguration(const LoadedConfig& loaded) {
  ResetProgramData();
  Shared.image = loaded.image;
  Shared.identity = loaded.identity;
  SetDefaults();
  DecodeCodeplug();
}

namespace {

// Writes a new file beside path under a temporary name with write, makes it durable and moves it
// onto path; on failure nothing is left behind and path is as it was.
bool WriteBeside(const std::string& path, bool text, const std::function<bool(FILE*)>& write) {
  std::string temp;
  FILE* file = DosCreateTempFile(path.c_str(), &temp, text);
  bool ok = file != nullptr;
  if (ok) {
    ok = write(file);
    // Commit and close run even after a failed write, so the file is released in every case. A
    // failing close counts as a failure too, since buffered data may be lost there.
    if (DosCommit(file) != 0) ok = false;
    if (fclose(file) != 0) ok = false;
  }
  // The target is touched only here, once the new file is written, committed and closed.
  if (ok && DosReplaceFile(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok && !temp.empty()) DosDelete(temp.c_str());
  return ok;
}

}  // namespace

bool WriteArchive(const std::string& path, const std::vector<std::string>& comment,
                  std::string& error) {
  // Entries without a comment line stay null. The others point into comment's strings, which must
  // stay unchanged until the records are written.
  const char* lines[kArchiveCommentLines] = {};
  for (int i = 0; i < kArchiveCommentLines && i < static_cast<int>(comment.size()); ++i) {
    lines[i] = comment[i].c_str();
  }
  // The DOS layer writes the text lines with CR LF, as the program's own archives are.
  const bool ok = WriteBeside(path, true, [&](FILE* file) {
    // The image and identity come from Shared, so the configuration must be encoded before
    // WriteArchive is called.
    return WriteArchiveRecords(file, lines, Shared.image, Shared.identity) == 0;
  });
  if (!ok) error = path + ": the archive cannot be written";
  return ok;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
  const bool ok = WriteBeside(path, false, [&](FILE* file) {
    // A short write counts as failure; an empty text succeeds, as zero bytes were asked for and
    // written.
    return fwrite(text.data(), 1, text.size(), file) == text.size();
  });
  if (!ok) error = path + ": the text cannot be written";
  return ok;
}
