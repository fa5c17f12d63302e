// The files the archive tool reads and writes: archive files (the program's own format) and raw
// 768-byte images of a pager's memory.
#pragma once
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

// Reads an archive file, or a file of exactly 768 bytes as a raw image (its type from byte 1,
// its character ROM when the type byte names one, else Latin). False with a message in error
// when it cannot be read or is not a configuration this program knows.
bool LoadConfigFile(const std::string& path, LoadedConfig& loaded, std::string& error);

// The factory image of a pager type, with the character ROM and memory given, as a retrieved
// archive would hold it. False for a type this program does not know.
bool FactoryConfig(uint16_t pagerType, uint16_t language, uint16_t memorySizeK,
                   LoadedConfig& loaded);

// Makes loaded the configuration in memory, as a retrieve does: the program's data afresh, the
// image and identity, the defaults, then the decoded image.
void OpenConfiguration(const LoadedConfig& loaded);

// Writes the image and identity in memory (Shared) as an archive file with the comment lines:
// beside the target under a temporary name of its own first (DosCreateTempFile), made durable,
// then moved onto it. False with
// a message in error when it could not be written (the target is then as it was).
bool WriteArchive(const std::string& path, const std::vector<std::string>& comment,
                  std::string& error);
