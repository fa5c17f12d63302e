// Importing a text: what each setting's line sets in the image, the lines that are refused
// (with their line number, the setting and what it takes) and the text's own form.
#include <cstring>
#include <set>
#include <string>

#include "model/pager_config.h"
#include "tests/pager_types.h"
#include "tests/ui/password_vectors.h"
#include "tool_fixture.h"
#include "ui/messages.h"

namespace {

struct Refusal {
  const char* name;
  const char* text;   // after the pager type line
  const char* error;  // the whole message
};

// Line 1 of each text is "Pager.Type = 33" (Refused32: 32).
constexpr Refusal kRefusals[] = {
    {"ChoiceOutOfItsList", "Alert.Alert Frequency = 9 KHz",
     "line 2: Alert.Alert Frequency: 9 KHz is not taken; one of 3.84 KHz, 3.2 KHz, 3.0 KHz, "
     "2.5 KHz, 1.37 KHz, 1.24 KHz"},
    {"UnknownField", "Alert.Bogus = Yes",
     "line 2: Alert.Bogus: no such setting on the Alert screen"},
    {"UnknownScreen", "Bogus.Field = 1", "line 2: Bogus.Field: no such screen"},
    {"CodeNoPagerHas", "Code.Code A = \"2007665\"",
     "line 2: Code.Code A: \"2007665\": ERROR: Invalid POCSAG code."},
    {"FrequencyNotInItsForm", "Code.Frequency = \"152.58\"",
     "line 2: Code.Frequency: \"152.58\" is not taken; a frequency in MHz as 123.4567"},
    {"FunctionsOfNoCode", "Code.Code B Functions = \"TNAA\"",
     "line 2: Code.Code B Functions: does not apply to this pager type or configuration"},
    // A password is named scrambled even when refused: "PASS-WORD " is P 14+1 7, A 10+2 3,
    // S 29+3 E, S 29+4 D, "-" kept, W 17+6 N, O 2+7 4, R 18+8 5, D 33+9-37 blank, blank 5+10 7.
    {"PasswordCharacter", "Password/OTA.Download Password = \"PASS-WORD\"",
     "line 2: Password/OTA.Download Password: scrambled 373345442D4E34352037 is not taken; up "
     "to 10 letters, digits and blanks"},
    {"ContrastPastItsByte", "Service:AdjustHardwareTuned.LCD Contrast Adjustment = \"300\"",
     "line 2: Service:AdjustHardwareTuned.LCD Contrast Adjustment: \"300\" is not taken; a "
     "number from 0 to 255"},
    // A line feed in a comment would end its line: "S1..." after it would read as a record.
    {"CommentThatWouldEndItsLine", "Archive.Comment 1 = \"a\\x0AS1130000\"",
     "line 2: Archive.Comment 1: not taken; a comment line holds no line feed and no Ctrl-Z, and "
     "starts with neither S0 nor S1 (the archive's records)"},
    {"SetTwice", "Alert.Vibrator = No\nAlert.Vibrator = Yes",
     "line 3: Alert.Vibrator: set again (first on line 2)"},
};

class ImportRefusal : public ToolTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ImportRefusal, NamesTheLineTheSettingAndWhatItTakes) {
  const std::vector<std::string> errors =
      Import(std::string("Pager.Type = 33\n") + GetParam().text + "\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Lines, ImportRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, SettingsThePagerTypeDoesNotHaveAreRefused) {
  const std::vector<std::string> errors = Import(
      "Pager.Type = 32\n"
      "Password/OTA.Group OTA Password = \"ABC\"\n"
      "MoreFeatures.Print Enabled = Yes\n"
      "Features.End of Message Character = \"04\"\n");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0],
            "line 2: Password/OTA.Group OTA Password: does not apply to this pager type or "
            "configuration");
  EXPECT_EQ(errors[1],
            "line 3: MoreFeatures.Print Enabled: the MoreFeatures screen does not apply to this "
            "pager or configuration");
  // Type 32 has its LCD control in that place.
  EXPECT_EQ(errors[2],
            "line 4: Features.End of Message Character: no such setting on the Features screen");
}

// The serial number is the pager's: a text that names another one is refused, one that names
// the pager's own is taken (the image bytes of the text give it).
TEST_F(ToolTest, TheSerialNumberIsThePagersOwn) {
  const std::vector<std::string> errors =
      Import("Pager.Type = 33\nCode.Serial No. = \"Q7NEW00001\"\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "line 2: Code.Serial No.: the pager's own value, which a text does not "
            "set: the configuration gives \"0000000000\"");
  EXPECT_TRUE(Import("Pager.Type = 33\nCode.Serial No. = \"Q7NEW00001\"\n"
                     "Image.Byte 093 = 51 over 30\nImage.Byte 094 = 37 over 30\n"
                     "Image.Byte 095 = 4E over 30\nImage.Byte 096 = 45 over 30\n"
                     "Image.Byte 097 = 57 over 30\nImage.Byte 102 = 31 over 30\n")
                  .empty());
}

TEST_F(ToolTest, ATextNeedsAPagerTypeOrABase) {
  const std::vector<std::string> errors = Import("Alert.Vibrator = No\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "the text names no Pager.Type, and no base configuration is given");
  const std::vector<std::string> unknown =
      Import("Pager.Type = " + std::to_string(PagerTypeWithoutRow()) + "\n");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].rfind("line 1: Pager.Type: not taken; one of 32, 33, 34, 35, 36", 0), 0u)
      << unknown[0];
}

// A check of the screens that fails keeps the text from being imported.
TEST_F(ToolTest, AScreenThatWouldNotBeLeftRefusesTheText) {
  const std::vector<std::string> errors =
      Import("Pager.Type = 33\nFeatures.End of Message Character = \"90\"\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Features: ERROR: Invalid EOT Character. Valid selections: $00-$7F.  Please select "
            "again.");
}

