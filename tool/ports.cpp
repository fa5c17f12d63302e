// The ports command.
#include "tool/ports.h"

#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "link/transport.h"
#include "platform/host_settings.h"
#include "platform/serial.h"
#include "platform/serial_devices.h"
#include "settings/program_settings.h"
#include "settings/settings.h"
#include "tool/config_checks.h"
#include "tool/config_text.h"
#include "ui/messages.h"

namespace {

// Builds one row per serial device, optionally probes the rows, and prints them as text or JSON.
// PortsCommand drives this: CollectPorts fills in names, access and holder, Probe adds what
// answered, and the two printers only read the finished rows. Collecting has to come first,
// because the access and holder found there decide which listed devices a probe leaves alone. All
// probes share one port index, so devices are opened one after another. With --assign nothing is
// listed; a device is stored for a COM name instead.
constexpr const char* kProgram = "vantic-archive";
constexpr int64_t kProbeMicros = 1500000;  // a box echoes at once; a pager answers within this
constexpr int kProbePort = 0;              // the port index the devices are probed through

// What is known of one device.
struct PortRow {
  SerialDeviceInfo info;  // info.device always set; the rest when the kernel lists it
  bool listed = false;    // found under /sys/class/tty
  std::vector<std::string> coms;
  SerialFault access;  // kNone, kNoDevice or kPermission
  std::string holder;
  int holderPid = 0;
  bool held = false;
  bool probed = false;
  std::string probe;  // what the probe found
  // Set only for an echoed answer of 32 to 36. A value of -1 therefore also covers a box without a
  // pager, an unknown type and a device that was not probed.
  int pagerType = -1;
  SerialFault failure;  // why the probe could not open it, or the line hung up
  int openStatus = kSerialOk;
};

// Compares the spellings first and the resolved paths second, so a by-id link and the node it
// points to count as one device. An empty resolved path is no match; otherwise two absent devices
// would look the same.
bool SameDevice(const PortRow& row, const std::string& device) {
  if (row.info.device == device || (!row.info.byId.empty() && row.info.byId == device)) {
    return true;
  }
  const std::string real = SerialRealDevice(device);
  return !real.empty() && real == SerialRealDevice(row.info.device);
}

std::string Describe(const PortRow& row) {
  const SerialDeviceInfo& i = row.info;
  if (i.usb) {
    std::string text = "USB adapter: " + i.vendor + " " + i.product + " (" + i.usbId;
    if (!i.serial.empty()) text += ", serial " + i.serial;
    // The parenthesis opened above is closed on both branches: without a driver the text ends in
    // ")", with one it ends in "), " and the driver's name.
    return text + (i.driver.empty() ? ")" : "), " + i.driver);
  }
  if (row.listed) return "serial port" + (i.driver.empty() ? "" : ", " + i.driver);
  const std::string real = SerialRealDevice(i.device);
  if (real.rfind("/dev/pts/", 0) == 0) return "pseudo-terminal " + real;
  return real.empty() ? "mapped, not present" : "mapped device " + real;
}

// The fault's text without the device name in front of it.
std::string FaultWords(const SerialFault& fault) {
  const std::string text = SerialFaultText(fault);
  const std::string lead = fault.device + ": ";
  // A search limited to position 0 can only match at the start, so this is a prefix test. A text
  // that does not begin with the device name is returned whole.
  return text.rfind(lead, 0) == 0 ? text.substr(lead.size()) : text;
}

// The devices: those named, else every one the kernel lists and every one a COM name is
// mapped to; each with its COM names, its access and its holder.
std::vector<PortRow> CollectPorts(const std::vector<std::string>& named) {
  std::vector<PortRow> rows;
  const std::vector<SerialDeviceInfo> listed = SerialDevices();
  // The pointer returned leads into rows and is good only until the next add, which may move the
  // vector's elements.
  auto find = [&](const std::string& device) -> PortRow* {
    for (PortRow& row : rows) {
      if (SameDevice(row, device)) return &row;
    }
    return nullptr;
  };
  auto add = [&](const std::string& device) {
    PortRow row;
    row.info.device = device;
    // A device named through a link takes over the kernel's details of its target here; one that
    // matches nothing keeps empty details and listed stays false.
    for (const SerialDeviceInfo& info : listed) {
      PortRow candidate;
      candidate.info = info;
      if (SameDevice(candidate, device)) {
        row.info = info;
        row.listed = true;
      }
    }
    row.info.device = device;  // as it was named
    rows.push_back(row);
  };
  if (named.empty()) {
    for (const SerialDeviceInfo& info : listed) add(info.device);
  } else {
    // A device named twice gets two rows, and its COM names go to the first of them, because find
    // stops at the first match.
    for (const std::string& device : named) add(device);
  }
  for (int com = 0; com < kSerialPorts; ++com) {
    const std::string device = SerialDeviceName(com);
    PortRow* row = find(device);
    // A COM name that only has its default device counts where that device is listed.
    if (row == nullptr && named.empty() && !SerialDeviceNameSource(com).empty()) {
      add(device);
      // The push in add may have moved the rows, so the pointer is taken afresh from the new last
      // row.
      row = &rows.back();
    }
    if (row != nullptr) row->coms.push_back("COM" + std::to_string(com + 1));
  }
  for (PortRow& row : rows) {
    row.access = SerialDeviceAccess(row.info.device);
    // The holder is looked up only when the access check found no fault, so held and an access
    // problem never appear together in a row.
    row.held = row.access.cause == SerialCause::kNone &&
               SerialDeviceHolder(row.info.device, &row.holder, &row.holderPid);
  }
  return rows;
}

// The line the probe opens the port with: VANTIC.FIL's bit rate here (or --rate, or 4800),
// 8 data bits, no parity, 1 stop bit.
bool ProbeLine(const std::string& rate, LineSettings* line) {
  *line = LineSettings{4800, 'N', 8, 1};
  if (!rate.empty()) {
    for (char ch : rate) {
      // The length test looks at the whole string on each turn, so at most six digits pass and
      // atol below cannot overflow.
      if (!isdigit(static_cast<unsigned char>(ch)) || rate.size() > 6) {
        fprintf(stderr, "%s: --rate is a bit rate such as 4800\n", kProgram);
        return false;
      }
    }
    line->bitRate = atol(rate.c_str());
  } else if (access(kSettingsFileName, R_OK) == 0 && LoadSettings() == 0) {
    // atol yields 0 for text that does not start with a number; the 4800 set at the top then
    // stays.
    const long fileRate = atol(Settings.bitRate.c_str());
    if (fileRate > 0) line->bitRate = fileRate;
  }
  return true;
}

// Names the device for the shared index before opening, since the open is given only the index.
// Both ways out close the port, the failed open included, because even then a port object carrying
// the status comes back.
void Probe(PortRow& row, const LineSettings& line) {
  row.probed = true;
  SerialNameDevice(kProbePort, row.info.device);
  PagerPort* port = OpenSerialPortWith(kProbePort, line);
  if (port->status != kSerialOk) {
    row.openStatus = port->status;
    row.failure = SerialLastFault(kProbePort);
    row.probe = "cannot be opened: " + FaultWords(row.failure);
    ClosePagerPort(port);
    return;
  }
  const BoxProbe found = ProbeBox(port, kProbeByte, kProbeMicros);
  // The fault is copied before the close and judged before the answer: once the line has hung up,
  // a missing echo or answer says nothing about the box.
  const SerialFault lost = SerialLastFault(kProbePort);
  ClosePagerPort(port);
  if (lost.cause == SerialCause::kHungUp) {
    row.failure = lost;
    row.probe = FaultWords(lost);
  } else if (found.answer >= 0 && !found.echoed) {
    // Tested ahead of the type range, so that a device answering 33 without an echo is reported as
    // something unknown and not as a box with a type 33 pager.
    row.probe = "no echo, but something answers (" + std::to_string(found.answer) + ")";
  } else if (found.answer >= 32 && found.answer <= 36) {
    row.pagerType = found.answer;
    row.probe = "box with a type " + std::to_string(found.answer) + " pager";
  } else if (found.answer >= 0) {
    char text[80];
    snprintf(text, sizeof text, "box with a pager of unknown type (it answers 0x%02X)",
             found.answer);
    row.probe = text;
  } else {
    row.probe = found.echoed ? "box, no pager" : "no echo";
  }
}

std::string Joined(const std::vector<std::string>& words, const char* between) {
  std::string text;
  // The separator depends on whether any text is there yet: COM1 and COM3 with "," give
  // "COM1,COM3", and an empty list gives an empty string.
  for (const std::string& w : words) text += (text.empty() ? "" : between) + w;
  return text;
}

void PrintText(const std::vector<PortRow>& rows) {
  if (rows.empty()) printf("No serial ports found.\n");
  for (const PortRow& row : rows) {
    // The temporary strings behind these c_str() calls live until printf has returned, so they may
    // be passed directly.
    printf("%s  %s  %s\n", row.info.device.c_str(),
           row.coms.empty() ? "-" : Joined(row.coms, ",").c_str(), Describe(row).c_str());
    if (!row.info.byId.empty()) printf("  stable name: %s\n", row.info.byId.c_str());
    if (row.access.cause != SerialCause::kNone) {
      printf("  cannot be opened: %s\n", FaultWords(row.access).c_str());
    } else if (row.held) {
      printf("  busy: %s (pid %d) has it open\n",
             row.holder.empty() ? "a program" : row.holder.c_str(), row.holderPid);
    }
    if (row.probed) printf("  probe: %s\n", row.probe.c_str());
  }
}

void PrintJson(const std::vector<PortRow>& rows) {
  // An empty value becomes null, not "". The name is inserted as it is, so it must need no
  // escaping.
  auto field = [](const char* name, const std::string& value) {
    return std::string("\"") + name + "\": " + (value.empty() ? "null" : JsonString(value));
  };
  printf("[");
  for (size_t n = 0; n < rows.size(); ++n) {
    const PortRow& r = rows[n];
    std::vector<std::string> coms;
    // Each name is quoted before joining, because Joined puts in only the separators.
    for (const std::string& com : r.coms) coms.push_back(JsonString(com));
    std::vector<std::string> f = {
        field("device", r.info.device),
        "\"com\": [" + Joined(coms, ", ") + "]",
        "\"usb\": " + std::string(r.info.usb ? "true" : "false"),
        field("byId", r.info.byId),
        field("description", Describe(r)),
        field("vendor", r.info.vendor),
        field("product", r.info.product),
        field("usbId", r.info.usbId),
        field("serial", r.info.serial),
        field("driver", r.info.driver),
        "\"canOpen\": " + std::string(r.access.cause == SerialCause::kNone ? "true" : "false"),
        field("group", r.access.group),
        field("problem", r.access.cause == SerialCause::kNone ? "" : FaultWords(r.access)),
        field("holder", r.held ? (r.holder.empty() ? "?" : r.holder) : ""),
        "\"holderPid\": " + (r.held ? std::to_string(r.holderPid) : std::string("null")),
        field("probe", r.probe),
        "\"pagerType\": " + (r.pagerType >= 0 ? std::to_string(r.pagerType) : "null"),
    };
    // The comma goes in front of every row but the first, which leaves none after the last; with
    // no rows the output is just "[]".
    printf("%s\n  {%s}", n == 0 ? "" : ",", Joined(f, ", ").c_str());
  }
  printf("%s]\n", rows.empty() ? "" : "\n");
}

// COM1..COM4 (any case, a colon after it allowed) as its key; "" when it is none.
std::string ComKey(const std::string& name) {
  std::string key = name;
  if (!key.empty() && key.back() == ':') key.pop_back();
  // The length test comes first, so key[3] exists when it is read. For example "com3:" loses its
  // colon, passes with '3' and is returned as "COM3".
  if (key.size() != 4 || strncasecmp(key.c_str(), "COM", 3) != 0 || key[3] < '1' || key[3] > '4') {
    return "";
  }
  return "COM" + key.substr(3);
}

// All checks come before the write, so a refusal leaves the settings as they were. A device of "-"
// is stored as an empty value.
int Assign(const std::string& com, const std::vector<std::string>& files) {
  const std::string key = ComKey(com);
  if (key.empty()) {
    fprintf(stderr, "%s: --assign takes COM1, COM2, COM3 or COM4, not %s\n", kProgram, com.c_str());
    return 2;
  }
  if (files.size() != 1) {
    fprintf(stderr, "%s: ports --assign %s takes the one device to assign (- for none)\n", kProgram,
            key.c_str());
    return 2;
  }
  std::string device = files[0];
  if (device == "-") {
    device.clear();
  } else {
    // The setting is used later from other directories, so a relative name is made absolute: ttyS0
    // given in /dev becomes /dev/ttyS0.
    if (device[0] != '/') {
      // With a null buffer getcwd allocates the result itself, hence the free below, which also
      // accepts the null of a failed call.
      char* cwd = getcwd(nullptr, 0);
      device = std::string(cwd != nullptr ? cwd : ".") + "/" + device;
      free(cwd);
    }
    if (SerialRealDevice(device).empty()) {
      fprintf(stderr, "%s: %s: no such device; nothing written\n", kProgram, device.c_str());
      return 2;
    }
    // A USB adapter by the name that stays when it is plugged in again or elsewhere.
    for (const SerialDeviceInfo& info : SerialDevices()) {
      PortRow row;
      row.info = info;
      // Only a USB adapter with a by-id name is replaced; other devices are stored under the path
      // given.
      if (info.usb && !info.byId.empty() && SameDevice(row, device)) device = info.byId;
    }
  }
  std::string error;
  if (!WriteHostSetting(key, device, &error)) {
    fprintf(stderr, "%s: %s; nothing written\n", kProgram, error.c_str());
    return 2;
  }
  printf("%s = %s (in %s)\n", key.c_str(), device.empty() ? "(none)" : device.c_str(),
         HostSettingsUserFile().c_str());
  const std::string variable = "VANTIC_" + key;
  const char* set = getenv(variable.c_str());
  // The setting has been written by now, so a variable that is also set only brings a warning and
  // the status stays 0.
  if (set != nullptr && set[0] != '\0') {
    fprintf(stderr, "%s: %s=%s is set here and still names %s's device\n", kProgram,
            variable.c_str(), set, key.c_str());
  }
  return 0;
}

}  // namespace

