// The archive file format: the comment lines, the S0 header record with the pager identity, the
// image as S1 records and the S9 end record; the writer and the reader rules.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/pager_models.h"
#include "ops/archive_file.h"
#include "ui/text.h"

namespace {

constexpr int kImageRecords = kImageBytes / kArchiveRecordBytes;  // 48
constexpr uint8_t kModelTag[3] = {0x51, 0x56, 0x37};              // "QV7"
constexpr const char* kEndRecord = "S9030000FC";
// An older header holds no identity but the memory size (character 31) and is this long at
// least, its line end counted.
constexpr int kOlderHeaderLength = 34;
constexpr int kHeaderLength = 20;  // "S0" count address language tag memory type
constexpr uint8_t kOlderHeaderType = 0x20;
constexpr uint16_t kHighestLanguage = 4;
constexpr uint8_t kKoreanRomType = 0x23;
constexpr uint8_t kThaiRomType = 0x22;
constexpr int kThaiPromptByte = 113;
constexpr int kThaiPromptCode = 18;  // bits 7..2 of byte 113

// Writes one record: type, count, the address and data bytes, the checksum.
bool WriteRecord(FILE* file, char type, uint16_t address, const uint8_t* data, int count) {
  const int recordCount = count + 3;
  unsigned sum = recordCount + (address >> 8) + (address & 0xFF);
  for (int i = 0; i < count; ++i) sum += data[i];
  char hex[2 * 255 + 1];
  BytesToHex(data, count, hex);
  return fprintf(file, "S%c%02X%04X%s%02X\n", type, recordCount, address, hex, ~sum & 0xFF) > 0;
}

// One S1 record as read, its data kept until the lowest address of the file is known.
struct ImageRecord {
  int address;
  std::vector<uint8_t> data;
};

// What a file's header lines say about the pager.
struct HeaderValues {
  bool seen = false;
  uint16_t language = 0;
  uint16_t memorySizeK = 0;
  bool setLargeMemory = false;  // the tag was there: the large-memory flag follows the size
  bool largeMemory = false;
  uint8_t configPagerType = 0;
};

// Reads an S1 line (printable characters only) into record. False when it is malformed.
bool ParseImageRecord(const char* line, ImageRecord& record) {
  const int length = static_cast<int>(strlen(line));
  if (length < 4) return false;
  const int count = CheckedHexByte(line + 2);
  const int n = count - 3;
  if (count < 0 || n < 0 || length != 2 * n + 10) return false;
  const int hi = CheckedHexByte(line + 4);
  const int lo = CheckedHexByte(line + 6);
  if (hi < 0 || lo < 0) return false;
  unsigned sum = count + hi + lo;
  record.address = hi * 256 + lo;
  record.data.resize(n);
  for (int i = 0; i < n; ++i) {
    const int byte = CheckedHexByte(line + 8 + 2 * i);
    if (byte < 0) return false;
    record.data[i] = static_cast<uint8_t>(byte);
    sum += byte;
  }
  const int checksum = CheckedHexByte(line + 8 + 2 * n);
  return checksum >= 0 && checksum == static_cast<int>(~sum & 0xFF);
}

// Reads an S0 line as read (rawLength counts its line end) into header. False when broken.
bool ParseHeader(const char* line, int rawLength, HeaderValues& header) {
  const int length = static_cast<int>(strlen(line));
  if (length < 10) return false;
  const int language = CheckedHexByte(line + 8);
  if (language < 0 || language > kHighestLanguage) return false;
  header.seen = true;
  header.language = static_cast<uint16_t>(language);
  if (line[3] == '9') {
    if (length < kHeaderLength) return false;
    const int memory = CheckedHexByte(line + 16);
    const int type = CheckedHexByte(line + 18);
    if (memory < 0 || type < 0) return false;
    header.memorySizeK = static_cast<uint16_t>(memory);
    if (line[15] == '7') {
      header.setLargeMemory = true;
      header.largeMemory = memory >= 32;
    }
    header.configPagerType = static_cast<uint8_t>(type);
    return true;
  }
  if (rawLength < kOlderHeaderLength) return false;
  header.memorySizeK = line[31] == '2' ? 2 : 8;
  header.setLargeMemory = true;
  header.largeMemory = false;
  header.configPagerType = kOlderHeaderType;
  return true;
}

}  // namespace

int WriteArchiveRecords(FILE* file, const char* const* comment, const CodeplugImage& image,
                        const PagerIdentity& identity) {
  bool ok = true;
  for (int i = 0; i < kArchiveCommentLines; ++i) {
    const char* line = comment[i] != nullptr ? comment[i] : "";
    // A comment line must not read as a record: the reader takes every "S0" and "S1" line.
    const bool looksLikeRecord = line[0] == 'S' && (line[1] == '0' || line[1] == '1');
    if (fprintf(file, "%s%s\n", looksLikeRecord ? " " : "", line) < 0) ok = false;
  }
  const uint8_t header[6] = {static_cast<uint8_t>(identity.PagerLanguage),
                             kModelTag[0],
                             kModelTag[1],
                             kModelTag[2],
                             static_cast<uint8_t>(identity.MemorySizeK),
                             identity.ConfigPagerType};
  if (!WriteRecord(file, '0', 0, header, 6)) ok = false;
  for (int r = 0; r < kImageRecords; ++r) {
    const int address = r * kArchiveRecordBytes;
    if (!WriteRecord(file, '1', static_cast<uint16_t>(address), image.bytes + address,
                     kArchiveRecordBytes)) {
      ok = false;
    }
  }
  if (fprintf(file, "%s\n", kEndRecord) < 0) ok = false;
  return ok && !ferror(file) ? 0 : -1;
}

