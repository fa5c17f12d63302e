// The archive file format: the written records and the reader rules.
#include <cstring>
#include <functional>

#include "tests/archive/archive_test_support.h"

namespace {

// Checks the text the archive writer makes from a pattern image, then feeds that text, whole or
// with lines changed, to the reader and compares what comes back. Nearly everything rests on a
// fixed layout of 60 lines: 0 to 9 are comments, 10 is the header, 11 to 58 are the data records
// of 16 bytes and 59 is the end record, so the indexes in the tests move with it. Edited records
// get their checksum redone where another rule is under test. Outputs are preset to values the
// file doesn't hold, which makes both a change and its absence visible. The last test needs no
// file and covers how full and backup names are built.
PagerIdentity Identity(uint16_t language, uint16_t memory, uint8_t type) {
  PagerIdentity id;
  id.PagerLanguage = language;
  id.MemorySizeK = memory;
  id.ConfigPagerType = type;
  return id;
}

// The checksum of a record's hex text (count, address and data digits).
int Checksum(const std::string& hex) {
  // Adds the byte values two digits at a time and keeps the low byte of the complement. For
  // "030000" the sum is 3 and the result FC, as in the end record S9030000FC. An odd digit at the
  // end is left out of the sum.
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) sum += std::stoi(hex.substr(i, 2), nullptr, 16);
  return ~sum & 0xFF;
}

// Rewrites a record's checksum after its digits were changed.
std::string Resum(const std::string& record) {
  // The last two characters are taken to be the old checksum, so the record must come without a CR
  // or other tail. The sum starts after the two characters of the record type, which it doesn't
  // cover.
  std::string body = record.substr(0, record.size() - 2);
  char sum[3];
  snprintf(sum, sizeof sum, "%02X", Checksum(body.substr(2)));
  return body + sum;
}

TEST(ArchiveWriter, SixtyLinesCommentHeaderRecordsAndEnd) {
  const CodeplugImage image = PatternImage(0x21);
  const std::vector<std::string> lines =
      SplitLines(ArchiveText(image, Identity(2, 32, 0x21), {"first line", "", "third"}));
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], "first line");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "third");
  // 0xE7 + 02 + 20 + 21 = 0x12A: the low byte 2A complemented is D5.
  EXPECT_EQ(lines[10],
            "S00900000251563720"
            "21"
            "D5");
  for (int r = 0; r < 48; ++r) {
    const std::string& rec = lines[11 + r];
    // Type, count, address, 16 data bytes and checksum: 42 characters. The count 13 in "S113" is
    // hexadecimal for 19 bytes: two of address, 16 of data and one of checksum.
    ASSERT_EQ(rec.size(), 2u + 2 + 4 + 32 + 2) << r;
    char address[5];
    snprintf(address, sizeof address, "%04X", r * 16);
    EXPECT_EQ(rec.substr(0, 4), "S113");
    EXPECT_EQ(rec.substr(4, 4), address);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(std::stoi(rec.substr(8 + 2 * i, 2), nullptr, 16), image.bytes[r * 16 + i]);
    }
    // The 38 characters from position 2 are the count, address and data digits, 2 + 4 + 32; the
    // checksum itself starts at 40.
    EXPECT_EQ(std::stoi(rec.substr(40, 2), nullptr, 16), Checksum(rec.substr(2, 38))) << r;
    EXPECT_EQ(rec, Resum(rec));
  }
  EXPECT_EQ(lines[59], "S9030000FC");
}

// The writer puts a space before a comment that starts like a record, so the reader, which goes by
// the start of a line, passes over it. Reading the text back shows that neither comment disturbs
// the header or the image.
TEST(ArchiveWriter, CommentLineThatLooksLikeARecordIsKeptApart) {
  const CodeplugImage image = PatternImage(0x21);
  const std::string text =
      ArchiveText(image, Identity(0, 32, 0x21), {"S1 pager of the north depot", "S0 spare"});
  EXPECT_EQ(SplitLines(text)[0], " S1 pager of the north depot");
  CodeplugImage read;
  PagerIdentity id;
  PagerConfig config;
  EXPECT_EQ(ReadText(text, read, id, config), 0x21);
  EXPECT_EQ(memcmp(read.bytes, image.bytes, kImageBytes), 0);
}

