// Reading and writing the archive tool's files.
#include "tool/config_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/pager_models.h"
#include "ops/archive_file.h"
#include "platform/dos.h"
#include "shell/program_data.h"

namespace {

// Turns files into a LoadedConfig, and the configuration in memory back into an archive.
// LoadConfigFile tells a raw image from an archive by its size, and either way ends with an image
// and the identity that decodes it; FactoryConfig makes the same pair without a file.
// OpenConfiguration puts such a pair into Shared. WriteArchive takes its image and identity from
// Shared, not from a LoadedConfig, so a configuration must have been opened or built before it is
// written.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = path + ": " + strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool failed = ferror(file) != 0;
  fclose(file);
  if (failed) error = path + ": the file cannot be read";
  return !failed;
}

// The comment lines of an archive: the lines before its first record.
std::vector<std::string> CommentLines(const std::string& bytes) {
  std::vector<std::string> comment;
  size_t at = 0;
  while (at < bytes.size() && static_cast<int>(comment.size()) < kArchiveCommentLines) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A record line ends the comment, even when fewer than kArchiveCommentLines lines came before
    // it.
    if (line.rfind("S0", 0) == 0 || line.rfind("S1", 0) == 0) break;
    comment.push_back(line);
  }
  // Pads with empty lines, so the caller gets exactly kArchiveCommentLines entries however early
  // the records begin.
  comment.resize(kArchiveCommentLines);
  return comment;
}

}  // namespace

bool LoadConfigFile(const std::string& path, LoadedConfig& loaded, std::string& error) {
  std::string bytes;
  if (!ReadWhole(path, bytes, error)) return false;
  PagerConfig config;
  loaded = LoadedConfig{};
  // The size alone decides: a file of exactly kImageBytes is taken as a raw image whatever it
  // holds, and any other size goes to the record reader.
  if (bytes.size() == kImageBytes) {
    CodeplugImage image;
    memcpy(image.bytes, bytes.data(), kImageBytes);
    if (AdoptArchiveImage(image, PagerIdentity{}, loaded.image, loaded.identity, config) == 0) {
      error = path + ": a 768-byte image, but not of a pager type this program knows";
      return false;
    }
  } else {
    // The record reader works on a stream, so the file is opened a second time; bytes then serves
    // only for the comment lines.
    FILE* file = DosOpen(path.c_str(), "r");
    if (file == nullptr) {
      error = path + ": the file cannot be opened";
      return false;
    }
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
  if (!KnownPagerType(pagerType)) return false;
  loaded = LoadedConfig{};
  PagerIdentity id;
  id.PagerLanguage = language;
  id.MemorySizeK = memorySizeK;
  // 31 is the last size that is not large: 31 gives false, 32 gives true.
  id.LargeMemory = memorySizeK > 31;
  PagerConfig config;
  // Any type other than the one asked for is a failure; loaded has been overwritten by then.
  if (AdoptArchiveImage(FactoryImageFor(pagerType), id, loaded.image, loaded.identity, config) !=
      pagerType) {
    return false;
  }
  loaded.identity.PagerType = pagerType;
  return true;
}

void OpenConfiguration(const LoadedConfig& loaded) {
  ResetProgramData();
  Shared.image = loaded.image;
  Shared.identity = loaded.identity;
  SetDefaults();
  DecodeCodeplug();
}

bool WriteArchive(const std::string& path, const std::vector<std::string>& comment,
                  std::string& error) {
  // Slots past the end of comment stay null, and lines beyond kArchiveCommentLines are dropped.
  const char* lines[kArchiveCommentLines] = {};
  for (int i = 0; i < kArchiveCommentLines && i < static_cast<int>(comment.size()); ++i) {
    lines[i] = comment[i].c_str();
  }
  // The DOS layer writes the text lines with CR LF, as the program's own archives are.
  std::string temp;
  FILE* file = DosCreateTempFile(path.c_str(), &temp);
  bool ok = file != nullptr;
  if (ok) {
    ok = WriteArchiveRecords(file, lines, Shared.image, Shared.identity) == 0;
    // Commit and close run even after a failed record write, so the stream is closed on every
    // path; ok keeps the failure.
    if (DosCommit(file) != 0) ok = false;
    if (fclose(file) != 0) ok = false;
  }
  if (ok && DosReplaceFile(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    error = path + ": the archive cannot be written";
    if (!temp.empty()) DosDelete(temp.c_str());
  }
  return ok;
}
