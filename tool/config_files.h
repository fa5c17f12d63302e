// The files the archive tool reads and writes: archive files (the program's own format) and raw
// 768-byte images of a pager's memory.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "model/pager_config.h"

// A configuration as a file holds it: its image and the pager identity that decodes it, and the
// archive's comment (ten lines; none for a raw image).
struct LoadedConfig {
  CodeplugImage image;
  PagerIdentity identity;
  std::vector<std::string> comment;
};

// The most a file the archive tool reads may hold: an archive is a few KB, a text a few hundred
// lines. A longer file (or an endless one, a device) is refused once this much is read.
constexpr size_t kToolFileLimit = 1 << 20;

// Reads the whole file path (- for standard input) into bytes. False with a message in error
// when it cannot be opened or read, or holds more than kToolFileLimit bytes.
bool ReadBounded(const std::string& path, std::string& bytes, std::string& error);

// Reads an archive file, or a file of exactly 768 bytes as a raw image (its type from byte 1,
// its character ROM when the type byte names one, else Latin). False with a message in error
// when it cannot be read (ReadBounded) or is not a configuration this program knows.
bool LoadConfigFile(const std::string& path, LoadedConfig& loaded, std::string& error);

// The factory image of a pager type, with the character ROM and memory given, as a retrieved
// archive would hold it. False for a type this program does not know.
bool FactoryConfig(uint16_t pagerType, uint16_t language, uint16_t memorySizeK,
                   LoadedConfig& loaded);

// Makes loaded the configuration in memory, as a retrieve does: the program's data afresh, the
// image and identity, the defaults, then the decoded image.
void OpenConfiguration(const LoadedConfig& loaded);

// Every file the tool writes is written beside its target under a temporary name of its own
// first (DosCreateTempFile), made durable, then moved onto it: a failed write leaves the target
// as it was. A target that is a symbolic link stays one: the file it names is replaced.

// Writes the image and identity in memory (Shared) as an archive file with the comment lines.
// False with a message in error when it could not be written.
bool WriteArchive(const std::string& path, const std::vector<std::string>& comment,
                  std::string& error);
// Writes text to the file path as it is (line feeds kept). False with a message in error when it
// could not be written.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);