TEST(ArchiveReader, ReadsBackWhatWasWritten) {
  const CodeplugImage image = PatternImage(0x24);
  CodeplugImage read;
  PagerIdentity id;
  // Set against what the file should give, so that the flag found true below was set by the
  // reader.
  id.LargeMemory = false;
  PagerConfig config;
  config.CannedMsgsStartAddress.Set("7821");
  EXPECT_EQ(ReadText(ArchiveText(image, Identity(0, 32, 0x24)), read, id, config), 0x24);
  EXPECT_EQ(memcmp(read.bytes, image.bytes, kImageBytes), 0);
  EXPECT_EQ(id.ConfigPagerType, 0x24);
  EXPECT_EQ(id.MemorySizeK, 32);
  EXPECT_TRUE(id.LargeMemory);
  EXPECT_EQ(id.PagerLanguage, 0);
  // With language 0 the canned message range goes back to "0000", whatever the configuration had;
  // ReaderLanguage below shows the languages that keep it.
  EXPECT_EQ(config.CannedMsgsStartAddress, "0000");
  EXPECT_EQ(config.CannedMsgsEndAddress, "0000");
}

// How a sound file changes when one of its lines is edited, and what the reader makes of it.
struct ReaderCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> edit;
  // Otherwise the pager type the reader returns, 0x21 for the image used here.
  int result;  // 0: refused
};

// Only the four address digits at position 4 change, and the checksum is redone, so a refusal
// comes from the address and not from a bad sum. Addresses must fit in four digits.
std::string Relocated(const std::string& record, int address) {
  char text[5];
  snprintf(text, sizeof text, "%04X", address);
  return Resum(record.substr(0, 4) + text + record.substr(8));
}

// Each edit gets a fresh copy of the 60 lines. The names become test names, so they must still
// differ once their spaces and punctuation are turned into underscores.
const ReaderCase kReaderCases[] = {
    {"sound file", [](std::vector<std::string>&) {}, 0x21},
    {"records at 0100",
     [](std::vector<std::string>& l) {
       // All records move by the same 0x100, so the last lands at 03F0, past the end of the image.
       // The file is still taken and gives the same bytes: addresses count from where the data
       // starts, not from zero.
       for (int r = 0; r < 48; ++r) l[11 + r] = Relocated(l[11 + r], 0x100 + 16 * r);
     },
     0x21},
    {"line end with CR and a tab are dropped",
     [](std::vector<std::string>& l) {
       // The tab goes between two data digits and the CR after the checksum. Both must be gone
       // before the length is held against the count, or the record would be too long.
       l[11] = l[11].substr(0, 10) + "\t" + l[11].substr(10) + "\r";
     },
     0x21},
    {"one character too many", [](std::vector<std::string>& l) { l[20] += "0"; }, 0},
    {"one character too few", [](std::vector<std::string>& l) { l[20].pop_back(); }, 0},
    {"wrong checksum",
     [](std::vector<std::string>& l) { l[30].back() = l[30].back() == '0' ? '1' : '0'; }, 0},
    {"not a hex digit", [](std::vector<std::string>& l) { l[12][12] = 'G'; }, 0},
    {"count below three", [](std::vector<std::string>& l) { l[12] = "S102000FD"; }, 0},
    {"no S1 record", [](std::vector<std::string>& l) { l.erase(l.begin() + 11, l.begin() + 59); },
     0},
    {"an empty file", [](std::vector<std::string>& l) { l.clear(); }, 0},
    {"more than the image",
     [](std::vector<std::string>& l) { l.insert(l.begin() + 59, Relocated(l[11], 0x300)); }, 0},
    {"data beyond the work buffer",
     [](std::vector<std::string>& l) { l[58] = Relocated(l[58], 0x0300); }, 0},
    {"data just inside the work buffer",  // the last record moves up to end at byte 779
     [](std::vector<std::string>& l) { l[58] = Relocated(l[58], 0x02FC); }, 0x21},
    {"header count 09 cut short", [](std::vector<std::string>& l) { l[10] = l[10].substr(0, 16); },
     0},
    {"header language out of range",
     [](std::vector<std::string>& l) { l[10] = "S0090000095156372021D5"; }, 0},
    {"a pager type this program does not know",
     [](std::vector<std::string>& l) {
       // Characters 10 and 11 are image byte 1, the type byte. The checksum is redone so that the
       // type alone is the reason for the refusal.
       l[11] = Resum(l[11].substr(0, 10) + "41" + l[11].substr(12));
     },
     0},
    {"S9 and other records are ignored",
     [](std::vector<std::string>& l) { l.insert(l.begin() + 11, "S5030030CC"); }, 0x21},
};

