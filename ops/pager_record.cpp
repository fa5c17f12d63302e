// Backups, the read back and the operations log of the program flows.
#include "ops/pager_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "link/transport.h"
#include "model/image_layout.h"
#include "model/pager_models.h"
#include "ops/archive_file.h"
#include "ops/sha256.h"
#include "platform/dos.h"
#include "platform/host_settings.h"
#include "platform/record_file.h"
#include "platform/serial.h"
#include "settings/program_settings.h"
#include "ui/feedback.h"
#include "ui/messages.h"

// ProgramSequentialStep copies this, sets verify for its own run and then puts the copy back, so a
// change made for one run must not outlive it.
ProgramGuards Guards;
// Ambient labels for the log. A non-empty operation here overrides the one in the record, which is
// how a sequential run is logged as "sequential" although it goes through the ordinary program
// flow.
RecordContext Recording;
ProgramRecord LastProgram;
void (*RecordProblem)(const char* brief, const std::string& reason) = nullptr;

namespace {

constexpr const char* kBackupExtension = ".ARC";
// The width is fixed, 8 date digits, T, 9 time digits and Z, so ListBackups can cut the time out
// by position and sort it as text.
constexpr size_t kTimeWidth = 19;  // 20270103T123456789Z
constexpr const char* kLogName = "vantic-log.jsonl";

// A problem with the records is said once a run: the operation's own result stands.
void SayOnce(const char* brief, const std::string& reason) {
  static bool said = false;
  // Without a handler nothing is marked as said, so the first problem after one is installed is
  // still reported.
  if (said || RecordProblem == nullptr) return;
  said = true;
  RecordProblem(brief, reason);
}

// The serial number as a part of a file name: letters and digits, anything else '_'.
std::string NamePart(const std::string& serial) {
  std::string part;
  // A hyphen also becomes '_', which lets ListBackups take the first hyphen of a file name as the
  // end of the serial. Applying this twice changes nothing, so a name part can be passed in again
  // as a serial.
  for (unsigned char ch : serial) part += isalnum(ch) ? static_cast<char>(ch) : '_';
  return part.empty() ? "NOSERIAL" : part;
}

// A setting that is present but empty counts as missing and gives the fallback.
std::string Folder(const char* key, const std::string& fallback) {
  std::string value;
  if (FindHostSetting(key, &value) && !value.empty()) return value;
  return fallback;
}

// ListBackups sorts oldest first, so the excess is removed from the front. The size is compared
// before subtracting because the difference is unsigned and would wrap.
void PruneBackups(const std::string& serial) {
  std::vector<BackupEntry> kept = ListBackups(serial);
  const size_t excess = kept.size() > kBackupsKept ? kept.size() - kBackupsKept : 0;
  for (size_t i = 0; i < excess; ++i) std::filesystem::remove(kept[i].path);
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20 || ch >= 0x7F) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", ch);
      out += escaped;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out + "\"";
}

// The value must already be JSON: text goes through Json first, while null, numbers, arrays and
// objects are passed bare.
std::string Field(const char* name, const std::string& jsonValue) {
  return std::string("\"") + name + "\":" + jsonValue;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // All-blank text has to leave here, since substr throws when its start is npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The verdict's text: the catalogue's, or what a status of the flows means.
std::string VerdictText(int status) {
  switch (status) {
    case 0:
      return "done";
    case kStatusNotProgrammed:
      return "not programmed";
    case kStatusBackupFailed:
      return "the image read could not be backed up; nothing written";
    case kStatusWrongSerial:
      return "the pager's serial number is not the one expected; nothing written";
    case kStatusDryRun:
      return "dry run; nothing written";
    case kStatusOtherType:
      return "the image is of another pager type than the pager's; nothing written";
    case kStatusVerifyFailed:
      return "the image read back differs from the image sent";
    default:
      return MessageText(status);
  }
}

// The bytes a read back found other than sent: [[offset, sent, read], ...].
std::string Differences(int status) {
  // LastProgram is global and not tied to this record, so its list is used only when the status
  // says that the read back differed.
  if (status != kStatusVerifyFailed) return "[]";
  std::string list;
  for (const ProgramRecord::Difference& d : LastProgram.differences) {
    list += (list.empty() ? "[" : ",[") + std::to_string(d.offset) + "," + std::to_string(d.sent) +
            "," + std::to_string(d.read) + "]";
  }
  return "[" + list + "]";
}

std::string HashOf(const CodeplugImage* image) {
  return image == nullptr ? "null" : Json(Sha256Hex(image->bytes, kImageBytes));
}

}  // namespace

