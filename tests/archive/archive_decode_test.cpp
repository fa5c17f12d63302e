// Whatever image bytes a sound archive file carries, loading it decodes without a fault, and
// the configuration it gives can be encoded again for a save.
#include <random>

#include "tests/archive/archive_test_support.h"
#include "tests/pager_types.h"

namespace {

TEST_F(ArchiveTest, ArbitraryImageBytesLoadAndDecode) {
  std::mt19937 random(7);
  for (const uint16_t known : KnownPagerTypes()) {
    const auto type = static_cast<uint8_t>(known);
    for (uint16_t language = 0; language <= 4; ++language) {
      for (int round = 0; round < 40; ++round) {
        CodeplugImage image;
        for (uint8_t& b : image.bytes) b = static_cast<uint8_t>(random());
        image.bytes[1] = type;
        PagerIdentity header;
        header.PagerLanguage = language;
        header.MemorySizeK = round % 2 ? 32 : 8;
        header.ConfigPagerType = type;
        Write("RANDOM", ArchiveText(image, header));
        ASSERT_EQ(LoadArchiveFile("RANDOM"), 0) << int(type) << " " << language;
        ASSERT_EQ(Shared.identity.PagerType, type);
        Shared.identity.ConfiguredForType = type;
        EncodeCodeplug();
        Shared.SubaddressSpaceExceeded = 0;
      }
    }
  }
}

}  // namespace