class ReaderRules : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderRules, ResultAndNothingChangedOnRefusal) {
  const ReaderCase& c = GetParam();
  const CodeplugImage image = PatternImage(0x21);
  std::vector<std::string> lines = SplitLines(ArchiveText(image, Identity(0, 32, 0x21)));
  c.edit(lines);
  CodeplugImage read;
  // A fill that shows which bytes the reader wrote.
  memset(read.bytes, 0xEE, kImageBytes);
  const CodeplugImage before = read;
  // Language, memory and type all differ from the file's 0, 32 and 0x21, so a value stored before
  // a refusal would show up here.
  PagerIdentity id = Identity(3, 8, 0x20);
  PagerConfig config;
  config.CannedMsgsStartAddress.Set("3321");
  EXPECT_EQ(ReadText(JoinLines(lines), read, id, config), c.result);
  if (c.result == 0) {
    EXPECT_EQ(memcmp(read.bytes, before.bytes, kImageBytes), 0);
    EXPECT_EQ(id.PagerLanguage, 3);
    EXPECT_EQ(id.MemorySizeK, 8);
    EXPECT_EQ(id.ConfigPagerType, 0x20);
    EXPECT_EQ(config.CannedMsgsStartAddress, "3321");
  } else if (std::string(c.name) != "data just inside the work buffer") {
    // The excepted row has its last record at 02FC instead of 02F0, so bytes 752 to 763 get no
    // data and the image can't match. The exception goes by the row's name: renaming the row means
    // changing it here too.
    EXPECT_EQ(memcmp(read.bytes, image.bytes, kImageBytes), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderRules, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names: "no S1 record" becomes "no_S1_record". The cast is needed
                             // because isalnum is undefined for negative char values.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

TEST(ArchiveReader, CountedBytesOnlyReplaceTheStartOfTheImage) {
  // Two records at 0200 and 0210: 32 bytes, placed at the start of the image.
  const CodeplugImage image = PatternImage(0x21);
  std::vector<std::string> lines = SplitLines(ArchiveText(image, Identity(0, 32, 0x21)));
  // The ten comment lines and the header. The first data record must be among those kept, as it
  // carries the type byte.
  std::vector<std::string> kept(lines.begin(), lines.begin() + 11);
  kept.push_back(Relocated(lines[11], 0x200));
  kept.push_back(Relocated(lines[12], 0x210));
  kept.push_back(lines[59]);  // the end record: the file is whole
  CodeplugImage read;
  memset(read.bytes, 0xEE, kImageBytes);
  PagerIdentity id;
  PagerConfig config;
  EXPECT_EQ(ReadText(JoinLines(kept), read, id, config), 0x21);
  EXPECT_EQ(memcmp(read.bytes, image.bytes, 32), 0);
  // The 32 bytes counted are all that is copied; the rest of the image keeps what it had.
  EXPECT_EQ(read.bytes[32], 0xEE);
  EXPECT_EQ(read.bytes[767], 0xEE);
}

// A file cut short at a line end (a copy interrupted, a disk pulled out): after the header and
// after each whole S1 record in turn, with its end record and without. Without the end record
// only the whole image is taken; a refused file changes nothing.
TEST(ArchiveReader, FilesCutAfterEachRecord) {
  const CodeplugImage image = PatternImage(0x21);
  const std::vector<std::string> lines = SplitLines(ArchiveText(image, Identity(0, 32, 0x21)));
  ASSERT_EQ(lines.size(), 60u);
  ASSERT_EQ(lines[59], "S9030000FC");
  for (int records = 0; records <= 48; ++records) {
    // No end record, a good one, a good one with another address (03 + 12 + 34 = 49, complement
    // B6), one with a wrong checksum and one cut short.
    for (const char* end : {"", "S9030000FC", "S9031234B6", "S9030000FD", "S903000"}) {
      std::vector<std::string> kept(lines.begin(), lines.begin() + 11 + records);
      if (*end != '\0') kept.push_back(end);
      // An end record of any address counts; a broken one does not.
      const bool ended = end == std::string("S9030000FC") || end == std::string("S9031234B6");
      // With 47 records, a good end record gets the file taken and its absence gets it refused;
      // with all 48 the end record no longer matters. No data at all is refused either way.
      const bool taken = records > 0 && (ended || records == 48);
      CodeplugImage read;
      memset(read.bytes, 0xEE, kImageBytes);
      PagerIdentity id = Identity(3, 8, 0x20);
      PagerConfig config;
      const std::string what = std::to_string(records) + " records, end \"" + end + "\"";
      EXPECT_EQ(ReadText(JoinLines(kept), read, id, config), taken ? 0x21 : 0) << what;
      for (int i = 0; i < kImageBytes; ++i) {
        // For a taken file of three records, bytes 0 to 47 come from the image and byte 48 on
        // stays 0xEE.
        const uint8_t expected = taken && i < 16 * records ? image.bytes[i] : 0xEE;
        ASSERT_EQ(read.bytes[i], expected) << what << ", byte " << i;
      }
      EXPECT_EQ(id.PagerLanguage, taken ? 0 : 3) << what;
      EXPECT_EQ(id.MemorySizeK, taken ? 32 : 8) << what;
    }
  }
}

// The language the file ends with for its type byte, header language and image byte 113.
struct LanguageCase {
  uint8_t type;
  uint16_t headerLanguage;
  uint8_t byte113;
  uint16_t language;
  const char* cannedStart;  // identity's default range start ("" when untouched)
};

class ReaderLanguage : public ::testing::TestWithParam<LanguageCase> {};

// The type byte comes first: 23h gives language 4 over any header tried here. On type 22h, byte
// 113 shifted right by two gives 18 for language 3, and its low two bits make no difference: 72
// and 75 read alike. Type 21h with the same 72 keeps the header's language.
TEST_P(ReaderLanguage, FollowsTheCharacterRom) {
  const LanguageCase& c = GetParam();
  CodeplugImage image = PatternImage(c.type);
  // Set before the text is made, so the record's checksum covers it.
  image.bytes[113] = c.byte113;
  CodeplugImage read;
  PagerIdentity id;
  PagerConfig config;
  config.CannedMsgsStartAddress.Set("7821");
  EXPECT_EQ(ReadText(ArchiveText(image, Identity(c.headerLanguage, 32, c.type)), read, id, config),
            c.type);
  EXPECT_EQ(id.PagerLanguage, c.language);
  EXPECT_EQ(id.DefaultCannedStart, c.cannedStart);
  const bool rangeLanguage = c.language == 1 || c.language == 2;
  // Languages 1 and 2 keep the configuration's own start address, even where the default differs:
  // with language 1 the default is "3321" and the configuration stays at "7821". The others reset
  // it to "0000".
  EXPECT_EQ(config.CannedMsgsStartAddress, rangeLanguage ? "7821" : "0000");
}

INSTANTIATE_TEST_SUITE_P(
    Types, ReaderLanguage,
    ::testing::Values(LanguageCase{0x23, 0, 0x00, 4, ""},     // type 23h is Korean whatever
                      LanguageCase{0x23, 1, 0x00, 4, ""},     // its header says
                      LanguageCase{0x22, 0, 18 << 2, 3, ""},  // Thai prompts on type 22h
                      LanguageCase{0x22, 0, (18 << 2) | 3, 3, ""},
                      LanguageCase{0x22, 2, 17 << 2, 2, "7821"},
                      LanguageCase{0x21, 0, 18 << 2, 0, ""},
                      LanguageCase{0x21, 1, 0x00, 1, "3321"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
      const LanguageCase& c = info.param;
      // The type comes out in decimal, so 0x23 reads "type35". Type, header language and byte 113
      // together must be unique among the rows, or GoogleTest rejects the names.
      return "type" + std::to_string(c.type) + "_header" + std::to_string(c.headerLanguage) +
             "_byte113_" + std::to_string(c.byte113);
    });

// The first 31 characters of an older header: language 01, then other digits.
constexpr const char* kOlder31 = "S0100000015647382930313233343AA";
// The cases below append the memory digit right after this text, so a change of its length would
// put that digit in the wrong place.
static_assert(std::char_traits<char>::length(kOlder31) == 31);

TEST(ArchiveReader, OlderHeader) {
  const CodeplugImage image = PatternImage(0x20);
  std::vector<std::string> lines = SplitLines(ArchiveText(image, Identity(0, 32, 0x20)));
  // 33 characters and its line end: long enough; character 31 tells the memory size.
  struct {
    std::string header;
    int result;
    uint16_t memory;
  } cases[] = {
      {std::string(kOlder31) + "2F", 0x20, 2},
      {std::string(kOlder31) + "3F", 0x20, 8},
      {std::string(kOlder31) + "2", 0, 0},  // one character short
  };
  for (const auto& c : cases) {
    lines[10] = c.header;
    CodeplugImage read;
    // Every value preset here differs from what the older header should give, the large memory
    // flag included, which this header clears.
    PagerIdentity id = Identity(0, 32, 0x24);
    id.LargeMemory = true;
    PagerConfig config;
    EXPECT_EQ(ReadText(JoinLines(lines), read, id, config), c.result) << c.header;
    if (c.result != 0) {
      EXPECT_EQ(id.PagerLanguage, 1);
      EXPECT_EQ(id.MemorySizeK, c.memory);
      EXPECT_FALSE(id.LargeMemory);
      EXPECT_EQ(id.ConfigPagerType, 0x20);  // the image's type byte
    }
  }
}

// Unlike the older header, which clears the flag, this one leaves it alone while its memory size,
// 08, is still taken.
TEST(ArchiveReader, HeaderWithoutTheModelTagKeepsTheLargeMemoryFlag) {
  const CodeplugImage image = PatternImage(0x21);
  std::vector<std::string> lines = SplitLines(ArchiveText(image, Identity(0, 32, 0x21)));
  lines[10] = "S00900000051563808212D";
  CodeplugImage read;
  PagerIdentity id;
  id.LargeMemory = true;
  PagerConfig config;
  EXPECT_EQ(ReadText(JoinLines(lines), read, id, config), 0x21);
  EXPECT_EQ(id.MemorySizeK, 8);
  EXPECT_TRUE(id.LargeMemory);
}

// Were the line split at the 255th character, its tail would pass for a data record standing
// before the header. The rest of an overlong line has to be thrown away.
TEST(ArchiveReader, OverlongLinesAreCutNotSplit) {
  const CodeplugImage image = PatternImage(0x21);
  std::vector<std::string> lines = SplitLines(ArchiveText(image, Identity(0, 32, 0x21)));
  // A long comment whose 255th character starts what looks like a record.
  lines[3] = std::string(254, 'x') + lines[11];
  CodeplugImage read;
  PagerIdentity id;
  PagerConfig config;
  EXPECT_EQ(ReadText(JoinLines(lines), read, id, config), 0x21);
}

// Spaces at the end of the path are dropped and a separator is added only if there is none. The
// backup name swaps the extension for .SAV or adds it, looking for the dot in the file name only:
// in C:\A.B\NOEXT the directory's dot doesn't count. A name that already ends in .SAV is its own
// backup name.
TEST(ArchiveNames, FullAndBackupNames) {
  struct {
    const char* path;
    const char* name;
    const char* full;
    const char* backup;
  } cases[] = {
      {"C:\\VANTIC\\ARCH   ", "UNIT7", "C:\\VANTIC\\ARCH\\UNIT7", "C:\\VANTIC\\ARCH\\UNIT7.SAV"},
      {"C:\\ARCH\\", "UNIT7.SAV", "C:\\ARCH\\UNIT7.SAV", "C:\\ARCH\\UNIT7.SAV"},
      {"C:\\A.B\\", "UNIT7.OLD", "C:\\A.B\\UNIT7.OLD", "C:\\A.B\\UNIT7.SAV"},
      {"C:\\A.B", "NOEXT", "C:\\A.B\\NOEXT", "C:\\A.B\\NOEXT.SAV"},
      {"/tmp/arch/", "X", "/tmp/arch/X", "/tmp/arch/X.SAV"},
  };
  for (const auto& c : cases) {
    char full[128], backup[128];
    ArchiveFullName(c.path, c.name, full, sizeof full);
    // Built from the full name just made, so an error in the first shows up in both.
    ArchiveBackupName(full, backup, sizeof backup);
    EXPECT_STREQ(full, c.full);
    EXPECT_STREQ(backup, c.backup);
  }
}

}  // namespace