std::string BackupFolder() {
  return Folder("backups", UserStateFolder() + "/backups");
}

std::string OperationsLogFile() {
  return Folder("log", UserStateFolder()) + "/" + kLogName;
}

// Unprintable bytes turn into blanks before trimming, so a serial field holding nothing printable
// gives an empty string, which callers treat as no serial number.
std::string ImageSerialNumber(const CodeplugImage& image) {
  std::string serial;
  for (char ch : ImageText(image.bytes, &PagerConfig::SerialNumber)) {
    serial += ch >= 0x20 && ch < 0x7F ? ch : ' ';
  }
  return Trimmed(serial);
}

bool SaveBackup(const CodeplugImage& image, const PagerIdentity& identity,
                const std::string& replacedBy, std::string* name, std::string* error) {
  const std::string folder = BackupFolder();
  if (!MakeFolders(folder, error)) return false;
  // The clock is read once so that the file name and the comment inside the file carry the same
  // moment.
  const int64_t now = RecordMillisNow();
  const std::string serial = ImageSerialNumber(image);
  const std::string stem = folder + "/" + NamePart(serial) + "-" + CompactTimeUtc(now);
  std::string lines[kArchiveCommentLines];
  lines[0] = " Backup of pager " + (serial.empty() ? std::string("(no serial number)") : serial) +
             ", read " + IsoTimeUtc(now);
  lines[1] = (" before it was programmed with " + replacedBy).substr(0, kArchiveCommentWidth);
  const char* comment[kArchiveCommentLines];
  // These pointers refer into lines, which must stay unchanged until the records are written.
  for (int i = 0; i < kArchiveCommentLines; ++i) comment[i] = lines[i].c_str();

  std::string temp;
  // The backup is written under a temporary name first, so a partly written file never carries a
  // backup's name.
  FILE* file = DosCreateTempFile((stem + kBackupExtension).c_str(), &temp);
  bool ok = file != nullptr;
  if (ok) {
    ok = WriteArchiveRecords(file, comment, image, identity) == 0;
    // Commit and close run even after a failed write, and a failure of either one also fails the
    // backup.
    if (DosCommit(file) != 0) ok = false;
    if (fclose(file) != 0) ok = false;
  }
  // The complete file takes the first free name: a second backup of the same pager within one
  // millisecond (another workstation sharing the folder) gets -2, -3, ..., and none replaces
  // another.
  std::string path = stem + kBackupExtension;
  bool placed = false;
  // A true return with placed still false means the name is taken, and the next one is tried: the
  // plain stem, then -2, then -3. A false return ends the loop as a failure.
  for (int n = 2; ok && !placed; ++n) {
    if (PlaceNewFile(DosHostPath(temp.c_str()), path, &placed)) {
      if (!placed) path = stem + "-" + std::to_string(n) + kBackupExtension;
    } else {
      ok = false;
    }
  }
  if (!placed) {
    if (file != nullptr) DosDelete(temp.c_str());
    *error = path + ": the backup cannot be written";
    return false;
  }
  *name = path;
  // Pruning waits until the new file is in place, so a failed backup costs no older one. NOSERIAL
  // is passed for a blank serial because an empty string would make ListBackups return every
  // pager's files.
  PruneBackups(serial.empty() ? "NOSERIAL" : NamePart(serial));
  return true;
}