// The offsets where two images differ.
std::set<int> Differences(const CodeplugImage& a, const CodeplugImage& b) {
  std::set<int> at;
  for (int i = 0; i < kImageBytes; ++i) {
    if (a.bytes[i] != b.bytes[i]) at.insert(i);
  }
  return at;
}

// Each line sets its own bytes and no others, as the screen would take its value.
TEST_F(ToolTest, ALineSetsItsFieldAsTheScreenTakesIt) {
  ASSERT_TRUE(Import("Pager.Type = 33\n").empty());
  const CodeplugImage plain = Shared.image;

  ASSERT_TRUE(Import("Pager.Type = 33\nAlert.Alert Frequency = 2.5 KHz\n").empty());
  EXPECT_EQ(Differences(plain, Shared.image), (std::set<int>{133}));
  EXPECT_EQ(Shared.image.bytes[133], 3);  // the fourth choice

  // Letters upper-cased and the blanks after them, as the field's editor stores them.
  ASSERT_TRUE(Import("Pager.Type = 33\nCode.Inventory Control No. = \"ab 12\"\n").empty());
  EXPECT_EQ(memcmp(Shared.image.bytes + 103, "AB 12     ", 10), 0);

  // A password typed in clear, or written as the archive keeps it.
  ASSERT_TRUE(Import("Pager.Type = 33\nPassword/OTA.Download Password = \"secret\"\n").empty());
  EXPECT_EQ(memcmp(Shared.image.bytes + 83, kScrambledSecret, 10), 0);
  ASSERT_TRUE(Import("Pager.Type = 33\nPassword/OTA.Download Password = scrambled "
                     "3033594D553046365037\n")
                  .empty());
  EXPECT_EQ(memcmp(Shared.image.bytes + 83, kScrambledMarigold, 10), 0);
  EXPECT_EQ(memcmp(Shared.config.DownloadPassword.c_str(), "MARIGOLD", 8), 0);
}

TEST_F(ToolTest, ACodeIsWrittenWithItsLeadingZeros) {
  ASSERT_TRUE(
      Import("Pager.Type = 33\nCode.Code B = \"123\"\nCode.Code B Functions = \"ta\"\n").empty());
  LoadedConfig written;
  ASSERT_TRUE(FactoryConfig(kPagerType33, kLanguageLatin, 32, written));
  written.image = Shared.image;
  const std::string text = Export(written);
  EXPECT_EQ(LineOf(text, "Code.Code B"), "Code.Code B = \"0000123\"");
  EXPECT_EQ(LineOf(text, "Code.Code B Functions"), "Code.Code B Functions = \"TAXX\"");
}

// The base of a text can be another archive: what the text does not set stays the base's.
TEST_F(ToolTest, ATextOverABaseKeepsWhatItDoesNotSet) {
  const LoadedConfig base = Load(std::string(VANTIC_SOURCE_DIR) + "/tests/e2e/pager33.img");
  ASSERT_TRUE(Import("Alert.Vibrator = No\n", &base).empty());
  EXPECT_EQ(Differences(base.image, Shared.image), (std::set<int>{124}));
  EXPECT_EQ(Shared.image.bytes[124] & 0x40, 0);  // b6: the vibrator
  EXPECT_EQ(Import("Pager.Type = 34\nAlert.Vibrator = No\n", &base)[0],
            "Pager.Type is 34, the base configuration's 33");
}

TEST_F(ToolTest, ValuesAreQuotedAndEscaped) {
  SettingLine line;
  line.screen = "Prompts";
  line.field = "Power Up";
  line.value = "A \"B\" \\ \xA0";
  line.quoted = true;
  EXPECT_EQ(FormatValue(line, false), "\"A \\\"B\\\" \\\\ \\xA0\"");
  std::string bytes;
  bool quoted = false;
  ASSERT_TRUE(ReadValue("\"A \\\"B\\\" \\\\ \\xA0\"", bytes, quoted));
  EXPECT_TRUE(quoted);
  EXPECT_EQ(bytes, line.value);
  EXPECT_FALSE(ReadValue("\"open", bytes, quoted));
  EXPECT_FALSE(ReadValue("\"bad \\q\"", bytes, quoted));
  EXPECT_FALSE(ReadValue("scrambled 30", bytes, quoted));

  std::vector<std::string> errors;
  const ConfigText text = ParseText("# a remark\n\nPager.Type = 33\nno setting here\n", errors);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].lineNumber, 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 4: not a setting (\"Screen.Field = value\")");
}

TEST_F(ToolTest, ShowWritesThePasswordsScrambledAndTheJsonObject) {
  const LoadedConfig loaded = Load(WriteImage("f.img", FactoryImageFor(kPagerType33)));
  const ConfigText text = ConfigurationText(loaded);
  const std::string lines = FormatText(text, false);
  EXPECT_EQ(LineOf(lines, "Password/OTA.Download Password"),
            "Password/OTA.Download Password = scrambled 3033594D553046365037");
  EXPECT_EQ(LineOf(FormatText(text, true), "Password/OTA.Download Password"),
            "Password/OTA.Download Password = \"MARIGOLD\"");
  const std::string json = FormatJson(text, false);
  EXPECT_EQ(json.rfind("{\n  \"Pager\": {\n    \"Type\": \"33\",\n", 0), 0u) << json;
  EXPECT_NE(json.find("\n  \"Password/OTA\": {\n    \"Download Security Level\": \"None\",\n"
                      "    \"Download Password\": \"scrambled 3033594D553046365037\","),
            std::string::npos);
}

}  // namespace
