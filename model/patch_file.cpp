// The optional firmware patch file of a pager revision: S1 records whose data fill the 22-byte
// patch slot. Any unsound record makes the whole file count as absent.
#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/pager_config.h"
#include "platform/dos.h"
#include "ui/text.h"

namespace {

constexpr int kPatchBytes = 22;
constexpr int kLineBytes = 600;

struct PatchRecord {
  int address;
  int count;  // data bytes
  uint8_t data[kPatchBytes];
};

// Checks one S1 line and takes its data. False when a character is not a hex digit, its length
// or checksum is wrong or it carries more data than the slot holds.
bool ParseS1(const char* line, PatchRecord& record) {
  const int length = static_cast<int>(strlen(line));
  if (length < 4) return false;
  const int countField = CheckedHexByte(line + 2);
  const int data = countField - 3;
  if (countField < 0 || data < 0 || length != 2 * data + 10) return false;
  if (data > kPatchBytes) return false;
  const int high = CheckedHexByte(line + 4);
  const int low = CheckedHexByte(line + 6);
  if (high < 0 || low < 0) return false;
  int sum = countField + high + low;
  for (int i = 0; i < data; ++i) {
    const int byte = CheckedHexByte(line + 8 + 2 * i);
    if (byte < 0) return false;
    record.data[i] = static_cast<uint8_t>(byte);
    sum += byte;
  }
  const int checksum = CheckedHexByte(line + 8 + 2 * data);
  if (checksum < 0 || ((~sum) & 0xFF) != checksum) return false;
  record.address = high * 256 + low;
  record.count = data;
  return true;
}

}  // namespace

void PatchFileName(const PagerIdentity& identity, char* name, int size) {
  const char* revision = identity.RevisionText.c_str();
  while (*revision == ' ') ++revision;
  snprintf(name, static_cast<size_t>(size), "PA%s.%02X", revision,
           static_cast<unsigned>(identity.ConfigPagerType));
}

int PatchFile(uint8_t out[22]) {
  char name[32];
  PatchFileName(Shared.identity, name, sizeof name);
  FILE* file = DosOpen(name, "r");
  if (!file) return 0;

  // At most 22 data bytes in all, so a sound file has at most 22 records that carry data.
  PatchRecord records[kPatchBytes + 1];
  int recordCount = 0;
  int total = 0;
  bool sound = true;
  char line[kLineBytes];
  for (;;) {
    int last = ReadLine(file, line, kLineBytes);
    TrimRight(line);
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == ' ')) line[--n] = '\0';
    if (line[0] == 'S' && line[1] == '1') {
      PatchRecord record;
      if (!ParseS1(line, record) || total + record.count > kPatchBytes) {
        sound = false;
        break;
      }
      total += record.count;
      if (record.count > 0) records[recordCount++] = record;
    }
    if (last == EOF) break;
  }
  fclose(file);
  if (!sound || recordCount == 0) return 0;

  int lowest = records[0].address;
  for (int i = 1; i < recordCount; ++i)
    if (records[i].address < lowest) lowest = records[i].address;
  // Every byte must land inside the slot; a file that would place data elsewhere is ignored.
  uint8_t buffer[kPatchBytes] = {};
  int length = 0;
  for (int i = 0; i < recordCount; ++i) {
    const int at = records[i].address - lowest;
    if (at + records[i].count > kPatchBytes) return 0;
    memcpy(buffer + at, records[i].data, static_cast<size_t>(records[i].count));
    if (at + records[i].count > length) length = at + records[i].count;
  }
  if (!memchr(buffer, '9', static_cast<size_t>(length))) return 0;
  memcpy(out, buffer, static_cast<size_t>(length));
  return length;
}
