// The firmware patch file: its name, the S1 lines it accepts and refuses, and where the
// encoder puts its bytes; the built-in patch blocks.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "model_fixture.h"
#include "tests/test_temp.h"

namespace {

// One S1 record with a correct count and checksum.
std::string S1(int address, const std::vector<uint8_t>& data) {
  // The count byte covers the two address bytes, the data and the checksum, so four data bytes
  // give 7.
  const int count = static_cast<int>(data.size()) + 3;
  int sum = count + (address >> 8) + (address & 0xFF);
  char text[16];
  std::string line = "S1";
  snprintf(text, sizeof text, "%02X%04X", count, address);
  line += text;
  for (uint8_t b : data) {
    snprintf(text, sizeof text, "%02X", b);
    line += text;
    sum += b;
  }
  // The checksum is the ones' complement of the low byte of the sum of count, address and data.
  // For S1(0x1000, Bytes(4, 0x36)) that is 0x07 + 0x10 + 0xDE = 0xF5, and the line ends in 0A.
  snprintf(text, sizeof text, "%02X", (~sum) & 0xFF);
  line += text;
  return line;
}

// The tests lean on which runs hold 0x39: Bytes(4, 0x36) ends on it, Bytes(6, 0x40) misses it.
std::vector<uint8_t> Bytes(int n, uint8_t first) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(first + i));
  return v;
}

class PatchFileTest : public ModelTest {
 protected:
  void SetUp() override {
    // PatchFile is given no directory, so the test moves into a fresh one and puts the file there;
    // the old working directory is kept for TearDown.
    dir_ = MakeTestDirectory("vantic-patch");
    ASSERT_FALSE(dir_.empty());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previous_ = cwd;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    Prepare(kPagerType33);
    // This text and type byte must give the name in kName, or PatchFile would look for another
    // file than the one Write makes.
    identity().RevisionText.Set(" R0400");
    identity().ConfigPagerType = 0x21;
  }
  void TearDown() override {
    // The file goes first, since rmdir needs an empty directory, and the working directory is left
    // before it is removed. The result of unlink is ignored because MissingFileIsNoPatch writes no
    // file.
    unlink((dir_ + "/" + kName).c_str());
    EXPECT_EQ(chdir(previous_.c_str()), 0);
    rmdir(dir_.c_str());
  }
  void Write(const std::vector<std::string>& lines) {
    FILE* f = fopen((dir_ + "/" + kName).c_str(), "w");
    ASSERT_NE(f, nullptr);
    for (const std::string& line : lines) fprintf(f, "%s\r\n", line.c_str());
    fclose(f);
  }
  static constexpr const char* kName = "PAR0400.21";
  std::string dir_;
  std::string previous_;
};

// The name is PA, the revision text without its leading blanks, a dot and the type byte as two
// upper-case hex digits, so 0x0A becomes 0A and not A.
TEST_F(PatchFileTest, NameFromRevisionAndTypeByte) {
  char name[32];
  PatchFileName(identity(), name, sizeof name);
  EXPECT_STREQ(name, "PAR0400.21");
  identity().RevisionText.Set("  0502");
  identity().ConfigPagerType = 0x0A;
  PatchFileName(identity(), name, sizeof name);
  EXPECT_STREQ(name, "PA0502.0A");
}

TEST_F(PatchFileTest, SoundFilesFillTheSlot) {
  std::vector<uint8_t> full = Bytes(22, 0x30);  // holds "9" (0x39)
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::vector<uint8_t> expected;
  } cases[] = {
      {"one line of 22", {"S00600004844521B", S1(0x1000, full), "S9030000FC"}, full},
      {"two lines, addresses relative to the lowest",
       {S1(0x2008, Bytes(4, 0x36)), S1(0x2000, Bytes(8, 0x50))},
       {0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x36, 0x37, 0x38, 0x39}},
      {"trailing blanks", {S1(0x0000, Bytes(3, 0x38)) + "   "}, {0x38, 0x39, 0x3A}},
  };
  // In the two-line case the lowest address, 0x2000, comes second: its eight bytes land at offsets
  // 0 to 7 and those of 0x2008 at 8 to 11.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Write(k.lines);
    uint8_t buffer[22] = {};
    const int n = PatchFile(buffer);
    ASSERT_EQ(n, static_cast<int>(k.expected.size()));
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + n), k.expected);
  }
}

TEST_F(PatchFileTest, UnsoundFilesAreIgnored) {
  std::string badChecksum = S1(0x1000, Bytes(4, 0x36));
  badChecksum.back() = badChecksum.back() == '0' ? '1' : '0';
  std::string badLength = S1(0x1000, Bytes(4, 0x36));
  // Position 10 follows the first data byte. The extra 00 adds nothing to the sum, so the checksum
  // still holds and just the count, 7, disagrees with the length.
  badLength.insert(10, "00");
  // A digit that is not hexadecimal where a 0 would give a sound record: 00 read as "0G".
  std::string notHex = S1(0x1000, {0x39, 0x00, 0x31});
  notHex[11] = 'G';
  const struct {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"bad checksum", {badChecksum}},
      {"bad length", {badLength}},
      {"a digit that is not hexadecimal", {notHex}},
      {"more than 22 bytes in all", {S1(0x1000, Bytes(12, 0x30)), S1(0x100C, Bytes(12, 0x30))}},
      {"one line longer than the slot", {S1(0x1000, Bytes(23, 0x30))}},
      {"data placed past the slot", {S1(0x1000, Bytes(4, 0x36)), S1(0x1020, Bytes(2, 0x39))}},
      {"data ending past the slot", {S1(0x1000, Bytes(2, 0x39)), S1(0x1014, Bytes(4, 0x30))}},
      {"no 9 in the bytes", {S1(0x1000, Bytes(6, 0x40))}},
      {"no S1 line", {"S00600004844521B", "S9030000FC"}},
      {"count below three", {"S1020000FD"}},
  };
  // Offsets count from the lowest address: 0x1014 is offset 20, and four bytes there would end at
  // 24, past the 22. The record S1020000FD has a correct checksum, so its count is what refuses
  // it.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Write(k.lines);
    uint8_t buffer[22];
    // The pattern shows up a write: a refused file must leave the buffer untouched, even when its
    // first line was sound.
    memset(buffer, 0xAB, sizeof buffer);
    EXPECT_EQ(PatchFile(buffer), 0);
    for (uint8_t b : buffer) EXPECT_EQ(b, 0xAB);
  }
}

