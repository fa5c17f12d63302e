// A configuration's text, and a configuration built from a text.
#include "tool/config_build.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "freq/config_tuning.h"
#include "model/image_layout.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "ops/archive_file.h"
#include "tool/config_checks.h"
#include "tool/tool_screens.h"
#include "ui/message_codes.h"
#include "ui/messages.h"
#include "ui/text.h"

namespace {

constexpr const char* kArchiveScreen = "Archive";
constexpr const char* kPagerScreen = "Pager";
constexpr const char* kImageScreen = "Image";
constexpr const char* kNotShown = "(not shown)";
constexpr const char* kModelFeatures = "Model Features";

constexpr const char* kRomNames[] = {"Latin", "Traditional Chinese", "Simplified Chinese", "Thai",
                                     "Korean"};
constexpr int kRomCount = sizeof kRomNames / sizeof kRomNames[0];

ScreenSettingList gList;  // the screen described last

// What keeps a text from being built: a line (its number), a screen whose leaving checks found a
// blocking problem, or neither; and its message.
struct Fault {
  int line = 0;
  std::string screen;
  std::string message;
  std::string what;  // the message without the line and the setting it names
};
using Faults = std::vector<Fault>;

// brief: the fault said without the value, for the line kept in an exported text.
void Refuse(Faults& faults, const SettingLine& line, const std::string& what,
            const std::string& brief = "") {
  faults.push_back(
      {line.lineNumber, "",
       "line " + std::to_string(line.lineNumber) + ": " + SettingKey(line) + ": " + what,
       brief.empty() ? what : brief});
}

void Refuse(Faults& faults, const std::string& what) {
  faults.push_back({0, "", what, what});
}

bool Same(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

SettingLine Line(const std::string& screen, const std::string& field, const std::string& value,
                 bool quoted = false) {
  SettingLine line;
  line.screen = screen;
  line.field = field;
  line.value = value;
  line.quoted = quoted;
  return line;
}

// The value as a line writes it (a password scrambled).
std::string Quote(const SettingLine& line) {
  return FormatValue(line, false);
}

std::string ShownValue(const ScreenSetting& setting) {
  char text[kSettingValueBytes];
  SettingValueText(setting, text, sizeof text);
  return text;
}

int FindSetting(const ScreenSettingList& list, const std::string& field) {
  for (int k = 0; k < list.count; ++k) {
    if (Same(list.items[k].name.c_str(), field)) return k;
  }
  return -1;
}

// What a setting takes, for a refusal.
std::string AllowedText(const ScreenSetting& setting) {
  if (setting.choices == nullptr) return setting.allowed != nullptr ? setting.allowed : "";
  std::string text = "one of ";
  for (int k = 0; k < setting.choiceCount; ++k) {
    char choice[kSettingValueBytes];
    snprintf(choice, sizeof choice, "%s", setting.choices[k]);
    std::string trimmed = choice;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    text += (k == 0 ? "" : ", ") + trimmed;
  }
  return text;
}

constexpr char kCtrlZ = 0x1A;  // the end of a DOS text file
constexpr int kTypeByte = 1;   // the image byte of the pager type

// A comment line as an archive keeps it and the reader gives it back: a line feed would end the
// line and a Ctrl-Z the file, and a line starting "S0" or "S1" would read as a record.
bool CommentTaken(const std::string& text) {
  if (text.rfind("S0", 0) == 0 || text.rfind("S1", 0) == 0) return false;
  return text.find('\n') == std::string::npos && text.find(kCtrlZ) == std::string::npos;
}

// The number N of a field "name N" (decimal digits only), or -1.
int FieldNumber(const std::string& field, const char* name) {
  const size_t n = strlen(name);
  if (field.size() <= n + 1 || strncasecmp(field.c_str(), name, n) != 0 || field[n] != ' ') {
    return -1;
  }
  const std::string digits = field.substr(n + 1);
  if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return atoi(digits.c_str());
}

// An image byte's value, "XX" or "XX over YY", two hexadecimal digits each and nothing else;
// over is -1 without one.
bool ImageByteValue(const std::string& value, int& byte, int& over) {
  over = -1;
  const bool withOver = value.size() == 10 && value.compare(2, 6, " over ") == 0;
  if (value.size() != 2 && !withOver) return false;
  byte = CheckedHexByte(value.c_str());
  if (withOver) over = CheckedHexByte(value.c_str() + 8);
  return byte >= 0 && (!withOver || over >= 0);
}

std::string LowerCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::string MemoryText(uint16_t memorySizeK) {
  return std::to_string(memorySizeK) + "K";
}

ConfigText IdentityText(const std::vector<std::string>& comment) {
  ConfigText text;
  for (size_t i = 0; i < comment.size(); ++i) {
    std::string line = comment[i];
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) {
      text.push_back(Line(kArchiveScreen, "Comment " + std::to_string(i + 1), line, true));
    }
  }
  const PagerIdentity& id = Shared.identity;
  text.push_back(Line(kPagerScreen, "Type", std::to_string(id.PagerType)));
  text.push_back(Line(kPagerScreen, "Character ROM",
                      id.PagerLanguage < kRomCount ? kRomNames[id.PagerLanguage]
                                                   : std::to_string(id.PagerLanguage)));
  text.push_back(Line(kPagerScreen, "Memory", MemoryText(id.MemorySizeK)));
  if (CurrentPagerModel().modelFeatures) {
    text.push_back(
        Line(kPagerScreen, kModelFeatures, Shared.config.EnhancedFeatures != 0 ? "Yes" : "No"));
  }
  return text;
}

// ---- Building ----

// An image byte's line as read: the byte, its value, and the value the settings must give it
// for the line to apply (-1: any).
struct ImageByteLine {
  const SettingLine* line;
  int at;
  int value;
  int over;
};

// What the text says besides the settings of the screens.
struct TextIdentity {
  int type = -1;
  int language = -1;
  int memorySizeK = -1;
  const SettingLine* modelFeatures = nullptr;  // "Yes" or "No"
  std::vector<ImageByteLine> imageBytes;
  std::vector<const SettingLine*> settings;
};

// What a line names, one key per thing a text can set: a line that names the same thing as an
// earlier one is refused.
std::string LineKey(const SettingLine& line) {
  if (Same(line.screen, kArchiveScreen)) {
    const int n = FieldNumber(line.field, "Comment");
    if (n >= 0) return "archive.comment " + std::to_string(n);
  } else if (Same(line.screen, kImageScreen)) {
    const int at = FieldNumber(line.field, "Byte");
    if (at >= 0) return "image.byte " + std::to_string(at);
  }
  return LowerCase(SettingKey(line));
}

void ReadIdentity(const ConfigText& text, TextIdentity& id, std::vector<std::string>& comment,
                  Faults& errors) {
  comment.assign(kArchiveCommentLines, "");
  std::map<std::string, int> firstLine;
  for (const SettingLine& line : text) {
    auto [first, fresh] = firstLine.emplace(LineKey(line), line.lineNumber);
    if (!fresh) {
      Refuse(errors, line, "set again (first on line " + std::to_string(first->second) + ")");
      continue;
    }
    if (Same(line.screen, kArchiveScreen)) {
      const int n = FieldNumber(line.field, "Comment");
      if (n < 1 || n > kArchiveCommentLines) {
        Refuse(errors, line, "no such setting; the archive has Comment 1 to 10");
      } else if (!CommentTaken(line.value)) {
        Refuse(errors, line,
               "not taken; a comment line holds no line feed and no Ctrl-Z, and starts with "
               "neither S0 nor S1 (the archive's records)");
      } else {
        // The blanks at the end of a line are the comment area's, not the comment's.
        std::string kept = line.value;
        kept.erase(kept.find_last_not_of(' ') + 1);
        comment[n - 1] = kept;
      }
    } else if (Same(line.screen, kPagerScreen)) {
      if (Same(line.field, "Type")) {
        id.type = -2;
        std::string known;
        for (const PagerModel& model : KnownPagerModels()) {
          if (line.value == std::to_string(model.type)) id.type = model.type;
          known += (known.empty() ? "" : ", ") + std::to_string(model.type);
        }
        if (id.type < 0) Refuse(errors, line, "not taken; one of " + known);
      } else if (Same(line.field, "Character ROM")) {
        id.language = -2;
        for (int k = 0; k < kRomCount; ++k) {
          if (Same(line.value, kRomNames[k])) id.language = k;
        }
        if (id.language < 0) {
          Refuse(errors, line,
                 "not taken; one of Latin, Traditional Chinese, "
                 "Simplified Chinese, Thai, Korean");
        }
      } else if (Same(line.field, "Memory")) {
        id.memorySizeK = Same(line.value, "32K") ? 32 : Same(line.value, "8K") ? 8 : -2;
        if (id.memorySizeK < 0) Refuse(errors, line, "not taken; one of 32K, 8K");
      } else if (Same(line.field, kModelFeatures)) {
        if (Same(line.value, "Yes") || Same(line.value, "No")) {
          id.modelFeatures = &line;
        } else {
          Refuse(errors, line, "not taken; one of Yes, No");
        }
      } else {
        Refuse(errors, line,
               "no such setting; the pager has Type, Character ROM, Memory and Model Features");
      }
    } else if (Same(line.screen, kImageScreen)) {
      ImageByteLine byte{&line, FieldNumber(line.field, "Byte"), 0, -1};
      if (byte.at < 0 || byte.at >= kImageBytes ||
          !ImageByteValue(line.value, byte.value, byte.over)) {
        Refuse(errors, line,
               "not taken; an image byte is written \"Byte N = XX\" or \"Byte N = XX over YY\" "
               "(N 0 to 767, XX and YY two hexadecimal digits)");
      } else if (byte.at == kTypeByte) {
        Refuse(errors, line, "the pager type's own byte, which Pager.Type sets");
      } else {
        id.imageBytes.push_back(byte);
      }
    } else {
      id.settings.push_back(&line);
    }
  }
}

// The configuration the text builds on, opened in memory.
bool OpenBase(const TextIdentity& id, const LoadedConfig* base, Faults& errors) {
  LoadedConfig start;
  if (base == nullptr) {
    if (id.type == -1) {
      Refuse(errors, "the text names no Pager.Type, and no base configuration is given");
      return false;
    }
    if (id.type < 0) return false;
    FactoryConfig(static_cast<uint16_t>(id.type), id.language >= 0 ? id.language : 0,
                  id.memorySizeK >= 0 ? id.memorySizeK : 32, start);
  } else {
    if (id.type >= 0 && id.type != base->identity.PagerType) {
      Refuse(errors, "Pager.Type is " + std::to_string(id.type) + ", the base configuration's " +
                         std::to_string(base->identity.PagerType));
      return false;
    }
    PagerIdentity identity = base->identity;
    if (id.language >= 0) identity.PagerLanguage = static_cast<uint16_t>(id.language);
    if (id.memorySizeK >= 0) identity.MemorySizeK = static_cast<uint16_t>(id.memorySizeK);
    PagerConfig config;
    AdoptArchiveImage(base->image, identity, start.image, start.identity, config);
    start.identity.PagerType = base->identity.PagerType;
  }
  if (id.modelFeatures != nullptr) {
    // The pager's own bit, which the screens show and the encoder keeps.
    if (!PagerModelFor(start.identity.PagerType).modelFeatures) {
      Refuse(errors, *id.modelFeatures, "the pager type has none");
      return false;
    }
    PutImageBit(start.image.bytes, kEnhancedFeaturesByte, kEnhancedFeaturesBit,
                Same(id.modelFeatures->value, "Yes"));
  }
  OpenConfiguration(start);
  if (id.memorySizeK >= 0) {
    Shared.identity.MemorySizeK = static_cast<uint16_t>(id.memorySizeK);
    Shared.identity.LargeMemory = id.memorySizeK > 31;
  }
  return true;
}

// A setting's line as it was taken: the value the screen showed right after it.
struct Taken {
  const SettingLine* line;
  std::string shown;
  bool own = false;     // the pager's own value, which the text does not set
  bool secret = false;  // a password
};

void SetOne(const ToolScreen& screen, const SettingLine& line, std::vector<Taken>& taken,
            Faults& errors) {
  DrawAndDescribe(screen, gList);
  const int k = FindSetting(gList, line.field);
  if (k < 0) {
    Refuse(errors, line, "no such setting on the " + ScreenName(gList) + " screen");
    return;
  }
  const ScreenSetting setting = gList.items[k];
  SettingLine named = line;  // as the setting is written: a password scrambled
  named.secret = setting.secret;
  if (!setting.shown) {
    Refuse(errors, line, "does not apply to this pager type or configuration");
    return;
  }
  if (SettingReadOnly(setting)) {
    taken.push_back({&line, line.value, true, setting.secret});  // it must be so in the image
    return;
  }
  const int status = SetSettingText(setting, line.value.c_str());
  if (status == kSettingNotAllowed) {
    Refuse(errors, line, Quote(named) + " is not taken; " + AllowedText(setting),
           "the screen takes " + AllowedText(setting));
    return;
  }
  if (status != 0) {
    Refuse(errors, line, Quote(named) + ": " + MessageText(status), MessageText(status));
    return;
  }
  DrawAndDescribe(screen, gList);
  const int now = FindSetting(gList, line.field);
  taken.push_back({&line,
                   now >= 0 && gList.items[now].shown ? ShownValue(gList.items[now]) : kNotShown,
                   false, setting.secret});
}

void SetSettings(const TextIdentity& id, std::vector<Taken>& taken, Faults& errors) {
  std::vector<bool> used(id.settings.size(), false);
  for (int s = 0; s < kToolScreenCount; ++s) {
    const ToolScreen& screen = kToolScreens[s];
    // A screen the pager and configuration do not have is not drawn: its drawing could change
    // values that only it shows.
    const bool exists = screen.exists();
    if (exists) {
      DrawAndDescribe(screen, gList);
    } else {
      gList.count = 0;
      screen.describe(gList);
    }
    const std::string name = ScreenName(gList);
    for (size_t i = 0; i < id.settings.size(); ++i) {
      const SettingLine& line = *id.settings[i];
      if (!Same(line.screen, name)) continue;
      used[i] = true;
      if (!exists) {
        Refuse(errors, line,
               "the " + name +
                   " screen does not apply to this pager or "
                   "configuration");
        continue;
      }
      SetOne(screen, line, taken, errors);
    }
  }
  for (size_t i = 0; i < id.settings.size(); ++i) {
    if (!used[i]) Refuse(errors, *id.settings[i], "no such screen");
  }
}

void CheckScreens(Faults& errors) {
  const PagerData built = Shared;
  for (const CheckProblem& p : CheckConfiguration()) {
    if (p.blocking) {
      errors.push_back({0, p.screen, p.screen + ": " + MessageText(p.code), MessageText(p.code)});
    }
  }
  Shared = built;
}

void PutImageBytes(const TextIdentity& id) {
  for (const ImageByteLine& byte : id.imageBytes) {
    // "over": only where the settings give the byte the text's settings gave it.
    if (byte.over < 0 || Shared.image.bytes[byte.at] == byte.over) {
      Shared.image.bytes[byte.at] = static_cast<uint8_t>(byte.value);
    }
  }
}

// The settings the image written gives back, against what each line set.
void Verify(const std::vector<Taken>& taken, Faults& errors) {
  const PagerData built = Shared;
  LoadedConfig written;
  PagerConfig config;
  // The archive's header is written from the identity, and the reader takes the type (and a
  // character ROM that the type byte and prompt language name) from the image: both must give
  // the pager the text names.
  const int type =
      AdoptArchiveImage(Shared.image, Shared.identity, written.image, written.identity, config);
  const PagerIdentity& id = Shared.identity;
  if (type != id.PagerType || written.identity.ConfigPagerType != id.ConfigPagerType ||
      written.identity.PagerLanguage != id.PagerLanguage) {
    const int language = written.identity.PagerLanguage;
    Refuse(errors,
           "the configuration written would read back as " +
               (type == 0
                    ? std::string("no pager type this program knows")
                    : "Pager.Type " + std::to_string(type) + ", Pager.Character ROM " +
                          (language < kRomCount ? kRomNames[language] : std::to_string(language))));
    return;
  }
  written.identity.PagerType = Shared.identity.PagerType;
  OpenConfiguration(written);
  std::map<std::string, std::string> shown;
  for (int s = 0; s < kToolScreenCount; ++s) {
    const ToolScreen& screen = kToolScreens[s];
    if (!screen.exists()) continue;
    DrawAndDescribe(screen, gList);
    const std::string name = ScreenName(gList);
    for (int k = 0; k < gList.count; ++k) {
      std::string key = name + "." + gList.items[k].name.c_str();
      for (char& ch : key) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
      if (gList.items[k].shown) shown[key] = ShownValue(gList.items[k]);
    }
  }
  for (const Taken& t : taken) {
    std::string key = SettingKey(*t.line);
    for (char& ch : key) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    const auto found = shown.find(key);
    const std::string now = found == shown.end() ? kNotShown : found->second;
    if (now == t.shown) continue;
    SettingLine as = *t.line;
    as.value = t.shown;
    as.secret = t.secret;
    SettingLine in = as;
    in.value = now;
    const std::string gives = found == shown.end() ? now : Quote(in);
    if (t.own) {
      Refuse(errors, *t.line,
             "the pager's own value, which a text does not set: the configuration gives " + gives);
    } else {
      Refuse(errors, *t.line,
             "set as " + Quote(as) + ", but the configuration written gives " + gives);
    }
  }
  Shared = built;
}

// Builds over base; with whole, also checks, and verifies what was written.
bool Build(const ConfigText& text, const LoadedConfig* base, std::vector<std::string>& comment,
           Faults& errors, bool whole) {
  TextIdentity id;
  ReadIdentity(text, id, comment, errors);
  if (!OpenBase(id, base, errors)) return false;
  std::vector<Taken> taken;
  SetSettings(id, taken, errors);
  if (!errors.empty()) return false;
  if (ReceiverTuningDue()) RetuneReceiver();
  if (whole) CheckScreens(errors);
  Shared.identity.ConfiguredForType = Shared.identity.PagerType;
  EncodeCodeplug();
  if (Shared.SubaddressSpaceExceeded) {
    Shared.SubaddressSpaceExceeded = 0;
    Refuse(errors, MessageText(kMsgSubaddressOverlap));
  }
  PutImageBytes(id);
  if (whole && errors.empty()) Verify(taken, errors);
  return errors.empty();
}

// The image bytes where the image in memory differs from image: "Byte N = XX over YY".
ConfigText ImageBytesText(const CodeplugImage& image) {
  ConfigText text;
  for (int at = 0; at < kImageBytes; ++at) {
    const uint8_t given = Shared.image.bytes[at];
    const uint8_t is = image.bytes[at];
    if (given == is) continue;
    char field[16], value[16];
    snprintf(field, sizeof field, "Byte %03d", at);
    snprintf(value, sizeof value, "%02X over %02X", is, given);
    text.push_back(Line(kImageScreen, field, value));
  }
  return text;
}

// Marks the lines of text that the faults name as kept in the image bytes (all lines of a
// screen whose checks failed). False when no fault names a line that is not kept yet.
bool KeepFaultyLines(const Faults& faults, ConfigText& text) {
  bool kept = false;
  for (const Fault& fault : faults) {
    for (SettingLine& line : text) {
      if (!line.kept.empty() || Same(line.screen, kPagerScreen)) continue;
      if (fault.line != 0 && line.lineNumber == fault.line) {
        line.kept = fault.what;
        kept = true;
      } else if (fault.line == 0 && !fault.screen.empty() && Same(line.screen, fault.screen)) {
        line.kept = "the screen would not be left: " + fault.what;
        kept = true;
      }
    }
  }
  return kept;
}

}  // namespace