int ReadArchiveRecords(FILE* file, CodeplugImage& image, PagerIdentity& identity,
                       PagerConfig& config) {
  std::vector<ImageRecord> records;
  HeaderValues header;
  int base = -1;
  int total = 0;
  bool imageLines = false;
  bool endRecord = false;
  char line[kArchiveLineBytes + 1];
  for (;;) {
    const int last = ReadLine(file, line, sizeof line);
    if (last == EOF && line[0] == '\0') break;
    const int rawLength = static_cast<int>(strlen(line)) + (last == '\n' ? 1 : 0);
    if (line[0] == 'S' && line[1] == '1') {
      imageLines = true;
      KeepPrintable(line);
      ImageRecord record;
      if (!ParseImageRecord(line, record)) return 0;
      total += static_cast<int>(record.data.size());
      if (total > kImageBytes) return 0;
      if (base < 0 || record.address < base) base = record.address;
      if (!record.data.empty()) records.push_back(std::move(record));
    } else if (line[0] == 'S' && line[1] == '0') {
      if (!ParseHeader(line, rawLength, header)) return 0;
    } else if (line[0] == 'S' && line[1] == '9') {
      // The end record: a record of its own form without data. A broken one is ignored, as
      // every other line is.
      KeepPrintable(line);
      ImageRecord end;
      if (ParseImageRecord(line, end) && end.data.empty()) endRecord = true;
    }
    if (last == EOF) break;
  }
  if (!imageLines) return 0;
  // A file without its end record that stops before the image does was cut short (a copy
  // interrupted, a disk pulled out): its records would replace only part of the image.
  if (!endRecord && total < kImageBytes) return 0;

  uint8_t work[kArchiveWorkBytes] = {};
  for (const ImageRecord& record : records) {
    const int offset = record.address - base;
    if (offset + static_cast<int>(record.data.size()) > kArchiveWorkBytes) return 0;
    memcpy(work + offset, record.data.data(), record.data.size());
  }
  CodeplugImage loaded = image;
  memcpy(loaded.bytes, work, total);

  PagerIdentity id = identity;
  if (header.seen) {
    id.PagerLanguage = header.language;
    id.MemorySizeK = header.memorySizeK;
    if (header.setLargeMemory) id.LargeMemory = header.largeMemory;
  }
  return AdoptArchiveImage(loaded, id, image, identity, config);
}

int AdoptArchiveImage(const CodeplugImage& loaded, PagerIdentity id, CodeplugImage& image,
                      PagerIdentity& identity, PagerConfig& config) {
  id.ConfigPagerType = loaded.bytes[1];
  if (id.ConfigPagerType == kKoreanRomType) {
    id.PagerLanguage = kLanguageKorean;
  } else if (id.ConfigPagerType == kThaiRomType &&
             (loaded.bytes[kThaiPromptByte] >> 2) == kThaiPromptCode) {
    id.PagerLanguage = kLanguageThai;
  }
  const int result = static_cast<int8_t>(id.ConfigPagerType);
  // Only the pager types this program knows can be decoded.
  if (result < 0 || !KnownPagerType(static_cast<uint16_t>(result))) return 0;

  bool defaultCannedAddresses = false;
  if (id.PagerLanguage == kLanguageTraditionalChinese) {
    id.DefaultCannedStart.Set("3321");
    id.DefaultCannedEnd.Set("3F7E");
  } else if (id.PagerLanguage == kLanguageSimplifiedChinese) {
    id.DefaultCannedStart.Set("7821");
    id.DefaultCannedEnd.Set("7D47");
  } else {
    defaultCannedAddresses = true;
  }
  image = loaded;
  identity = id;
  if (defaultCannedAddresses) {
    config.CannedMsgsStartAddress.Set("0000");
    config.CannedMsgsEndAddress.Set("0000");
  }
  return result;
}

void ArchiveFullName(const char* archivePath, const char* name, char* fullName, int size) {
  char path[256];
  snprintf(path, sizeof path, "%s", archivePath != nullptr ? archivePath : "");
  TrimRight(path);
  const size_t n = strlen(path);
  const bool separator = n > 0 && (path[n - 1] == '\\' || path[n - 1] == '/');
  snprintf(fullName, size, "%s%s%s", path, separator ? "" : "\\", name != nullptr ? name : "");
}

void ArchiveBackupName(const char* fullName, char* backupName, int size) {
  const char* file = fullName;
  for (const char* p = fullName; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') file = p + 1;
  }
  const char* dot = strrchr(file, '.');
  const int keep = static_cast<int>((dot != nullptr ? dot : file + strlen(file)) - fullName);
  snprintf(backupName, size, "%.*s.SAV", keep, fullName);
}