std::vector<BackupEntry> ListBackups(const std::string& serial) {
  std::vector<BackupEntry> found;
  std::error_code failed;
  // With the error code given, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(BackupFolder(), failed)) {
    // SERIAL-TIME.ARC, or SERIAL-TIME-N.ARC for the second and later of one millisecond.
    const std::string file = entry.path().filename().string();
    const size_t dash = file.find('-');
    // This can wrap for a very short name; the length test below comes before the first use of it
    // and rejects such names.
    const size_t extension = file.size() - strlen(kBackupExtension);
    if (dash == std::string::npos ||
        file.size() < dash + 1 + kTimeWidth + strlen(kBackupExtension) ||
        file.substr(extension) != kBackupExtension || !entry.is_regular_file()) {
      continue;
    }
    BackupEntry backup = {entry.path().string(), file.substr(0, dash),
                          file.substr(dash + 1, kTimeWidth)};
    // For A12-20270103T123456789Z-2.ARC the dash is at 3 and the extension at 25, so rest is the 2
    // characters from 23, "-2", and the sequence becomes 2.
    const std::string rest = file.substr(dash + 1 + kTimeWidth, extension - dash - 1 - kTimeWidth);
    if (backup.time.back() != 'Z' || (!rest.empty() && rest[0] != '-')) continue;
    if (!rest.empty()) backup.sequence = atoi(rest.c_str() + 1);
    if (!serial.empty() && backup.serial != NamePart(serial)) continue;
    found.push_back(backup);
  }
  std::sort(found.begin(), found.end(), [](const BackupEntry& a, const BackupEntry& b) {
    // Sequences compare as numbers, so -10 follows -2.
    return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
  });
  return found;
}

void LogOperation(const OperationRecord& record) {
  const PagerConfig& c = Shared.config;
  const PagerIdentity& id = Shared.identity;
  const int64_t now = RecordMillisNow();
  // The image after the operation is preferred for the serial number; with neither image the
  // serial is logged as null.
  const CodeplugImage* pager = record.after != nullptr ? record.after : record.before;
  std::string codes;
  for (int i = 0; i < 4; ++i) {
    codes += (i == 0 ? "" : ",") + Json(Trimmed(c.Code[i].c_str()));
  }
  const std::string operation =
      Recording.operation.empty() ? record.operation : Recording.operation;
  const std::string port = SerialDeviceName(PagerPortIndex(Settings.comPort.c_str()));
  // When only the hash of the earlier image was kept, that hash is logged in place of one computed
  // here.
  const std::string line =
      "{" + Field("time", Json(IsoTimeUtc(record.startedMillis))) + "," +
      Field("host", Json(RecordHostName())) + "," + Field("user", Json(RecordUserName())) + "," +
      Field("program", Json(Recording.program)) + "," + Field("version", Json(kProgramVersion)) +
      "," + Field("operation", Json(operation)) + "," + Field("port", Json(port)) + "," +
      Field("rate", Json(Trimmed(Settings.bitRate.c_str()))) + "," +
      Field("pager_type", id.PagerType == kNoPagerType ? "null" : std::to_string(id.PagerType)) +
      "," + Field("serial", pager == nullptr ? "null" : Json(ImageSerialNumber(*pager))) + "," +
      Field("inventory", Json(Trimmed(c.InventoryControlNumber.c_str()))) + "," +
      Field("codes", "[" + codes + "]") + "," + Field("source", Json(Recording.source)) + "," +
      Field("image_before", record.before == nullptr && !record.beforeHash.empty()
                                ? Json(record.beforeHash)
                                : HashOf(record.before)) +
      "," + Field("image_after", HashOf(record.after)) + "," +
      Field("backup", record.backup.empty() ? "null" : Json(record.backup)) + "," +
      Field("verdict", "{" + Field("code", std::to_string(record.status)) + "," +
                           Field("text", Json(VerdictText(record.status))) + "}") +
      "," + Field("differences", Differences(record.status)) + "," +
      Field("duration_ms", std::to_string(now - record.startedMillis)) + "}";
  std::string error;
  // A failed append is only reported, so logging never changes the operation's status.
  if (!AppendRecordLine(OperationsLogFile(), line, &error)) {
    SayOnce("The log cannot be written", error);
  }
}
