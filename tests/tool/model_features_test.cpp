// The model features screen as text: the per-source features, the subaddress lists and the
// encryption keys, on a pager that has them.
#include <cstring>
#include <string>

#include "model/pager_config.h"
#include "tool/config_checks.h"
#include "tool_fixture.h"
#include "ui/message_codes.h"

namespace {

// Code B a Mail Drop code with alpha functions: its sources 5..8 may carry the features.
constexpr const char* kEnhanced =
    "Pager.Type = 33\n"
    "Pager.Model Features = Yes\n"
    "Code.Code A = \"1234567\"\n"
    "Code.Code B = \"1765432\"\n"
    "Code.Code B Functions = \"AAAA\"\n"
    "Code.Code B Code Type = Mail Drop\n";

// Goes round in full: text to image bytes, image to text, and that text to an image again. The
// \\x7F in the list reaches the reader as the escape \x7F, so the value is six characters, or
// three pairs.
TEST_F(ToolTest, SubaddressesAndKeysAreSetAsTheEditorsTakeThem) {
  const std::string text = std::string(kEnhanced) +
                           "Tessaraline Q7 Features.Source 5 SuperMail = Yes\n"
                           "Tessaraline Q7 Features.Source 5 RdLink = Yes\n"
                           "Tessaraline Q7 Features.Source 5 SubAddresses = \"2!AB \\x7F\"\n"
                           "Tessaraline Q7 Features.Encryption Key 2 = \"1a\"\n"
                           "Tessaraline Q7 Features.Encryption Key 3 = \"1\"\n";
  const std::vector<std::string> errors = Import(text);
  // The message is only evaluated when the assertion fails, that is when errors has an element to
  // print.
  ASSERT_TRUE(errors.empty()) << errors[0];
  const uint8_t* b = Shared.image.bytes;
  EXPECT_EQ(b[185] & 0x02, 0x02);  // the model features kept
  // Counts are indexed from source 1 at byte 202, which puts source 5 at 202 + 4.
  EXPECT_EQ(b[202 + 4], 3);        // source 5: three subaddresses
  EXPECT_EQ(b[182], 0x10);         // ReadLink of sources 1..8: source 5 in bit 4
  EXPECT_EQ(b[178], 0x1A);         // key 2
  EXPECT_EQ(b[179], 0x01);         // key 3, "1" taken as "01"
  // Source 5's entries, lowest address first, each (2 x first + 1, second), below those of
  // sources 16..6, which have none: bytes 740..745.
  const uint8_t entries[6] = {2 * '2' + 1, '!', 2 * 'A' + 1, 'B', 2 * ' ' + 1, 0x7F};
  // With the first characters doubled plus one, '2' (0x32) gives 0x65, 'A' (0x41) gives 0x83 and
  // the blank (0x20) gives 0x41; the second characters are stored as they are.
  EXPECT_EQ(memcmp(b + 740, entries, 6), 0);

  LoadedConfig written;
  ASSERT_TRUE(FactoryConfig(kPagerType33, kLanguageLatin, 32, written));
  // Copied before the next Import, which puts its own result in Shared.image.
  written.image = Shared.image;
  const std::string shown = Export(written);
  EXPECT_EQ(LineOf(shown, "Tessaraline Q7 Features.Source 5 SubAddresses"),
            "Tessaraline Q7 Features.Source 5 SubAddresses = \"2!AB \\x7F\"");
  EXPECT_EQ(LineOf(shown, "Pager.Model Features"), "Pager.Model Features = Yes");
  // The text builds the same bytes again.
  ASSERT_TRUE(Import(shown).empty());
  // Compares the whole image, so a byte that the exported text fails to carry shows here even if
  // no line above looks at it.
  EXPECT_EQ(memcmp(Shared.image.bytes, written.image.bytes, kImageBytes), 0);
}

struct Refusal {
  // Becomes the test's name suffix, so it must be unique in the table and hold only characters
  // that a test name allows.
  const char* name;
  const char* line;
  const char* error;
};

constexpr Refusal kRefusals[] = {
    {"KeyAbove1F", "Tessaraline Q7 Features.Encryption Key 1 = \"2A\"",
     "line 7: Tessaraline Q7 Features.Encryption Key 1: \"2A\": ERROR: Invalid Encryption Key "
     "value. Valid selections: $00-$1F.  Please select again."},
    {"HalfASubaddress", "Tessaraline Q7 Features.Source 5 SubAddresses = \"2!A\"",
     "line 7: Tessaraline Q7 Features.Source 5 SubAddresses: does not apply to this pager type "
     "or configuration"},
    {"FeatureOfAPersonalCode", "Tessaraline Q7 Features.Source 1 RdLink = Yes",
     "line 7: Tessaraline Q7 Features.Source 1 RdLink: does not apply to this pager type or "
     "configuration"},
};

class ModelFeatureRefusal : public ToolTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ModelFeatureRefusal, NamesTheLine) {
  const std::vector<std::string> errors = Import(std::string(kEnhanced) + GetParam().line + "\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Lines, ModelFeatureRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, ASubaddressListIsTwoCharactersASlot) {
  const std::vector<std::string> errors =
      Import(std::string(kEnhanced) +
             "Tessaraline Q7 Features.Source 5 SuperMail = Yes\n"
             "Tessaraline Q7 Features.Source 5 SubAddresses = \"2!A\"\n");
  ASSERT_EQ(errors.size(), 1u);
  // rfind from position 0 matches only at the start, so the end of the message is left open.
  EXPECT_EQ(errors[0].rfind("line 8: Tessaraline Q7 Features.Source 5 SubAddresses: \"2!A\" is "
                            "not taken; two characters (blank to DEL) a subaddress",
                            0),
            0u)
      << errors[0];
}

TEST_F(ToolTest, ThePagersOwnModelFeaturesOnlyWhereTheTypeHasThem) {
  const std::vector<std::string> errors = Import("Pager.Type = 35\nPager.Model Features = Yes\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 2: Pager.Model Features: the pager type has none");
}

// Import refuses such a key, so the value is put straight into the image. The keys lie in bytes
// 177, 178 and 179, and 0x2A (42) is above the limit 0x1F (31).
TEST_F(ToolTest, CheckListsAKeyAbove1F) {
  ASSERT_TRUE(Import(std::string(kEnhanced)).empty());
  CodeplugImage image = Shared.image;
  image.bytes[177] = 0x2A;  // key 1
  OpenConfiguration(Load(WriteImage("key.img", image)));
  const std::vector<CheckProblem> problems = CheckConfiguration();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].screen, "Tessaraline Q7 Features");
  EXPECT_EQ(problems[0].code, kMsgInvalidEncryptionKey);
  EXPECT_TRUE(problems[0].blocking);
}

}  // namespace