int PortsCommand(const Arguments& a) {
  for (const std::string& problem : HostSettingsProblems()) {
    fprintf(stderr, "%s: %s (ignored)\n", kProgram, problem.c_str());
  }
  if (a.Has("--assign")) {
    if (a.Has("--probe")) {
      fprintf(stderr, "%s: ports takes --assign or --probe, not both\n", kProgram);
      return 2;
    }
    return Assign(a.Value("--assign"), a.files);
  }
  std::vector<PortRow> rows = CollectPorts(a.files);
  int status = 0;
  if (a.Has("--probe")) {
    LineSettings line;
    // A bad rate ends the command before any device is opened.
    if (!ProbeLine(a.Value("--rate"), &line)) return 2;
    for (PortRow& row : rows) {
      // Of the ports listed, only those free to open; a device named is always tried.
      if (a.files.empty() && (row.access.cause != SerialCause::kNone || row.held)) continue;
      Probe(row, line);
      if (row.failure.cause != SerialCause::kNone) {
        // A failed probe of a merely listed port shows in its row but leaves the status alone;
        // only a device the user named raises it to 2.
        if (!a.files.empty()) {
          fprintf(stderr, "%s: %s\n%s: %s\n", kProgram,
                  MessageText(SerialErrorMessage(row.openStatus)).c_str(), kProgram,
                  SerialFaultText(row.failure).c_str());
          status = 2;
        }
      } else if (row.pagerType < 0 && status == 0) {
        // An earlier 2 is not lowered. If the first named device cannot be opened and the second
        // has no pager, the result is 2, and in the other order it goes from 1 to 2.
        status = 1;
      }
    }
  } else if (a.Has("--rate")) {
    fprintf(stderr, "%s: --rate is the bit rate of --probe\n", kProgram);
    return 2;
  }
  if (a.Has("--json")) {
    PrintJson(rows);
  } else {
    PrintText(rows);
  }
  return status;
}