ConfigText SettingsText() {
  ConfigText text;
  for (int s = 0; s < kToolScreenCount; ++s) {
    const ToolScreen& screen = kToolScreens[s];
    if (!screen.exists()) continue;
    DrawAndDescribe(screen, gList);
    const std::string name = ScreenName(gList);
    for (int k = 0; k < gList.count; ++k) {
      const ScreenSetting& setting = gList.items[k];
      if (!setting.shown) continue;
      SettingLine line = Line(name, setting.name.c_str(), ShownValue(setting), setting.text);
      line.secret = setting.secret;
      text.push_back(line);
    }
  }
  return text;
}

ConfigText ConfigurationText(const LoadedConfig& loaded) {
  OpenConfiguration(loaded);
  ConfigText text = IdentityText(loaded.comment);
  const ConfigText settings = SettingsText();
  text.insert(text.end(), settings.begin(), settings.end());
  for (size_t i = 0; i < text.size(); ++i) text[i].lineNumber = static_cast<int>(i) + 1;

  // The settings that a text cannot give back (a value no screen takes, a screen that would not
  // be left, a value the image written does not keep) stay in the image bytes: their lines are
  // kept for reading only. The bytes that the other settings do not give over the factory image
  // follow as image bytes, and the whole text is built once more as an import would build it.
  ConfigText bytes;
  for (size_t round = 0; round <= text.size(); ++round) {
    ConfigText taken;
    for (const SettingLine& line : text) {
      if (line.kept.empty()) taken.push_back(line);
    }
    std::vector<std::string> comment;
    Faults faults;
    if (Build(taken, nullptr, comment, faults, false)) {
      bytes = ImageBytesText(loaded.image);
      taken.insert(taken.end(), bytes.begin(), bytes.end());
      if (Build(taken, nullptr, comment, faults, true)) break;
    }
    bytes.clear();
    if (!KeepFaultyLines(faults, text)) break;
  }
  text.insert(text.end(), bytes.begin(), bytes.end());
  for (SettingLine& line : text) line.lineNumber = 0;
  OpenConfiguration(loaded);
  return text;
}

bool BuildConfiguration(const ConfigText& text, const LoadedConfig* base,
                        std::vector<std::string>& comment, std::vector<std::string>& errors) {
  Faults faults;
  const bool built = Build(text, base, comment, faults, true);
  // In the order of the text's lines; the faults of no line after them.
  std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
    return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
  });
  for (const Fault& fault : faults) errors.push_back(fault.message);
  return built;
}

int ImportText(const std::string& raw, const LoadedConfig* base, const std::string& out,
               std::vector<std::string>& errors) {
  const ConfigText text = ParseText(raw, errors);
  std::vector<std::string> comment;
  if (errors.empty()) BuildConfiguration(text, base, comment, errors);
  if (!errors.empty()) return 1;
  bool commented = false;
  for (const SettingLine& line : text) commented = commented || Same(line.screen, kArchiveScreen);
  if (!commented && base != nullptr) comment = base->comment;
  std::string error;
  if (!WriteArchive(out, comment, error)) {
    errors.push_back(error);
    return 2;
  }
  return 0;
}
