// The text of a configuration builds the same image again: the factory image of every pager
// type (also under the character ROMs that change its screens) and every stored test image.
#include <cstring>
#include <string>

#include "model/pager_config.h"
#include "tests/pager_types.h"
#include "tool_fixture.h"

namespace {

struct StoredImage {
  const char* name;
  const char* path;  // below the source tree
};

constexpr StoredImage kStoredImages[] = {
    {"ProgrammedPager33", "tests/e2e/pager33.img"},
    {"ArchiveWrittenByTheProgram", "tests/fuzz/seeds/written_by_the_program"},
    {"ArchiveWithAnOlderHeader", "tests/fuzz/seeds/older_header_at_0100"},
};

struct FactoryCase {
  std::string name;
  uint16_t type;
  uint16_t rom;  // PagerLanguage
  uint16_t memoryK;
};

const FactoryCase kOtherRomCases[] = {
    {"Type33TraditionalChinese8K", kPagerType33, kLanguageTraditionalChinese, 8},
    {"Type34SimplifiedChinese", kPagerType34, kLanguageSimplifiedChinese, 32},
    {"Type34Thai", kPagerType34, kLanguageThai, 32},
    {"Type35Korean", kPagerType35, kLanguageKorean, 32},
    {"Type32TraditionalChinese", kPagerType32, kLanguageTraditionalChinese, 32},
};

// The factory image of every known type, and factory configurations of other character ROMs.
std::vector<FactoryCase> FactoryCases() {
  std::vector<FactoryCase> cases;
  for (uint16_t type : KnownPagerTypes()) {
    cases.push_back({"Type" + std::to_string(type), type, kLanguageLatin, 32});
  }
  cases.insert(cases.end(), std::begin(kOtherRomCases), std::end(kOtherRomCases));
  return cases;
}

// The first offset at which two images differ, or -1.
int FirstDifference(const CodeplugImage& a, const CodeplugImage& b) {
  for (int i = 0; i < kImageBytes; ++i) {
    if (a.bytes[i] != b.bytes[i]) return i;
  }
  return -1;
}

int KeptLines(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("\n# "); at != std::string::npos; at = text.find("\n# ", at + 1)) {
    ++n;
  }
  return n;
}

class RoundTrip : public ToolTest {
 protected:
  // Export, import over the factory image, the image compared; then the written
  // configuration's own text compared with the text it was built from.
  void ExpectSameImage(const LoadedConfig& loaded) {
    const std::string text = Export(loaded);
    const std::vector<std::string> errors = Import(text);
    ASSERT_TRUE(errors.empty()) << errors[0] << "\n" << text;
    EXPECT_EQ(FirstDifference(Shared.image, loaded.image), -1) << text;
    LoadedConfig written = loaded;
    written.image = Shared.image;
    EXPECT_EQ(Export(written), text);
  }
};

class StoredImageRoundTrip : public RoundTrip, public ::testing::WithParamInterface<StoredImage> {};

TEST_P(StoredImageRoundTrip, GivesTheSameBytes) {
  ExpectSameImage(Load(std::string(VANTIC_SOURCE_DIR) + "/" + GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Images, StoredImageRoundTrip, ::testing::ValuesIn(kStoredImages),
                         [](const auto& info) { return std::string(info.param.name); });

class FactoryRoundTrip : public RoundTrip, public ::testing::WithParamInterface<FactoryCase> {};

// Every setting of a factory configuration is taken back from its line: no line is kept for
// reading only.
TEST_P(FactoryRoundTrip, GivesTheSameBytesFromTheSettings) {
  const FactoryCase& c = GetParam();
  LoadedConfig loaded;
  if (c.rom == kLanguageLatin && c.memoryK == 32) {
    loaded = Load(WriteImage("factory.img", FactoryImageFor(c.type)));
  } else {
    ASSERT_TRUE(FactoryConfig(c.type, c.rom, c.memoryK, loaded));
  }
  ASSERT_EQ(memcmp(loaded.image.bytes, FactoryImageFor(c.type).bytes, kImageBytes), 0);
  EXPECT_EQ(KeptLines(Export(loaded)), 0) << Export(loaded);
  ExpectSameImage(loaded);
}

INSTANTIATE_TEST_SUITE_P(Types, FactoryRoundTrip, ::testing::ValuesIn(FactoryCases()),
                         [](const auto& info) { return info.param.name; });

// A text whose values no screen takes keeps them in its image bytes, as comments that the
// import passes over.
TEST_F(RoundTrip, ValuesNoScreenTakesAreKeptAsComments) {
  CodeplugImage image = FactoryImageFor(kPagerType33);
  memcpy(image.bytes + 103,
         "ab\x01"
         "defghij",
         10);  // the inventory number, a control byte
  const LoadedConfig loaded = Load(WriteImage("odd.img", image));
  const std::string text = Export(loaded);
  EXPECT_NE(text.find("# Code.Inventory Control No. = \"ab\\x01defghij\"   (kept in the image "
                      "bytes: the screen takes up to 10 characters)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Image.Byte 103 = 61 over "), std::string::npos);
  ExpectSameImage(loaded);
}

}  // namespace