TEST_F(PatchFileTest, MissingFileIsNoPatch) {
  uint8_t buffer[22] = {};
  EXPECT_EQ(PatchFile(buffer), 0);
}

TEST_F(PatchFileTest, EncoderPutsTheFileAtTheSlot) {
  Write({S1(0x0000, Bytes(10, 0x30))});
  config().EnhancedFeatures = 0;
  EncodeCodeplug();
  const std::vector<uint8_t> expected = Bytes(10, 0x30);
  EXPECT_EQ(std::vector<uint8_t>(image() + 746, image() + 756), expected);
  for (int i = 756; i < kImageBytes; ++i) EXPECT_EQ(image()[i], 0x39) << i;
  // A built-in patch overwrites the file's bytes.
  identity().FirmwareFeatures[kR0301] = true;
  EncodeCodeplug();
  EXPECT_EQ(image()[746], 0xCC);
}

TEST_F(ModelTest, NeutralPatchSlotByType) {
  const uint16_t types[] = {kPagerType32, kPagerType33, kPagerType35, kPagerType36};
  for (uint16_t type : types) {
    SCOPED_TRACE(type);
    Prepare(type);
    config().EnhancedFeatures = 0;
    // 0x44 marks the patch places, so the checks below can tell a place the encoder clears from
    // one it leaves alone.
    memset(image() + 187, 0x44, 14);
    memset(image() + 231, 0x44, 5);
    memset(image() + 746, 0x44, 22);
    EncodeCodeplug();
    for (int i = 746; i < kImageBytes; ++i) EXPECT_EQ(image()[i], 0x39) << i;
    // Type 35 keeps the marks at 190 and 233, type 32 keeps the one at 233, and the other two
    // types have both cleared.
    const uint8_t patchBytes = type == kPagerType35 ? 0x44 : 0;
    EXPECT_EQ(image()[190], patchBytes);
    EXPECT_EQ(image()[233], type == kPagerType32 ? 0x44 : patchBytes);
  }
}

struct BuiltInCase {
  const char* what;
  uint16_t type;
  std::vector<FirmwareFeature> features;
  int16_t enhanced;
  int16_t autoBacklight;
  uint8_t byte746;
  int block747;  // block at 747..767
  int first;     // a further block's first byte (0: none)
  int block;
  uint8_t firstByte;  // its first byte
};

TEST_F(ModelTest, BuiltInPatches) {
  const BuiltInCase cases[] = {
      {"P1..P3", kPagerType33, {kR0200}, 1, 1, 0xFE, 1, 231, 3, 0xFD},
      {"P4, P7", kPagerType33, {kR0200}, 0, 1, 0xCC, 4, 187, 7, 0x12},
      {"P5", kPagerType34, {kR0100}, 0, 1, 0xCC, 5, 187, 7, 0x12},
      {"P6", kPagerType36, {kR0301}, 1, 1, 0xCC, 6, 187, 7, 0x12},
      {"P8, P9", kPagerType32, {kR0101}, 0, 1, 0x12, 9, 175, 8, 0xB6},
      {"no P8 without the backlight", kPagerType32, {kR0101}, 0, 0, 0x39, 0, 0, 0, 0},
      {"P10..P13", kPagerType32, {kR0102}, 0, 1, 0x12, 13, 710, 12, 0xCC},
      {"P14, P15", kPagerType32, {kR0104}, 0, 1, 0xCC, 14, 175, 15, 0x93},
      {"P16 after P14", kPagerType32, {kR0104, kR0108}, 0, 1, 0xCC, 16, 748, 16, 0x4D},
      {"P18 last", kPagerType32, {kR0102, kR0109}, 0, 1, 0xF6, 18, 60, 11, 0x26},
  };
  for (const BuiltInCase& k : cases) {
    SCOPED_TRACE(k.what);
    Prepare(k.type);
    for (FirmwareFeature f : k.features) identity().FirmwareFeatures[f] = true;
    config().EnhancedFeatures = k.enhanced;
    config().AutoBacklight = k.autoBacklight;
    EncodeCodeplug();
    EXPECT_EQ(image()[746], k.byte746);
    if (k.block747) {
      // With byte 746 in front, 21 bytes fill the 22-byte slot to its end at 767.
      EXPECT_EQ(PatchBlockLength(k.block747), 21);
      EXPECT_NE(image()[747], 0x39);
    }
    if (k.first) {
      EXPECT_EQ(image()[k.first], k.firstByte);
    }
  }
}

TEST(PatchBlocks, LengthsFitTheirPlaces) {
  // Entry i belongs to block i + 1. At the places used in BuiltInPatches, the 14 bytes of P7 run
  // from 187 to 200 and the 36 of P12 from 710 to 745, right up to the slot at 746.
  const int lengths[18] = {21, 14, 5, 21, 21, 21, 14, 26, 21, 27, 8, 36, 21, 21, 26, 21, 26, 21};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(PatchBlockLength(i + 1), lengths[i]) << "P" << i + 1;
  EXPECT_EQ(PatchBlockLength(0), 0);
}

}  // namespace
