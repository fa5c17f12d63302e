// libFuzzer target for the archive reader: any bytes as a file. The reader must neither fault
// nor write outside its buffers, and a file it refuses must leave everything as it was.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ops/archive_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (file == nullptr) return 0;
  CodeplugImage image;
  memset(image.bytes, 0xEE, sizeof image.bytes);
  const CodeplugImage before = image;
  PagerIdentity identity;
  identity.PagerLanguage = 3;
  identity.MemorySizeK = 8;
  identity.ConfigPagerType = 0x20;
  PagerConfig config;
  config.CannedMsgsStartAddress.Set("3321");
  const int result = ReadArchiveRecords(file, image, identity, config);
  fclose(file);
  if (result == 0) {
    if (memcmp(image.bytes, before.bytes, sizeof image.bytes) != 0) __builtin_trap();
    if (identity.PagerLanguage != 3 || identity.MemorySizeK != 8 ||
        identity.ConfigPagerType != 0x20 || !(config.CannedMsgsStartAddress == "3321")) {
      __builtin_trap();
    }
  } else if (result < kPagerType32 || result > kPagerType36 || identity.PagerLanguage > 4 ||
             identity.ConfigPagerType != image.bytes[1]) {
    __builtin_trap();
  }
  return 0;
}
