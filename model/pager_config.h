// The configuration record that the screens edit, the 768-byte codeplug image, and the pager
// identity learnt from the pager.
#pragma once
#include <cstdint>

#include "ui/fixed_text.h"

constexpr int kImageBytes = 768;

struct CodeplugImage {
  uint8_t bytes[kImageBytes] = {};
};

struct PagerIdentity {
  uint16_t PagerType = 255;  // 32..36; 255 before any pager was read
  uint16_t PagerLanguage = 0;
  bool FirmwareFeatures[10] = {};
  uint16_t FirmwareRevision = 0;
  bool FactoryImage = false;
  uint16_t MemorySizeK = 8;
  bool LargeMemory = false;
  uint16_t ConfiguredForType = 255;
  bool SequentialMode = false;
};

struct PagerConfig {
  FixedText<10> SerialNumber;
  FixedText<10> InventoryControlNumber;
};
